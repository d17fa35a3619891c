#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/ScreenRect.h"

namespace platform {

// One corner of a UI quad as the GPU reads it: screen pixels, texture coordinates (0..1,
// v down the image's rows) and an 8-bit colour with straight (not premultiplied) alpha.
struct UiVertex {
  glm::vec2 position{0};
  glm::vec2 uv{0};
  glm::u8vec4 color{255};
};

// A run of quads that share a texture: one draw call.
struct UiBatch {
  uint32_t texture = 0;
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

// The UI's quads in the order they are painted (later on top), with consecutive quads of one
// texture merged into one batch. Flat colours and text share the glyph atlas, so a screen of
// buttons, panels and labels is a handful of draw calls however many widgets it has; only a
// change of image starts a new one.
class QuadBatch {
 public:
  void Clear();
  // A quad over `rect`, its corners sampling the texture from `uvMin` (top left of the
  // image part) to `uvMax` (bottom right). Fully transparent or empty quads are dropped.
  void Add(uint32_t texture, const ScreenRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
           glm::vec4 color);

  // Four vertices per quad: bottom left, bottom right, top right, top left.
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  size_t quadCount() const { return vertices_.size() / 4; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
};

}  // namespace platform
