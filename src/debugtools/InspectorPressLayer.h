#pragma once

#include "platform/input/PressLayer.h"
#include "platform/lumo/LumoPressLayer.h"

namespace platform {
class Engine;
class LumoRoot;
}  // namespace platform

namespace Tolvane {

// The inspector as a press layer of its own, above both of the game's UIs: a press on the
// inspector goes to it, never to a game button or touch target below it. It hit-tests only
// the inspector's widget-toolkit root, by the toolkit's own rules; while the inspector is
// hidden its root is inactive and the layer finds nothing.
class InspectorPressLayer : public platform::PressLayer {
 public:
  // Over the engine UI's layer (100) and the widget toolkit's (0).
  static constexpr int kPriority = 1000;

  // The layer of `engine`'s press router, both added the first time they are needed.
  static InspectorPressLayer& Of(platform::Engine& engine);

  // The inspector's root; kept by reference, so a destroyed one drops out.
  void SetRoot(platform::LumoRoot& root);

  int priority() const override { return kPriority; }
  platform::GameObject* HitTest(glm::vec2 position, glm::ivec2 screenSize) override;
  void Press(platform::GameObject& target) override { inspector_.Press(target); }
  void Release(platform::GameObject& target, bool over) override {
    inspector_.Release(target, over);
  }

 private:
  // The toolkit's layer, kept out of the router, holding only the inspector's root.
  platform::LumoPressLayer inspector_;
  platform::Ref<platform::LumoRoot> root_;
};

}  // namespace Tolvane
