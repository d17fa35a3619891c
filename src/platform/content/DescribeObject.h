#pragma once

#include <string>

#include "platform/core/GameObject.h"

namespace platform {

// The object and everything below it as indented JSON in the content shape (layer names,
// Euler angles, registered fields; references as paths from this object), for logs and
// debugging. Components of unregistered types show their C++ type only.
std::string DescribeObject(const GameObject& go);

}  // namespace platform
