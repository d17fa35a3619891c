#pragma once

#include <string>

#include <glm/glm.hpp>

#include "debugtools/HierarchyHighlighter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tolvane {

// How one row of the inspector's object tree is drawn.
struct InspectorRowStyle {
  glm::vec4 background{0.0f};
  glm::vec4 text{0.0f};
  Helpers::FontStyle fontStyle = Helpers::FontStyle::NORMAL;

  friend bool operator==(const InspectorRowStyle&, const InspectorRowStyle&) = default;
};

// One row of the inspector's object tree: a scene's header or one object, indented by depth.
struct InspectorRow {
  enum class Kind { Scene, Object };

  Kind kind = Kind::Object;
  std::string name;
  int depth = 0;  // 0 for a scene's header, 1 for its top-level objects, and so on down
  platform::Ref<platform::GameObject> object;  // none for a scene's header
  bool active = true;                          // the object is active in the hierarchy
  bool hasChildren = false;
  bool expanded = false;  // its children follow it as rows
  InspectorRowStyle style;
};

}  // namespace Tolvane
