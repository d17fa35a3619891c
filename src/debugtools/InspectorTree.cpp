/*
 * Flattens the loaded scenes into one list of rows, of which the view shows a slice. Rows first
 * drops the keys of dead objects, then emits a header per scene and lets AddObject recurse through
 * unfolded objects, handing the highlighter in force down a level each time. The set of unfolded
 * keys is the only state kept between calls.
 */
#include "debugtools/InspectorTree.h"

#include "debugtools/InspectorRowStyle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace Tolvane {
namespace {

// Slot in the upper 32 bits, generation in the lower: slot 3 with generation 7 gives
// 0x0000000300000007, which StillAlive splits again.
uint64_t KeyOf(const platform::Object& o) {
  return (static_cast<uint64_t>(o.lifeSlot()) << 32) | o.lifeGeneration();
}

bool StillAlive(uint64_t key) {
  return platform::LifeTable::Alive(static_cast<uint32_t>(key >> 32),
                                    static_cast<uint32_t>(key & 0xffffffffu));
}

}  // namespace

void InspectorTree::SetExpanded(const platform::GameObject& go, bool expanded) {
  if (expanded) {
    expanded_.insert(KeyOf(go));
  } else {
    expanded_.erase(KeyOf(go));
  }
}

bool InspectorTree::IsExpanded(const platform::GameObject& go) const {
  return expanded_.contains(KeyOf(go));
}

void InspectorTree::ForgetDestroyed() {
  std::erase_if(expanded_, [](uint64_t key) { return !StillAlive(key); });
}

std::vector<InspectorRow> InspectorTree::Rows(const platform::SceneManager& scenes,
                                              const platform::Scene* skip) {
  ForgetDestroyed();
  std::vector<InspectorRow> rows;
  for (size_t i = 0; i < scenes.sceneCount(); ++i) {
    const platform::Scene& scene = scenes.GetSceneAt(i);
    if (&scene == skip) continue;
    InspectorRow header;
    header.kind = InspectorRow::Kind::Scene;
    header.name = scene.name();
    header.hasChildren = !scene.roots().empty();
    header.expanded = true;
    header.style = kSceneHeaderStyle;
    rows.push_back(std::move(header));
    for (platform::GameObject* root : scene.roots()) AddObject(*root, 1, nullptr, rows);
  }
  return rows;
}

void InspectorTree::AddObject(platform::GameObject& go, int depth,
                              const Helpers::HierarchyHighlighter* fromAbove,
                              std::vector<InspectorRow>& rows) {
  if (go.destroying()) return;
  InspectorRow row;
  row.name = go.name();
  row.depth = depth;
  row.object = &go;
  row.active = go.activeInHierarchy();
  row.hasChildren = go.transform().childCount() > 0;
  // An object that loses its children shows as folded, but its key stays in the set, so it unfolds
  // again when it gains new ones.
  row.expanded = row.hasChildren && IsExpanded(go);
  row.style = RowStyleFor(row.active, HighlighterFor(go, fromAbove));
  // Copied out first, because row is moved from on the next line.
  const bool walkChildren = row.expanded;
  rows.push_back(std::move(row));
  if (!walkChildren) return;
  const Helpers::HierarchyHighlighter* below = HighlighterBelow(go, fromAbove);
  for (const platform::Transform* child : go.transform().children())
    AddObject(child->gameObject(), depth + 1, below, rows);
}

}  // namespace Tolvane
