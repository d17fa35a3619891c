#pragma once

#include <string>

namespace platform {

// A random version-4 GUID in its 36-character text form (8-4-4-4-12 lowercase hex digits),
// drawn from the shared random generator.
std::string NewGuid();

// The same form, drawn from the operating system's entropy instead. For ids that must differ
// between runs of the app (a run's user id) even though the shared generator is seeded the
// same every run; it also leaves the shared generator's sequence untouched.
std::string NewUniqueGuid();

}  // namespace platform
