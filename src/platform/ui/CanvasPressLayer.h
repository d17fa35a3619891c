#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/input/PressLayer.h"

namespace platform {

class Canvas;
class Engine;

// The engine UI as a press layer. An element takes presses when it is active, has a UiRect
// and an enabled Button or PointerEvents, and its rectangle holds the point; of several,
// the topmost canvas's (by sort order) last in hierarchy order wins. Alpha does not matter:
// an invisible element still takes presses. A press runs the pointer-down entries; its
// release runs the pointer-up entries and, when still over the element, clicks its
// interactable buttons. A button that is not interactable still takes the press (it is
// there, only greyed), so the press does not fall through to what lies behind it.
class CanvasPressLayer : public PressLayer {
 public:
  // Over the widget toolkit's layer: the engine UI draws on top of it.
  static constexpr int kPriority = 100;

  // The layer of `engine`'s press router, both added the first time they are needed.
  static CanvasPressLayer& Of(Engine& engine);

  // Canvases are kept by reference; destroyed ones drop out at the next hit test.
  void Add(Canvas& canvas);
  // The canvases added so far, in the order they were added (the drawer paints these).
  const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

  int priority() const override { return kPriority; }
  GameObject* HitTest(glm::vec2 position, glm::ivec2 screenSize) override;
  void Press(GameObject& target) override;
  void Release(GameObject& target, bool over) override;

 private:
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace platform
