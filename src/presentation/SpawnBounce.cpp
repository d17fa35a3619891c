#include "presentation/SpawnBounce.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void SpawnBounce::OnCreate() {
  platform::Transform* child = transform().Find("Display");
  if (!child) {
    throw std::runtime_error("missing child \"Display\" of scene object \"" + gameObject().name() +
                             "\"");
  }
  display_ = &child->gameObject();
  restScale_ = child->localScale();
}

platform::Transform* SpawnBounce::Display() const {
  platform::GameObject* display = display_.get();
  return display ? &display->transform() : nullptr;
}

void SpawnBounce::OnEnable() {
  platform::Transform* display = Display();
  if (!display) return;  // the child was destroyed: nothing left to bounce
  if (bounce_) bounce_->Kill();
  display->SetLocalScale(restScale_ * fromScale);
  bounce_ = platform::Tweens::ScaleLocal(*display, restScale_, duration);
  bounce_->SetEase(platform::Ease::OutBack, 2.2f);
}

void SpawnBounce::OnDisable() {
  // A car that goes back to its pool mid-bounce comes out of it at its full size.
  if (bounce_) bounce_->Kill();
  bounce_.reset();
  if (platform::Transform* display = Display()) display->SetLocalScale(restScale_);
}
