#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/PressLayer.h"

namespace platform {

struct PointerState;

// Hands the frame's pointer press to exactly one UI element, the topmost over every UI
// layer, and its release to the element that took the press. So a fullscreen touch target
// behind a button never sees a press the button took. It runs at the input point of the
// frame, after the pointer has been polled and before the physics and per-frame steps.
//
// While the press is held, every frame the pointer has moved since the press or the last
// drag hands the new position to the pressed element as a drag (after a new press of the
// same frame, before a release).
//
// Press and release in one frame are both delivered, press first (a quick tap still
// clicks). A release of a press held from an earlier frame comes before a new press of the
// same frame. A handler that throws is logged at error level; delivery goes on.
class PressRouter : public EngineService {
 public:
  // The router of `engine`, added the first time it is asked for, after the pointer.
  static PressRouter& Of(Engine& engine);

  void OnInput(Engine& engine) override;

  // Applies one frame's pointer changes (what OnInput does with the engine's pointer).
  void Route(const PointerState& pointer);

  // The layer of type T, added the first time it is asked for.
  template <class T>
  T& GetOrAddLayer() {
    for (const auto& layer : layers_)
      if (auto* t = dynamic_cast<T*>(layer.get())) return *t;
    return static_cast<T&>(AddLayer(std::make_unique<T>()));
  }
  PressLayer& AddLayer(std::unique_ptr<PressLayer> layer);

  // The topmost element at `position` over all layers, or null.
  GameObject* HitTest(glm::vec2 position, glm::ivec2 screenSize) const;
  // The element holding the current press; null when the pointer is up, the press landed on
  // nothing, or the element has been destroyed since.
  GameObject* pressedObject() const { return pressed_.get(); }
  bool isDown() const { return down_; }

 private:
  void Press(glm::vec2 position, glm::ivec2 screenSize);
  void Release(glm::vec2 position, glm::ivec2 screenSize);
  void Drag(glm::vec2 position);

  std::vector<std::unique_ptr<PressLayer>> layers_;  // highest priority first
  bool down_ = false;
  Ref<GameObject> pressed_;
  PressLayer* pressedLayer_ = nullptr;
  glm::vec2 dragFrom_{0};  // where the pointer was at the press or the last drag
};

}  // namespace platform
