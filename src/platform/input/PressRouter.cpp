#include "platform/input/PressRouter.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerInput.h"

namespace platform {
namespace {

// Handlers are game code: one that throws must not take the frame loop down with it.
template <class F>
void Deliver(const char* what, GameObject& target, F&& deliver) {
  try {
    deliver();
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " (in " + what + " of \"" + target.name() + "\")");
  } catch (...) {
    Log::Error(std::string("unknown exception (in ") + what + " of \"" + target.name() + "\")");
  }
}

}  // namespace

PressRouter& PressRouter::Of(Engine& engine) {
  PointerInput::Of(engine);  // first, so the pointer is polled before presses are routed
  return engine.GetOrAddService<PressRouter>();
}

void PressRouter::OnInput(Engine& engine) {
  Route(PointerInput::Of(engine).state());
}

void PressRouter::Route(const PointerState& pointer) {
  const glm::vec2 at = pointer.position;
  const glm::ivec2 screen = pointer.screenSize;
  if (pointer.releasedThisFrame && down_) Release(at, screen);
  if (pointer.pressedThisFrame) Press(at, screen);
  if (down_ && pointer.held && at != dragFrom_) Drag(at);
  // A press that went up again in the same frame; also mends a release the source missed.
  if (down_ && !pointer.held) Release(at, screen);
}

PressLayer& PressRouter::AddLayer(std::unique_ptr<PressLayer> layer) {
  PressLayer& added = *layer;
  layers_.push_back(std::move(layer));
  // Stable: of two layers with one priority, the earlier added stays on top.
  std::stable_sort(layers_.begin(), layers_.end(),
                   [](const auto& a, const auto& b) { return a->priority() > b->priority(); });
  return added;
}

GameObject* PressRouter::HitTest(glm::vec2 position, glm::ivec2 screenSize) const {
  for (const auto& layer : layers_)
    if (GameObject* hit = layer->HitTest(position, screenSize)) return hit;
  return nullptr;
}

void PressRouter::Press(glm::vec2 position, glm::ivec2 screenSize) {
  down_ = true;
  dragFrom_ = position;
  pressed_ = nullptr;
  pressedLayer_ = nullptr;
  for (const auto& layer : layers_) {
    if (GameObject* hit = layer->HitTest(position, screenSize)) {
      pressed_ = hit;
      pressedLayer_ = layer.get();
      Deliver("press", *hit, [&] { layer->Press(*hit); });
      return;
    }
  }
}

void PressRouter::Drag(glm::vec2 position) {
  dragFrom_ = position;
  GameObject* target = pressed_.get();
  if (!target || !pressedLayer_) return;
  Deliver("drag", *target, [&] { pressedLayer_->Drag(*target, position); });
}

void PressRouter::Release(glm::vec2 position, glm::ivec2 screenSize) {
  down_ = false;
  GameObject* target = pressed_.get();
  PressLayer* layer = pressedLayer_;
  pressed_ = nullptr;
  pressedLayer_ = nullptr;
  if (!target || !layer) return;
  const bool over = HitTest(position, screenSize) == target;
  Deliver("release", *target, [&] { layer->Release(*target, over); });
}

}  // namespace platform
