/*
 * Shrinks the drawn part of spawned cars and tweens it back to size. OnCarsSpawned passes each car
 * that still exists to Bounce, which records the size to return to in running_. A repeated bounce
 * takes that size from the old entry before replacing it.
 */
#include "presentation/SpawnBounce.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "race/Car.h"

void SpawnBounce::OnStart() {
  mediator->Subscribe<GameMessages::CarsSpawned>({this, &SpawnBounce::OnCarsSpawned});
}

void SpawnBounce::OnCarsSpawned(const GameMessages::CarsSpawned& message) {
  for (const auto& ref : message.cars)
    if (Car* car = ref.get()) Bounce(car->gameObject());
}

void SpawnBounce::Bounce(platform::GameObject& car) {
  platform::Transform* display = car.transform().Find("Display");
  if (!display) return;
  // Finished tweens and vanished displays go first, so a match found below is a bounce still in
  // progress.
  std::erase_if(running_, [](const Running& r) { return !r.display || !r.tween->IsActive(); });

  // Right only at rest: a car of size 1 caught at 0.6 would otherwise settle at 0.6 for good.
  glm::vec3 rest = display->localScale();
  auto same = std::find_if(running_.begin(), running_.end(), [&](const Running& r) {
    return r.display.get() == &display->gameObject();
  });
  if (same != running_.end()) {
    // Mid-bounce its scale is not its size: keep the size it had when the bounce began.
    rest = same->restScale;
    // The old tween has to stop, or two tweens would write the same scale.
    same->tween->Kill();
    running_.erase(same);
  }
  display->SetLocalScale(rest * fromScale);
  platform::TweenPtr tween = platform::Tweens::ScaleLocal(*display, rest, duration);
  tween->SetEase(platform::Ease::OutBack, 2.2f);
  running_.push_back({&display->gameObject(), rest, tween});
}
