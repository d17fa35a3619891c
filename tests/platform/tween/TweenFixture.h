#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

namespace tweentest {

// A headless engine whose frames last 1/8 s, a length that sums without rounding, so the
// expected values below are exact fractions of the tweens' durations.
class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;
  platform::Engine engine{platform::EngineOptions{.frameTime = kFrame}};
};

}  // namespace tweentest
