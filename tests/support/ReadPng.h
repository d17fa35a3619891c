#pragma once

#include <filesystem>

#include "platform/window/Image.h"

namespace testsupport {

// A picture file read back as RGBA (opaque when the file has no alpha); empty when it
// cannot be read.
platform::Image ReadPng(const std::filesystem::path& path);

}  // namespace testsupport
