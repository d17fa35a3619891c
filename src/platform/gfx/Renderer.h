#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/EngineService.h"
#include "platform/gfx/FrameBuilder.h"

namespace platform {

class Engine;

namespace gfx {
class GpuScene;
}

// The 3D renderer. Each frame it draws, into the current GL context's bound framebuffer, the
// sky gradient, every enabled MeshRenderer through the main Camera (lit two-tone, fogged;
// opaque groups nearest first), the blob shadows, every enabled Spline as a line,
// see-through meshes and then the particles. Repeated meshes are drawn
// instanced, one draw per (mesh, material), so draw calls do not grow with the number of
// cars or coins. Bodies are drawn at their interpolated poses (Rigidbody::DrawnPose).
//
// GL objects are made at the first frame drawn (a context must be current then) and freed
// with the renderer, which the engine destroys before the window it was added after.
// Leaves depth test, culling and blending off for the UI drawn after it.
class Renderer : public EngineService {
 public:
  static Renderer& Of(Engine& engine);

  Renderer();
  ~Renderer() override;

  // Travel direction of the one directional light (from above, behind-left of the view).
  glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));

  void OnRender(Engine& engine) override;
  // Draws a frame of `size` pixels into the bound framebuffer (tests, screenshots).
  void RenderFrame(Engine& engine, glm::ivec2 size);

  // Last frame: GL draw calls, and the CPU time of building and submitting it.
  int drawCalls() const { return drawCalls_; }
  double lastFrameMs() const { return lastFrameMs_; }
  // Instances drawn last frame (meshes, shadows and particles) and mesh renderers culled.
  size_t instanceCount() const { return instances_; }
  // MeshHolder meshes copied to the GPU since the first frame (a copy is made when a drawn
  // mesh's revision changed), and the copies kept now (those of enabled renderers).
  uint64_t heldMeshUploads() const;
  size_t heldMeshBuffers() const;
  const gfx::FrameBuilder& frame() const { return builder_; }

 private:
  gfx::FrameBuilder builder_;
  std::unique_ptr<gfx::GpuScene> gpu_;
  int drawCalls_ = 0;
  double lastFrameMs_ = 0;
  size_t instances_ = 0;
};

}  // namespace platform
