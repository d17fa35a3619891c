/*
 * Sends pointer presses to 2D colliders in the scene. HitTest turns the pixel into a world point,
 * picks the front collider under it and remembers the event in last_; Press then delivers that
 * event, so it depends on the hit test before it. Drag moves last_ along, and Release falls back
 * on it when the pointer has no world point. Handlers are gathered anew for every delivery.
 */
#include "platform/physics2d/Physics2DPressLayer.h"

#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PressRouter.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// The handlers of `go`, kept by reference: a handler may destroy anything, itself included.
std::vector<Ref<Component>> HandlersOf(const GameObject& go) {
  std::vector<Ref<Component>> out;
  for (const auto& c : go.components())
    if (dynamic_cast<PointerHandler2D*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(*c);
  return out;
}

template <class F>
void ForEachHandler(const GameObject& go, F&& call) {
  // Each handler is checked again just before its call, because an earlier one may have destroyed
  // or disabled it.
  for (const Ref<Component>& ref : HandlersOf(go))
    if (Component* c = ref.get(); c && c->isActiveAndEnabled())
      call(*dynamic_cast<PointerHandler2D*>(c));
}

}  // namespace

Physics2DPressLayer& Physics2DPressLayer::Of(Engine& engine) {
  auto& layer = PressRouter::Of(engine).GetOrAddLayer<Physics2DPressLayer>();
  layer.engine_ = &engine;
  return layer;
}

bool Physics2DPressLayer::ToEvent(glm::vec2 position, glm::ivec2 screenSize,
                                  PointerEvent2D& out) const {
  const Camera* camera = Camera::Main();
  if (!camera || screenSize.x <= 0 || screenSize.y <= 0) return false;
  const std::optional<glm::vec3> world =
      camera->ScreenToWorldPoint(position, glm::vec2(screenSize));
  if (!world) return false;
  // Written only once the conversion has succeeded, so on failure the caller's event keeps its old
  // contents; Release relies on this.
  out.screenPosition = position;
  out.worldPosition = glm::vec2(*world);
  return true;
}

GameObject* Physics2DPressLayer::HitTest(glm::vec2 position, glm::ivec2 screenSize) {
  PointerEvent2D event;
  if (!engine_ || !ToEvent(position, screenSize, event)) return nullptr;
  const Camera* camera = Camera::Main();
  const glm::vec3 eye = camera->position();
  const glm::vec3 forward = camera->forward();
  Collider2D* top = nullptr;
  float topDepth = 0;
  for (Collider2D* c : PhysicsWorld2D::Of(*engine_).OverlapPointAll(event.worldPosition)) {
    // Depth is measured along the view direction, not as distance from the eye, so moving sideways
    // does not change which object is in front. With the eye at z = -10 looking along +z, objects
    // at z = 0 and z = 5 have depths 10 and 15, and the first wins.
    const float depth = glm::dot(c->transform().position() - eye, forward);
    // Creation order: of equal depth, the later collider wins.
    if (!top || depth <= topDepth) {
      top = c;
      topDepth = depth;
    }
  }
  // A front collider without handlers blocks those behind it: they are not tried, and last_ stays
  // as it was.
  if (!top || HandlersOf(top->gameObject()).empty()) return nullptr;
  last_ = event;
  return &top->gameObject();
}

void Physics2DPressLayer::Press(GameObject& target) {
  // A copy, so every handler gets the same event even if last_ changes while they run.
  const PointerEvent2D event = last_;
  ForEachHandler(target, [&](PointerHandler2D& h) { h.OnPointerDown(event); });
}

void Physics2DPressLayer::Drag(GameObject& target, glm::vec2 position) {
  PointerEvent2D event;
  // A drag that has no world point is dropped, and last_ keeps the last good one.
  if (!engine_ || !ToEvent(position, engine_->screenSize(), event)) return;
  last_ = event;
  ForEachHandler(target, [&](PointerHandler2D& h) { h.OnPointerDrag(event); });
}

void Physics2DPressLayer::Release(GameObject& target, bool) {
  // Where the pointer went up, which may be a step past the last drag.
  PointerEvent2D event = last_;
  if (engine_) {
    const PointerState& pointer = PointerInput::Of(*engine_).state();
    ToEvent(pointer.position, pointer.screenSize, event);
  }
  ForEachHandler(target, [&](PointerHandler2D& h) { h.OnPointerUp(event); });
}

}  // namespace platform
