#include "platform/uidraw/CanvasPainter.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/PressRouter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPressLayer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/uidraw/UiPainter.h"

namespace platform {
namespace {

std::vector<const Canvas*> CanvasesBottomFirst(Engine& engine) {
  std::vector<const Canvas*> roots;
  PressRouter* router = engine.FindService<PressRouter>();
  if (!router) return roots;  // no canvas has ever been enabled
  for (const Ref<Canvas>& c : router->GetOrAddLayer<CanvasPressLayer>().canvases())
    if (c && c->isActiveAndEnabled() && RootCanvasOf(c->gameObject()) == c.get())
      roots.push_back(c.get());
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->creationSequence() < b->creationSequence();
  });
  return roots;
}

// Pre-order over the active subtree, as the press layer walks it: later draws on top.
void PaintTree(const GameObject& go, const UiFrame& frame, UiPainter& painter) {
  for (const UiImage* image : go.GetComponents<UiImage>()) {
    if (!image->isActiveAndEnabled()) continue;
    glm::vec4 color = image->color;
    color.a *= UiEffectiveAlpha(go);
    painter.FillRect(frame.screenRect(), color);
  }
  for (const Transform* child : go.transform().children()) {
    const GameObject& c = child->gameObject();
    if (c.activeSelf()) PaintTree(c, ChildFrame(frame, c), painter);
  }
}

}  // namespace

void PaintCanvases(Engine& engine, UiPainter& painter) {
  for (const Canvas* canvas : CanvasesBottomFirst(engine))
    // The canvas object is the screen itself; its own UiRect, if any, is not applied.
    PaintTree(canvas->gameObject(), CanvasFrame(*canvas, painter.screen()), painter);
}

}  // namespace platform
