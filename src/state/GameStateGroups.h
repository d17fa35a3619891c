#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/GameStateGroup.h"

namespace Tolvane::GameStateManagement {

// The state tree, built once per process from the state names on first demand. It is a view
// for tools and diagnostics; the running game works on plain GameState values.
class GameStateGroups {
 public:
  GameStateGroups() = delete;

  // Build the tree if needed and return its root (GetList is the same call).
  static GameStateGroup& GetRoot();
  static GameStateGroup& GetList();
  // Calls f for every group below the root, in pre-order. Does not build the tree: before
  // the first build there is nothing to visit.
  static void Iterate(const std::function<void(GameStateGroup&)>& f);
  static void Subdivide();
  // Rebuilds the flat pre-order list of the groups below the root.
  static void Flatten();
  // Writes g and everything below it to the log, two lines per group.
  static void PrintGroupRecursive(const GameStateGroup& g, int depth = 0);
  // Always false: no caller needs an answer yet.
  static bool IsSubgroupOf(const std::string& subgroup, const std::string& group);

  // Null until the first build.
  static const GameStateGroup* root() { return root_.get(); }
  // The groups below the root in pre-order; empty until the first build.
  static const std::vector<GameStateGroup*>& flat() { return flat_; }

 private:
  static std::unique_ptr<GameStateGroup> root_;
  static std::vector<GameStateGroup*> flat_;
};

}  // namespace Tolvane::GameStateManagement
