#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gfx/FrameBuilder.h"
#include "platform/gfx/PrimitiveMesh.h"
#include "platform/gl/Buffer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/VertexArray.h"

namespace platform::gfx {

// What the frame is drawn with besides its objects.
struct SceneLook {
  glm::vec4 skyTop{0.13f, 0.44f, 0.91f, 1};
  glm::vec4 skyBottom{0.4f, 1, 1, 1};
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 40;
  float fogEnd = 220;
  glm::vec3 toLight{0, 1, 0};
};

// The renderer's GL side: programs, the primitive meshes (built once), and the stream
// buffers the instances go through each frame. Needs a current context for its lifetime.
class GpuScene {
 public:
  GpuScene();

  // Draws a collected frame into the bound framebuffer's `viewport`; returns the draw calls.
  int Draw(const FrameBuilder& frame, const SceneLook& look, glm::ivec2 viewport);

 private:
  struct Mesh {
    gl::Buffer vertices{gl::Buffer::Kind::Vertex};
    gl::Buffer indices{gl::Buffer::Kind::Index};
    gl::VertexArray array;
    int indexCount = 0;
  };
  struct LitUniforms {
    int viewProjection, cameraPosition, color, shadeColor, toLight, fogColor, fog;
  };

  int DrawGroups(const std::vector<const InstanceGroup*>& groups, size_t& firstInstance);
  void PointInstances(Mesh& mesh, size_t firstInstance);

  gl::ShaderProgram lit_;
  gl::ShaderProgram sky_;
  gl::ShaderProgram shadow_;
  gl::ShaderProgram particle_;
  LitUniforms litAt_{};
  std::array<std::unique_ptr<Mesh>, kPrimitiveCount> meshes_;
  gl::VertexArray skyArray_;
  gl::Buffer instances_{gl::Buffer::Kind::Vertex, gl::Buffer::Usage::Stream};
  gl::Buffer particleCorners_{gl::Buffer::Kind::Vertex};
  gl::Buffer particleInstances_{gl::Buffer::Kind::Vertex, gl::Buffer::Usage::Stream};
  gl::VertexArray particleArray_;
  std::vector<glm::mat4> staging_;
};

}  // namespace platform::gfx
