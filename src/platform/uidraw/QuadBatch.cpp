/*
 * Stores UI quads as four vertices each and groups neighbours of one texture into contiguous runs.
 * Paint order is never changed, so textures A, B, A make three batches.
 */
#include "platform/uidraw/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

glm::u8vec4 ToBytes(glm::vec4 color) {
  // NaN (a broken tween) reads as 0 rather than as an undefined conversion.
  const auto byte = [](float c) {
    return static_cast<uint8_t>(
        std::lround(std::clamp(std::isnan(c) ? 0.0f : c, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

void QuadBatch::Clear() {
  vertices_.clear();
  batches_.clear();
}

void QuadBatch::Add(uint32_t texture, const ScreenRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                    glm::vec4 color) {
  const glm::u8vec4 bytes = ToBytes(color);
  const glm::vec2 size = rect.size();
  // Tests the rounded byte, so alpha 0.001 is dropped too. The negated comparisons also reject NaN
  // sizes.
  if (bytes.a == 0 || !(size.x > 0) || !(size.y > 0)) return;
  // Screen y grows upwards but v grows down the image, so the bottom corners take uvMax.y.
  vertices_.push_back({rect.min, {uvMin.x, uvMax.y}, bytes});
  vertices_.push_back({{rect.max.x, rect.min.y}, uvMax, bytes});
  vertices_.push_back({rect.max, {uvMax.x, uvMin.y}, bytes});
  vertices_.push_back({{rect.min.x, rect.max.y}, uvMin, bytes});
  // The new quad is already counted, hence the minus one.
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, static_cast<uint32_t>(quadCount() - 1), 0});
  ++batches_.back().quadCount;
}

}  // namespace platform
