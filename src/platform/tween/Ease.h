#pragma once

#include <limits>

namespace platform {

// The standard ease set (Penner's curves). Each maps a progress t in 0 .. 1 to an eased
// progress that starts at 0 and ends at 1; back and elastic eases leave 0 .. 1 in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Stands for "this ease's own default" in the amplitude-or-overshoot slot: 1.70158 as the
// overshoot of the back eases, 1 as the amplitude of the elastic eases. It is a NaN so that
// every number a designer can type keeps its meaning.
inline constexpr float kDefaultEaseParameter = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kDefaultOvershoot = 1.70158f;

// The ease every tween starts with until SetEase says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t (clamped to 0 .. 1). `amplitudeOrOvershoot` is the overshoot of
// the back eases and the amplitude of the elastic eases (an amplitude below 1 counts as 1);
// `period` is the elastic period as a fraction of the duration, 0 meaning 0.3 (0.45 for
// in-out). The other eases ignore both parameters.
float Evaluate(Ease ease, float t, float amplitudeOrOvershoot = kDefaultEaseParameter,
               float period = 0);

}  // namespace platform
