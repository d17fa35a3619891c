#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/input/PressLayer.h"

namespace platform {

class Engine;
class LumoRoot;

// The widget toolkit as a press layer. An interactive element is an active object under a
// root with an enabled widget and an enabled LumoEvents or LumoButton. A press goes to the
// one under the pointer that is topmost by (depth of its nearest panel, widget depth), the
// later in hierarchy order on a tie. Alpha does not matter (an invisible fullscreen target
// takes presses); a disabled panel hides its widgets, which take nothing. A press runs the
// press handlers; its release runs the release handlers and, when still over the element,
// clicks its interactable buttons. A button that is not interactable still takes the
// press, so it does not fall through to what lies behind.
class LumoPressLayer : public PressLayer {
 public:
  // Below the engine UI's layer: the engine UI draws over the widget toolkit.
  static constexpr int kPriority = 0;

  // The layer of `engine`'s press router, both added the first time they are needed.
  static LumoPressLayer& Of(Engine& engine);

  // Roots are kept by reference; destroyed ones drop out at the next hit test.
  void Add(LumoRoot& root);
  // The roots added so far, in the order they were added (the drawer paints these).
  const std::vector<Ref<LumoRoot>>& roots() const { return roots_; }

  int priority() const override { return kPriority; }
  GameObject* HitTest(glm::vec2 position, glm::ivec2 screenSize) override;
  void Press(GameObject& target) override;
  void Release(GameObject& target, bool over) override;

 private:
  std::vector<Ref<LumoRoot>> roots_;
};

}  // namespace platform
