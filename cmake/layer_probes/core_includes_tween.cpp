// Must not compile: core sits below the tweens.
#include "platform/tween/TweenRunner.h"
