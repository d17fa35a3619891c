#include "platform/window/GlDriver.h"

namespace platform {

// A page's WebGL has no driver library in the program to keep.
void KeepGlDriverLoaded() {}

}  // namespace platform
