// Must compile: a module sees the modules below it.
#include "platform/core/Engine.h"
#include "platform/tween/TweenRunner.h"
