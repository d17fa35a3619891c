#include "platform/tween/TweenRunner.h"

namespace platform {
void TweenRunner::Advance(float, float) {}
}  // namespace platform
