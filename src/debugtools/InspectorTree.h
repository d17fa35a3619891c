#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "debugtools/InspectorRow.h"

namespace platform {
class GameObject;
class Scene;
class SceneManager;
}  // namespace platform

namespace Tolvane {

// The inspector's object tree: which objects are unfolded, and the rows that gives for the
// loaded scenes as they are now. Every scene shows as a header followed by its top-level
// objects; the children of an unfolded object follow it, one level deeper. Objects start
// folded. Rows are made afresh from the live scenes each time, so objects that came show up
// and destroyed ones are gone; an object remembered as unfolded is forgotten with it.
class InspectorTree {
 public:
  void SetExpanded(const platform::GameObject& go, bool expanded);
  bool IsExpanded(const platform::GameObject& go) const;
  void Toggle(const platform::GameObject& go) { SetExpanded(go, !IsExpanded(go)); }

  // The rows of every loaded scene but `skip` (the inspector's own), in load order, each
  // scene's objects depth first in sibling order. Objects being destroyed are left out.
  std::vector<InspectorRow> Rows(const platform::SceneManager& scenes,
                                 const platform::Scene* skip = nullptr);

 private:
  void AddObject(platform::GameObject& go, int depth,
                 const Helpers::HierarchyHighlighter* fromAbove, std::vector<InspectorRow>& rows);
  void ForgetDestroyed();

  // By liveness slot and generation, which no later object shares: an unfolded object that
  // is destroyed cannot leave a new object unfolded in its place.
  std::unordered_set<uint64_t> expanded_;
};

}  // namespace Tolvane
