/*
 * Hit-tests and presses the inspector through a private toolkit layer that holds only the root
 * passed to SetRoot.
 */
#include "debugtools/InspectorPressLayer.h"

#include "platform/core/Engine.h"
#include "platform/input/PressRouter.h"
#include "platform/lumo/LumoRoot.h"

namespace Tolvane {

InspectorPressLayer& InspectorPressLayer::Of(platform::Engine& engine) {
  return platform::PressRouter::Of(engine).GetOrAddLayer<InspectorPressLayer>();
}

void InspectorPressLayer::SetRoot(platform::LumoRoot& root) {
  root_ = &root;
  inspector_.Add(root);
}

platform::GameObject* InspectorPressLayer::HitTest(glm::vec2 position, glm::ivec2 screenSize) {
  // Covers a root not set yet, one since destroyed and a hidden inspector.
  if (!root_ || !root_->isActiveAndEnabled()) return nullptr;
  return inspector_.HitTest(position, screenSize);
}

}  // namespace Tolvane
