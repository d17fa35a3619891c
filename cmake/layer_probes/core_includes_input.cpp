// Must not compile: core sits below the pointer.
#include "platform/input/PointerInput.h"
