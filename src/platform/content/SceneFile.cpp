#include "platform/content/SceneFile.h"

#include <stdexcept>

namespace platform {
std::vector<std::unique_ptr<GameObject>> ReadSceneFile(const std::filesystem::path& file) {
  throw std::runtime_error("scene files are not readable yet: " + file.string());
}
}  // namespace platform
