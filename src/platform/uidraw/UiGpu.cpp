/*
 * Draws a QuadBatch with one shader program, one vertex array and one draw call per batch. The
 * constructor fixes the attribute layout to match UiVertex and looks up the uniforms; Draw uploads
 * the vertices, sets the blending state and walks the batches in paint order. The index buffer is
 * kept between frames, because its pattern depends only on the number of quads.
 */
#include "platform/uidraw/UiGpu.h"

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "platform/gl/GlError.h"

namespace platform {
namespace {

// Maps pixels to clip space: x 960 on a 1920-wide screen gives 0, and the edges give -1 and 1.
// Both count y upwards, so no flip is needed.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glyph atlas holds coverage in one channel: white ink, coverage as alpha. Images are
// colour. Either is tinted by the vertex colour.
constexpr const char* kFragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCoverage;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = mix(texel, vec4(1.0, 1.0, 1.0, texel.r), uCoverage) * vColor;
}
)";

}  // namespace

UiGpu::UiGpu(unsigned coverageTexture)
    : coverageTexture_(coverageTexture),
      program_("ui", kVertexSource, kFragmentSource),
      vertices_(gl::Buffer::Kind::Vertex, gl::Buffer::Usage::Stream),
      indices_(gl::Buffer::Kind::Index) {
  constexpr size_t stride = sizeof(UiVertex);
  array_.SetAttribute(vertices_, {0, 2, stride, offsetof(UiVertex, position)});
  array_.SetAttribute(vertices_, {1, 2, stride, offsetof(UiVertex, uv)});
  gl::Attribute color{2, 4, stride, offsetof(UiVertex, color)};
  // Hands the shader 0..1 instead of 0..255, as its multiplication by vColor expects.
  color.normalizedBytes = true;
  array_.SetAttribute(vertices_, color);
  array_.SetIndices(indices_);
  gl::VertexArray::Unbind();
  screenLocation_ = program_.UniformLocation("uScreen");
  textureLocation_ = program_.UniformLocation("uTexture");
  coverageLocation_ = program_.UniformLocation("uCoverage");
  gl::CheckError("setting up the UI drawer");
}

int UiGpu::Draw(const QuadBatch& batch, glm::ivec2 screenSize) {
  if (batch.batches().empty() || screenSize.x <= 0 || screenSize.y <= 0) return 0;
  array_.Bind();
  vertices_.Upload(batch.vertices());
  // Half as many again are indexed to spare frequent uploads: 100 quads index 150, so the next
  // upload comes at 151.
  if (indexedQuads_ < batch.quadCount()) {
    // The index pattern of quads is the same every frame; it only grows.
    indexedQuads_ = batch.quadCount() + batch.quadCount() / 2;
    std::vector<uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    // Two triangles per quad sharing a diagonal; quad 1 gives 4, 5, 6, 6, 7, 4.
    for (uint32_t q = 0; q < indexedQuads_; ++q)
      for (const uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(q * 4 + corner);
    indices_.Upload(indices);
  }

  // Read before anything is changed, so the end of the method can put these switches back.
  const GLboolean hadBlend = glIsEnabled(GL_BLEND);
  const GLboolean hadDepthTest = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean hadCull = glIsEnabled(GL_CULL_FACE);
  // All quads lie at depth 0 and their order alone decides what is on top, so a depth test could
  // only hide them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, screenSize.x, screenSize.y);

  program_.Use();
  program_.Set(screenLocation_, glm::vec2(screenSize));
  program_.Set(textureLocation_, 0);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const UiBatch& b : batch.batches()) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    program_.Set(coverageLocation_, b.texture == coverageTexture_ ? 1.0f : 0.0f);
    // With an index buffer bound, GL takes a byte offset in place of a pointer: first quad 10
    // starts at 10 * 6 * 4 = 240.
    const auto firstIndex = static_cast<uintptr_t>(b.firstQuad) * 6 * sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex));
    ++calls;
  }
  gl::VertexArray::Unbind();

  if (!hadBlend) glDisable(GL_BLEND);
  if (hadDepthTest) glEnable(GL_DEPTH_TEST);
  if (hadCull) glEnable(GL_CULL_FACE);
  // Comes after the switches are restored, so an error thrown here does not leave them changed.
  gl::CheckError("drawing the UI");
  return calls;
}

}  // namespace platform
