#pragma once

#include <glm/glm.hpp>

#include "platform/gl/Buffer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/VertexArray.h"
#include "platform/uidraw/QuadBatch.h"

namespace platform {

// The GL half of the UI drawer: one shader, a vertex buffer refilled every frame and a shared
// quad index buffer. It draws a QuadBatch in order, one draw call per batch, blending with
// straight alpha, without depth test, over whatever is in the bound framebuffer, and puts
// back the blend and depth state it found. Needs a current GL context.
class UiGpu {
 public:
  explicit UiGpu(unsigned coverageTexture);

  // Draws into a viewport of `screenSize` pixels; returns the number of draw calls.
  int Draw(const QuadBatch& batch, glm::ivec2 screenSize);

 private:
  unsigned coverageTexture_;  // sampled as coverage (its red channel) rather than colour
  gl::ShaderProgram program_;
  gl::Buffer vertices_;
  gl::Buffer indices_;
  gl::VertexArray array_;
  size_t indexedQuads_ = 0;
  int screenLocation_ = -1;
  int textureLocation_ = -1;
  int coverageLocation_ = -1;
};

}  // namespace platform
