/*
 * Builds tweens and queues them in the running engine's TweenRunner. Value tweens pass through
 * ValueTween, which packs getter, setter and both end points into one shared state; the transform
 * tweens add a reference to the game object and make it the target. The functions that take an id
 * forward to the runner.
 */
#include "platform/tween/Tweens.h"

#include <memory>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenStorage.h"

namespace platform::Tweens {
namespace {

// The runner and the caller share ownership, so the caller can go on configuring the returned
// tween until its first step.
TweenPtr Register(TweenPtr tween) {
  TweenRunner::Of(Engine::Get()).Add(tween);
  return tween;
}

// The getter, the setter and the values of one value tween, in one block the tween keeps.
template <class T>
struct ValueState {
  std::function<T()> getter;
  std::function<void(T)> setter;
  T start{};
  T end{};
};

template <class T>
TweenPtr ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                    float duration) {
  // Checked here so the caller gets the exception; an empty function found during a step would
  // only be logged and kill the tween.
  if (!getter) throw std::invalid_argument("getter");
  if (!setter) throw std::invalid_argument("setter");
  auto state = std::allocate_shared<ValueState<T>>(TweenStorage<ValueState<T>>());
  state->getter = std::move(getter);
  state->setter = std::move(setter);
  state->end = endValue;
  // Taken before state is moved into the TweenValue below, which owns the block for as long as the
  // closures exist in the tween.
  ValueState<T>* s = state.get();
  TweenValue value{[s] { s->start = s->getter(); },
                   [s](float eased, bool atEnd) {
                     // From 2 to 10 with OutQuad, half the time gives eased = 0.75 and so 2 + 8 *
                     // 0.75 = 8. The last write uses the stored end, since the sum could round to
                     // a neighbour of it.
                     s->setter(atEnd ? s->end : s->start + (s->end - s->start) * eased);
                   },
                   std::move(state)};
  return Register(Tween::MakeValue(std::move(value), duration));
}

// Reaches the transform through its object's liveness token, so a tween never follows a
// transform whose object is gone.
Transform& Live(const Ref<GameObject>& object) {
  // The object must be alive here. The makers below set it as the tween's target, so a step or a
  // Complete() kills the tween before it reaches the getter or setter of a destroyed object.
  return object->transform();
}

}  // namespace

Ease DefaultEase() {
  return kDefaultEase;
}

TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
            float duration) {
  return ValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}

TweenPtr To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
            glm::vec3 endValue, float duration) {
  return ValueTween<glm::vec3>(std::move(getter), std::move(setter), endValue, duration);
}

TweenPtr Move(Transform& t, glm::vec3 endWorldPosition, float duration) {
  // The closures copy this reference instead of capturing t, which may be destroyed before the
  // tween ends.
  Ref<GameObject> object(t.gameObject());
  TweenPtr tween =
      To([object] { return Live(object).position(); },
         [object](glm::vec3 p) { Live(object).SetPosition(p); }, endWorldPosition, duration);
  tween->SetTarget(t.gameObject());
  return tween;
}

TweenPtr MoveLocal(Transform& t, glm::vec3 endLocalPosition, float duration) {
  Ref<GameObject> object(t.gameObject());
  TweenPtr tween =
      To([object] { return Live(object).localPosition(); },
         [object](glm::vec3 p) { Live(object).SetLocalPosition(p); }, endLocalPosition, duration);
  tween->SetTarget(t.gameObject());
  return tween;
}

// Each axis is interpolated on its own: from (1, 1, 1) to (2, 1, 1), eased = 0.5 writes (1.5, 1,
// 1).
TweenPtr ScaleLocal(Transform& t, glm::vec3 endLocalScale, float duration) {
  Ref<GameObject> object(t.gameObject());
  TweenPtr tween =
      To([object] { return Live(object).localScale(); },
         [object](glm::vec3 s) { Live(object).SetLocalScale(s); }, endLocalScale, duration);
  tween->SetTarget(t.gameObject());
  return tween;
}

// Sets no target, unlike the transform tweens. If the getter or setter uses an object that may be
// destroyed first, the caller has to call SetTarget.
TweenPtr Alpha(std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
               float duration) {
  return To(std::move(getter), std::move(setter), endAlpha, duration);
}

// With no items and no delay the length is 0, so the first step already completes it.
TweenPtr Sequence() {
  return Register(Tween::MakeSequence());
}

int Kill(const std::string& id, bool complete) {
  return TweenRunner::Of(Engine::Get()).Kill(id, complete);
}

int Complete(const std::string& id) {
  return TweenRunner::Of(Engine::Get()).Complete(id);
}

bool IsTweening(const std::string& id) {
  return TweenRunner::Of(Engine::Get()).IsTweening(id);
}

}  // namespace platform::Tweens
