/*
 * Builds a tree of groups by splitting each state name at its double underscores and walking the
 * pieces down from the root, creating groups that are missing. GetRoot triggers the build, which
 * ends by flattening the tree into a list of raw pointers for Iterate. Both live in static
 * members, and the list is valid only as long as the tree that owns the nodes.
 */
#include "state/GameStateGroups.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"

namespace Tolvane::GameStateManagement {

std::unique_ptr<GameStateGroup> GameStateGroups::root_;
std::vector<GameStateGroup*> GameStateGroups::flat_;

namespace {

// "GAME__END__SUCCESS" -> GAME, END, SUCCESS; a single underscore is part of a piece.
std::vector<std::string> SplitName(std::string_view name) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= name.size()) {
    size_t next = name.find("__", start);
    // The last piece runs to the end of the name, and the start then moves past the end, which
    // stops the loop. "GAME__WAITING" gives GAME from 0 to 4 and WAITING from 6 to 13. Empty
    // pieces are dropped.
    if (next == std::string_view::npos) next = name.size();
    if (next > start) pieces.emplace_back(name.substr(start, next - start));
    start = next + 2;
  }
  return pieces;
}

void RemoveAll(std::string& text, std::string_view what) {
  // The search resumes where the text was cut, so an occurrence formed by characters before the
  // cut is not found.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

void PushToTree(GameState state, std::vector<std::string>& pieces, GameStateGroup& group,
                int32_t depth) {
  // The root is filled beforehand and a new group starts with its state, so without this check the
  // state would be listed twice.
  if (std::find(group.substates.begin(), group.substates.end(), state) == group.substates.end())
    group.substates.push_back(state);

  // Children of the root carry the bare piece ("GAME"), deeper groups the full path.
  std::string subgroupTitle = group.title + "__" + pieces.front();
  // "ROOT__GAME" becomes "GAME"; one level down, "GAME__END" has nothing to remove.
  RemoveAll(subgroupTitle, "ROOT__");

  GameStateGroup* subgroup = nullptr;
  for (const auto& candidate : group.subgroups) {
    if (candidate->title == subgroupTitle) {
      subgroup = candidate.get();
      break;
    }
  }
  if (!subgroup) {
    auto created = std::make_unique<GameStateGroup>();
    created->title = subgroupTitle;
    created->depth = depth;
    // The raw pointer up stays valid when the subgroup vector grows, because the nodes themselves
    // are on the heap and do not move.
    created->parent = &group;
    created->substates.push_back(state);
    subgroup = created.get();
    group.subgroups.push_back(std::move(created));
  }

  // Needs at least one piece on entry, hence the checks here and in Subdivide. GAME__END__SUCCESS
  // creates or reuses GAME at depth 1, GAME__END at 2 and the full name at 3.
  pieces.erase(pieces.begin());
  if (!pieces.empty()) PushToTree(state, pieces, *subgroup, depth + 1);
}

void PushToFlat(GameStateGroup& group, std::vector<GameStateGroup*>& flat) {
  flat.push_back(&group);
  for (const auto& child : group.subgroups) PushToFlat(*child, flat);
}

}  // namespace

GameStateGroup& GameStateGroups::GetRoot() {
  Subdivide();
  return *root_;
}

GameStateGroup& GameStateGroups::GetList() {
  return GetRoot();
}

void GameStateGroups::Iterate(const std::function<void(GameStateGroup&)>& f) {
  for (GameStateGroup* group : flat_) f(*group);
}

void GameStateGroups::Subdivide() {
  // A finished tree is kept, so references handed out by GetRoot stay valid across later calls.
  if (root_) return;
  root_ = std::make_unique<GameStateGroup>();
  root_->title = "ROOT";
  root_->substates.assign(kAllGameStates.begin(), kAllGameStates.end());
  for (GameState state : kAllGameStates) {
    std::vector<std::string> pieces = SplitName(ToString(state));
    if (!pieces.empty()) PushToTree(state, pieces, *root_, 1);
  }
  Flatten();
}

void GameStateGroups::Flatten() {
  flat_.clear();
  if (!root_) return;
  // Starting from the children leaves the root out of the list.
  for (const auto& child : root_->subgroups) PushToFlat(*child, flat_);
}

void GameStateGroups::PrintGroupRecursive(const GameStateGroup& g, int depth) {
  std::string titleLine;
  // One arrow more than the depth, so the starting group at depth 0 still gets one.
  for (int i = 0; i <= depth; ++i) titleLine += "->";
  titleLine += " ";
  titleLine += g.title;
  platform::Log::Info(titleLine);

  std::string statesLine = "Includes states:";
  for (size_t i = 0; i < g.substates.size(); ++i) {
    if (i > 0) statesLine += ", ";
    statesLine += ToString(g.substates[i]);
  }
  platform::Log::Info(statesLine);

  for (const auto& child : g.subgroups) PrintGroupRecursive(*child, depth + 1);
}

bool GameStateGroups::IsSubgroupOf(const std::string&, const std::string&) {
  return false;
}

}  // namespace Tolvane::GameStateManagement
