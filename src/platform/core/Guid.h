#pragma once

#include <string>

namespace platform {

// A random version-4 GUID in its 36-character text form (8-4-4-4-12 lowercase hex digits),
// drawn from the shared random generator.
std::string NewGuid();

}  // namespace platform
