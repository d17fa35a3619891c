/*
 * Turns a screen position into the UI element under it and runs that element's callbacks. Add
 * collects canvases, and HitTest sorts the outermost active ones top first, then walks each tree
 * with the frames from the layout code, so hits use the same rectangles as drawing. Press and
 * Release work on the object they are handed, without testing the position again. Both copy the
 * enabled components into Refs before running anything, because a callback may destroy them.
 */
#include "platform/ui/CanvasPressLayer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/PressRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

bool TakesPresses(const GameObject& go) {
  if (!go.GetComponent<UiRect>()) return false;
  for (const Button* b : go.GetComponents<Button>())
    if (b->isActiveAndEnabled()) return true;
  for (const PointerEvents* e : go.GetComponents<PointerEvents>())
    if (e->isActiveAndEnabled()) return true;
  return false;
}

// Pre-order over the active subtree: a later hit is drawn over an earlier one.
void FindTopmost(GameObject& go, const UiFrame& frame, glm::vec2 point, GameObject*& top) {
  // The walk goes on after a hit, so a child or later sibling that also holds the point replaces
  // it. Children are tested even when the point misses their parent, since nothing clips them to
  // it.
  if (TakesPresses(go) && frame.screenRect().Contains(point)) top = &go;
  for (const Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.activeSelf()) FindTopmost(c, ChildFrame(frame, c), point, top);
  }
}

template <class T>
std::vector<Ref<T>> EnabledOf(const GameObject& go) {
  std::vector<Ref<T>> out;
  for (T* c : go.GetComponents<T>())
    if (c->isActiveAndEnabled()) out.emplace_back(c);
  return out;
}

}  // namespace

CanvasPressLayer& CanvasPressLayer::Of(Engine& engine) {
  return PressRouter::Of(engine).GetOrAddLayer<CanvasPressLayer>();
}

void CanvasPressLayer::Add(Canvas& canvas) {
  for (const Ref<Canvas>& known : canvases_)
    if (known.get() == &canvas) return;
  canvases_.emplace_back(canvas);
}

GameObject* CanvasPressLayer::HitTest(glm::vec2 position, glm::ivec2 screenSize) {
  // Must come first: the loop below dereferences each Ref without testing it.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> roots;
  // A nested canvas is skipped because its elements are reached through the outer one, with the
  // outer one's scale.
  for (const Ref<Canvas>& c : canvases_)
    if (c->isActiveAndEnabled() && RootCanvasOf(c->gameObject()) == c.get())
      roots.push_back(c.get());
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder > b->sortOrder;
    return a->creationSequence() > b->creationSequence();
  });
  for (const Canvas* canvas : roots) {
    // The canvas object is the screen itself; its own UiRect, if any, is not applied.
    GameObject* top = nullptr;
    FindTopmost(canvas->gameObject(), CanvasFrame(*canvas, screenSize), position, top);
    if (top) return top;
  }
  return nullptr;
}

void CanvasPressLayer::Press(GameObject& target) {
  for (const Ref<PointerEvents>& e : EnabledOf<PointerEvents>(target))
    if (e) e->PointerDown();
}

void CanvasPressLayer::Release(GameObject& target, bool over) {
  // Taken before any entry runs: an entry may disable or destroy the others.
  const auto entries = EnabledOf<PointerEvents>(target);
  const auto buttons = EnabledOf<Button>(target);
  for (const Ref<PointerEvents>& e : entries)
    if (e) e->PointerUp();
  if (!over) return;
  // Tested again because a pointer-up entry or an earlier button's click may have destroyed,
  // disabled or greyed this one.
  for (const Ref<Button>& b : buttons)
    if (b && b->isActiveAndEnabled() && b->interactable) b->Click();
}

}  // namespace platform
