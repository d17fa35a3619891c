#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

class Transform;

// The tweening library's entry points. Every tween made here goes into the running engine's
// TweenRunner at once and takes its first step in the next frame's tween phase; until then
// its ease, id, delay and callbacks can be set. Tweens read their start value when they
// start (after the delay) and run with the default ease (OutQuad) unless told otherwise.
namespace Tweens {

// The ease of a tween that was given none: OutQuad.
Ease DefaultEase();

TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
            float duration);
TweenPtr To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
            glm::vec3 endValue, float duration);
// Transform tweens target the transform's object, so they die with it.
TweenPtr Move(Transform& t, glm::vec3 endWorldPosition, float duration);
TweenPtr MoveLocal(Transform& t, glm::vec3 endLocalPosition, float duration);
TweenPtr ScaleLocal(Transform& t, glm::vec3 endLocalScale, float duration);
// An alpha of whatever owns it (an alpha group, a panel, a sprite), read and written through
// the getter and setter on every step.
TweenPtr Alpha(std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
               float duration);
// An empty sequence; fill it before its first step.
TweenPtr Sequence();

// Ends the live tweens with this id (none for an empty id): killed where they stand unless
// `complete`. Returns how many ended.
int Kill(const std::string& id, bool complete = false);
int Complete(const std::string& id);
bool IsTweening(const std::string& id);

}  // namespace Tweens
}  // namespace platform
