#pragma once

#include <filesystem>

#include "platform/window/Image.h"

namespace platform {

// Writes `image` as an opaque RGB PNG. The file is written beside `path` under a temporary
// name, flushed and renamed into place, so a reader never sees half a picture. Throws
// std::runtime_error naming the file when it cannot be written.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace platform
