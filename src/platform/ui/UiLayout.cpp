/*
 * Computes where UI elements lie on the screen and how strongly they are faded. A frame starts as
 * the whole screen in canvas units and is passed down one object at a time through ChildFrame,
 * each step needing the finished frame of its parent. Tree walks can carry the frame along, while
 * UiScreenRect rebuilds the path for a single object.
 */
#include "platform/ui/UiLayout.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/AlphaGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace platform {

UiFrame CanvasFrame(const Canvas& canvas, glm::ivec2 screenSize) {
  const float scale = canvas.ScaleFactorFor(screenSize);
  UiFrame frame;
  // A 2160 x 3840 screen at scale 2 gives a canvas of 1080 x 1920 units.
  frame.max = glm::vec2(screenSize) / scale;
  frame.scale = glm::vec2(scale);
  return frame;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
  const UiRect* rect = child.GetComponent<UiRect>();
  if (!rect) return parent;
  const glm::vec2 parentSize = parent.max - parent.min;
  const glm::vec2 anchorLow = parent.min + parentSize * rect->anchorMin;
  const glm::vec2 anchorHigh = parent.min + parentSize * rect->anchorMax;
  const glm::vec3 local = child.transform().localPosition();
  const glm::vec2 size = anchorHigh - anchorLow + rect->sizeDelta;
  // In a parent 0..200 wide with anchors 0 and 1, pivot 0.5 and anchoredPosition 10, the pivot
  // lands at 110; a sizeDelta of -20 then makes the element 180 wide, from 20 to 200.
  const glm::vec2 pivot = glm::mix(anchorLow, anchorHigh, rect->pivot) + rect->anchoredPosition +
                          glm::vec2(local.x, local.y);
  UiFrame frame;
  frame.min = pivot - size * rect->pivot;
  frame.max = frame.min + size;
  // Scaling about the pivot, then the parent's map: p -> (pivot + (p - pivot) * s) * S + O.
  const glm::vec3 localScale = child.transform().localScale();
  const glm::vec2 s(localScale.x, localScale.y);
  frame.scale = parent.scale * s;
  // Keeps the pivot fixed on screen: with parent scale 2 and offset 0, pivot 100 and s 0.5, the
  // offset is 100 and the scale 1, so the pivot maps to 200 as it did before.
  frame.offset = parent.ToScreen(pivot * (1.0f - s));
  return frame;
}

Canvas* RootCanvasOf(const GameObject& go) {
  Canvas* root = nullptr;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

std::optional<ScreenRect> UiScreenRect(const GameObject& go, glm::ivec2 screenSize) {
  Canvas* canvas = RootCanvasOf(go);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;  // below the canvas down to `go`
  for (const Transform* t = &go.transform(); &t->gameObject() != &canvas->gameObject();
       t = t->parent())
    chain.push_back(&t->gameObject());
  UiFrame frame = CanvasFrame(*canvas, screenSize);
  // The chain was gathered from the object upward, so it is read backwards to go from parent to
  // child.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame.screenRect();
}

float UiEffectiveAlpha(const GameObject& go) {
  float alpha = 1.0f;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    for (const AlphaGroup* group : t->gameObject().GetComponents<AlphaGroup>())
      if (group->enabled()) alpha *= group->alpha;
  return alpha;
}

}  // namespace platform
