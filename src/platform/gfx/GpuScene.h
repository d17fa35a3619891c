#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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

// The renderer's GL side: programs, the primitive meshes (built once), GPU copies of the
// MeshHolder meshes drawn, and the stream buffers the instances go through each frame.
// Needs a current context for its lifetime.
class GpuScene {
 public:
  GpuScene();
  ~GpuScene();

  // Draws a collected frame into the bound framebuffer's `viewport`; returns the draw calls.
  int Draw(const FrameBuilder& frame, const SceneLook& look, glm::ivec2 viewport);

  // Held meshes copied to the GPU since the start, and the GPU copies kept now.
  uint64_t heldMeshUploads() const { return heldUploads_; }
  size_t heldMeshBuffers() const { return held_.size(); }

 private:
  struct Mesh {
    explicit Mesh(gl::Buffer::Usage usage = gl::Buffer::Usage::Static)
        : vertices(gl::Buffer::Kind::Vertex, usage), indices(gl::Buffer::Kind::Index, usage) {}
    gl::Buffer vertices;
    gl::Buffer indices;
    gl::VertexArray array;
    int indexCount = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
  };
  // The GPU copy of a MeshHolder's mesh and the revision it was copied at.
  struct HeldMesh {
    std::weak_ptr<const platform::Mesh> source;
    uint64_t revision = 0;
    uint64_t seenInFrame = 0;
    Mesh gpu{gl::Buffer::Usage::Stream};  // a deformed mesh is copied again every frame
  };
  // A lit program and its uniforms' locations.
  struct Lit {
    Lit(const char* name, const std::string& fragmentSource);
    gl::ShaderProgram program;
    int viewProjection, cameraPosition, color, shadeColor, toLight, fogColor, fog;
  };

  // Copies the drawn held meshes that changed, and frees the copies no renderer draws now.
  void SyncHeldMeshes(const FrameBuilder& frame);
  HeldMesh& HeldFor(const std::shared_ptr<const platform::Mesh>& mesh);
  void Upload(const platform::Mesh& source, Mesh& gpu);
  // Makes `lit` current with the frame's view and look.
  void UseLit(const Lit& lit, const FrameView& view, const SceneLook& look);
  int DrawGroups(const std::vector<const InstanceGroup*>& groups, size_t& firstInstance,
                 const FrameView& view, const SceneLook& look);
  void DrawLines(const FrameBuilder& frame, glm::ivec2 viewport);
  void PointInstances(Mesh& mesh, size_t firstInstance);
  Mesh& PrimitiveMesh(Primitive primitive, int detail = 0);

  Lit lit_;      // primitives: one-sided, with their normals
  Lit heldLit_;  // meshes made while the game runs (shaders::kHeldMeshDefine)
  gl::ShaderProgram sky_;
  gl::ShaderProgram shadow_;
  gl::ShaderProgram particle_;
  gl::ShaderProgram line_;
  // Each primitive's mesh at each detail (null where it has one detail only).
  std::array<std::array<std::unique_ptr<Mesh>, kRoundDetails>, kPrimitiveCount> meshes_;
  gl::VertexArray skyArray_;
  gl::Buffer instances_{gl::Buffer::Kind::Vertex, gl::Buffer::Usage::Stream};
  gl::Buffer particleCorners_{gl::Buffer::Kind::Vertex};
  gl::Buffer particleInstances_{gl::Buffer::Kind::Vertex, gl::Buffer::Usage::Stream};
  gl::VertexArray particleArray_;
  gl::Buffer lineInstances_{gl::Buffer::Kind::Vertex, gl::Buffer::Usage::Stream};
  gl::VertexArray lineArray_;
  std::vector<glm::mat4> staging_;
  std::unordered_map<const platform::Mesh*, std::unique_ptr<HeldMesh>> held_;
  std::vector<MeshVertex> heldVertices_;  // staging for held mesh copies
  std::vector<uint32_t> heldIndices_;
  uint64_t frameNumber_ = 0;
  uint64_t heldUploads_ = 0;
};

}  // namespace platform::gfx
