/*
 * Draws a collected frame with OpenGL in fixed passes: sky, opaque meshes, blob shadows, spline
 * lines, see-through meshes, particles. The GPU copies of MeshHolder meshes are brought up to date
 * first, then the model matrices of every mesh instance and shadow go into one stream buffer, and
 * each draw points its mesh's attributes at its own stretch of it. The staging order and the
 * drawing order must therefore agree, as a running index is all that ties a group to its matrices.
 * Passes also hand GL state on to each other, so moving one means checking the depth, blend and
 * cull settings around it.
 */
#include "platform/gfx/GpuScene.h"

#include <epoxy/gl.h>

#include "platform/gfx/Shaders.h"
#include "platform/gl/GlError.h"
#include "platform/render/Mesh.h"

namespace platform::gfx {
namespace {

constexpr unsigned kModelLocation = 2;  // mat4: locations 2 to 5

// The shade colour that goes with a material's main colour. Without a `_SColor` the main colour is
// scaled by 0.62 and keeps its alpha: (1, 0.5, 0, 0.8) gives (0.62, 0.31, 0, 0.8). No material
// gives a light grey, to go with the white main colour DrawGroups sets in that case.
glm::vec4 ShadeOf(const Material* m) {
  if (!m) return glm::vec4(0.7f, 0.7f, 0.7f, 1);
  if (m->HasColor("_SColor")) {
    glm::vec4 shade = m->GetColor("_SColor");
    // Opacity comes from the main colour alone, the same alpha by which FrameBuilder sorts groups
    // into opaque and see-through.
    shade.a = m->mainColor().a;
    return shade;
  }
  // A material without a shade colour still shows its form: a darker main colour.
  const glm::vec4 main = m->mainColor();
  return glm::vec4(glm::vec3(main) * 0.62f, main.a);
}

}  // namespace

// `program` is declared before the locations in the struct, so it is built before they are looked
// up in it. Moving it below them would query a program that does not exist yet.
GpuScene::Lit::Lit(const char* name, const std::string& fragmentSource)
    : program(name, shaders::kLitVertex, fragmentSource),
      viewProjection(program.UniformLocation("uViewProjection")),
      cameraPosition(program.UniformLocation("uCameraPosition")),
      color(program.UniformLocation("uColor")),
      shadeColor(program.UniformLocation("uShadeColor")),
      toLight(program.UniformLocation("uToLight")),
      fogColor(program.UniformLocation("uFogColor")),
      fog(program.UniformLocation("uFog")) {}

GpuScene::GpuScene()
    : lit_("lit", shaders::kLitFragment),
      heldLit_("lit held mesh", std::string(shaders::kHeldMeshDefine) + shaders::kLitFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      shadow_("blob shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      particle_("particles", shaders::kParticleVertex, shaders::kParticleFragment),
      line_("lines", shaders::kLineVertex, shaders::kLineFragment) {
  for (int p = 0; p < kPrimitiveCount; ++p) {
    const auto primitive = static_cast<Primitive>(p);
    // Primitives without details fill slot 0 only; PrimitiveMesh relies on the others staying
    // null.
    for (int detail = 0; detail < (HasDetails(primitive) ? kRoundDetails : 1); ++detail) {
      const MeshData data = BuildPrimitive(primitive, detail);
      auto mesh = std::make_unique<Mesh>();
      mesh->vertices.Upload(data.vertices);
      mesh->indices.Upload(data.indices);
      mesh->indexCount = static_cast<int>(data.indices.size());
      // BuildPrimitive yields 16-bit indices. The shadow pass names this type outright, so it must
      // change together with this line.
      mesh->indexType = GL_UNSIGNED_SHORT;
      mesh->array.SetAttribute(
          mesh->vertices, {0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), 0, false});
      mesh->array.SetAttribute(mesh->vertices,
                               {1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), 0, false});
      mesh->array.SetIndices(mesh->indices);
      meshes_[static_cast<size_t>(p)][static_cast<size_t>(detail)] = std::move(mesh);
    }
  }
  // Two triangles forming a unit square around the origin, six corners without indices.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  particleCorners_.Upload(corners, sizeof(corners));
  particleArray_.SetAttribute(particleCorners_, {0, 2, 2 * sizeof(float), 0, 0, false});
  // Something must be in the stream buffer before attributes point into it.
  const ParticleInstance none{};
  particleInstances_.Upload(&none, sizeof(none));
  // The corners advance per vertex, but position with size, and then colour, advance once per
  // particle.
  particleArray_.SetAttribute(particleInstances_, {1, 4, sizeof(ParticleInstance), 0, 1, false});
  particleArray_.SetAttribute(particleInstances_,
                              {2, 4, sizeof(ParticleInstance), sizeof(glm::vec4), 1, false});
  // Lines have no vertex data: each quad's corners come from the vertex number.
  const LineSegment noLine{};
  lineInstances_.Upload(&noLine, sizeof(noLine));
  // The three vec4 members of LineSegment, in their declared order, become attributes 0 to 2.
  // Reordering the struct changes what the line shader receives.
  for (unsigned k = 0; k < 3; ++k)
    lineArray_.SetAttribute(lineInstances_,
                            {k, 4, sizeof(LineSegment), k * sizeof(glm::vec4), 1, false});
  gl::VertexArray::Unbind();
  gl::CheckError("setting up the renderer");
}

GpuScene::~GpuScene() = default;

// Finds or creates the GPU copy kept for a mesh. The map is keyed by bare address, so the weak
// `source` is what tells a living mesh from a new one at the same address, and it does not keep
// the mesh alive.
GpuScene::HeldMesh& GpuScene::HeldFor(const std::shared_ptr<const platform::Mesh>& mesh) {
  // Indexing inserts an empty slot for an unknown mesh, hence the null check below.
  std::unique_ptr<HeldMesh>& slot = held_[mesh.get()];
  // A copy whose mesh is gone while another took its address belongs to nobody: start anew.
  if (!slot || slot->source.expired()) {
    slot = std::make_unique<HeldMesh>();
    slot->source = mesh;
    slot->revision = mesh->revision() + 1;  // not copied yet
  }
  return *slot;
}

// Interleaves a held mesh's positions and normals and replaces the GPU copy's contents. Vertices
// beyond the end of the normals get a zero normal. The two staging vectors are members so that
// their storage is reused from one copy to the next.
void GpuScene::Upload(const platform::Mesh& source, Mesh& gpu) {
  const auto& positions = source.vertices();
  const auto& normals = source.normals();
  heldVertices_.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i)
    heldVertices_[i] = {positions[i], i < normals.size() ? normals[i] : glm::vec3(0)};
  // 32-bit indices: a holder's grid may pass 65,535 vertices.
  heldIndices_.assign(source.triangles().begin(), source.triangles().end());
  gpu.vertices.Upload(heldVertices_);
  gpu.indices.Upload(heldIndices_);
  gpu.indexCount = static_cast<int>(heldIndices_.size());
  gpu.indexType = GL_UNSIGNED_INT;
  gpu.array.SetAttribute(gpu.vertices,
                         {0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), 0, false});
  gpu.array.SetAttribute(gpu.vertices,
                         {1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), 0, false});
  gpu.array.SetIndices(gpu.indices);
  ++heldUploads_;
}

// Must run before DrawGroups, which looks up each held mesh's copy and throws if there is none.
// The new frame number is stamped on the mesh of every enabled renderer, culled ones included, so
// going out of view does not cost a mesh its copy.
void GpuScene::SyncHeldMeshes(const FrameBuilder& frame) {
  ++frameNumber_;
  for (const auto& mesh : frame.heldMeshes()) HeldFor(mesh).seenInFrame = frameNumber_;
  // Copied when drawn: a mesh changed many times in a frame, or while out of view, is copied
  // once, when it is next seen.
  for (const auto* list : {&frame.opaqueGroups(), &frame.transparentGroups()})
    for (const InstanceGroup* g : *list) {
      if (!g->heldMesh) continue;
      HeldMesh& copy = HeldFor(g->heldMesh);
      if (copy.revision == g->heldMesh->revision()) continue;
      Upload(*g->heldMesh, copy.gpu);
      copy.revision = g->heldMesh->revision();
    }
  // Copies without this frame's stamp have no enabled renderer left. Drawn meshes cannot be among
  // them, since FrameBuilder lists a mesh in heldMeshes() before it culls or groups it.
  std::erase_if(held_,
                [this](const auto& entry) { return entry.second->seenInFrame != frameNumber_; });
}

// The offset is in bytes: a matrix takes 64, so a group whose first instance is number 10 reads
// from byte 640. This changes the mesh's own vertex array, so it has to be repeated before each
// draw, even of the same mesh.
void GpuScene::PointInstances(Mesh& mesh, size_t firstInstance) {
  // ES 3.0 has no base-instance draws: the model attribute is pointed at the group instead.
  mesh.array.SetMatrixAttribute(instances_, kModelLocation, sizeof(glm::mat4),
                                firstInstance * sizeof(glm::mat4), 1);
}

// `detail` must lie in 0 to kRoundDetails - 1, as it indexes the array unchecked. A detail that
// was not built falls back to the full mesh in slot 0.
GpuScene::Mesh& GpuScene::PrimitiveMesh(Primitive primitive, int detail) {
  auto& details = meshes_[static_cast<size_t>(primitive)];
  const auto& mesh = details[static_cast<size_t>(detail)];
  return mesh ? *mesh : *details[0];
}

void GpuScene::UseLit(const Lit& lit, const FrameView& view, const SceneLook& look) {
  lit.program.Use();
  lit.program.Set(lit.viewProjection, view.viewProjection);
  lit.program.Set(lit.cameraPosition, view.position);
  lit.program.Set(lit.toLight, look.toLight);
  lit.program.Set(lit.fogColor, look.fogColor);
  // The fog switch travels as the third component: the default look sends (40, 220, 0), and the
  // same look with fog on sends (40, 220, 1).
  lit.program.Set(lit.fog, glm::vec3(look.fogStart, look.fogEnd, look.fog ? 1.0f : 0.0f));
}

// Draws one instanced call per group. `firstInstance` is both input and output: starting at 0,
// groups of 3 and 5 instances read from 0 and 3 and leave it at 8, where the next list's matrices
// begin.
int GpuScene::DrawGroups(const std::vector<const InstanceGroup*>& groups, size_t& firstInstance,
                         const FrameView& view, const SceneLook& look) {
  int calls = 0;
  // Starts as null so that the first group always sets its program, whatever pass ran before.
  const Lit* lit = nullptr;
  for (const InstanceGroup* g : groups) {
    // Held meshes are drawn from both sides by their own program.
    const Lit* wanted = g->heldMesh ? &heldLit_ : &lit_;
    // FrameBuilder lists primitive groups ahead of held ones, so a list changes program at most
    // once after its first group.
    if (lit != wanted) {
      lit = wanted;
      UseLit(*lit, view, look);
      if (g->heldMesh) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
    }
    const Material* m = g->material.get();
    lit->program.Set(lit->color, m ? m->mainColor() : glm::vec4(1));
    lit->program.Set(lit->shadeColor, ShadeOf(m));
    Mesh& mesh = g->heldMesh ? held_.at(g->heldMesh.get())->gpu : PrimitiveMesh(g->mesh, g->detail);
    PointInstances(mesh, firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                            static_cast<GLsizei>(g->models.size()));
    firstInstance += g->models.size();
    ++calls;
  }
  // A list ending in held meshes leaves culling off; later passes expect it on.
  glEnable(GL_CULL_FACE);
  return calls;
}

void GpuScene::DrawLines(const FrameBuilder& frame, glm::ivec2 viewport) {
  // Depth-tested and written like opaque meshes (blended by their colour's alpha).
  glDisable(GL_CULL_FACE);
  // Draw has turned depth writes off by now. They are on for the lines only, and off again below
  // for the see-through meshes and particles.
  glDepthMask(GL_TRUE);
  const glm::mat4& projection = frame.view().projection;
  line_.Use();
  line_.Set(line_.UniformLocation("uViewProjection"), frame.view().viewProjection);
  line_.Set(line_.UniformLocation("uViewport"), glm::vec2(viewport));
  // The third value is the height in world units that one pixel covers at clip w 1: a viewport
  // 1000 pixels high with projection[1][1] of 2 gives 0.001. The first two are the projection's
  // terms that turn view depth into clip z.
  line_.Set(line_.UniformLocation("uDepthPull"),
            glm::vec3(projection[2][2], projection[3][2],
                      2.0f / (static_cast<float>(viewport.y) * projection[1][1])));
  lineInstances_.Upload(frame.lines());
  lineArray_.Bind();
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.lines().size()));
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
}

int GpuScene::Draw(const FrameBuilder& frame, const SceneLook& look, glm::ivec2 viewport) {
  int calls = 0;
  const FrameView& view = frame.view();
  SyncHeldMeshes(frame);

  // Every instance of the frame in one upload: opaque groups, see-through groups, shadows.
  staging_.clear();
  // The same list order as the two DrawGroups calls below, which share one running index.
  for (const auto* list : {&frame.opaqueGroups(), &frame.transparentGroups()})
    for (const InstanceGroup* g : *list)
      staging_.insert(staging_.end(), g->models.begin(), g->models.end());
  // Shadows are drawn between the two mesh lists but stored after both, so that the running index
  // passes from one list to the other without a gap.
  const size_t firstShadow = staging_.size();
  staging_.insert(staging_.end(), frame.shadows().begin(), frame.shadows().end());
  instances_.Upload(staging_);

  glViewport(0, 0, viewport.x, viewport.y);
  // glClear respects the depth mask, so with writes off the old depth would survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(look.skyBottom.r, look.skyBottom.g, look.skyBottom.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Sky: behind everything, writes no depth.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  sky_.Use();
  sky_.Set(sky_.UniformLocation("uTop"), look.skyTop);
  sky_.Set(sky_.UniformLocation("uBottom"), look.skyBottom);
  skyArray_.Bind();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++calls;

  // Opaque meshes. The world is left-handed, so outward faces wind clockwise on screen.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  size_t next = 0;
  calls += DrawGroups(frame.opaqueGroups(), next, view, look);

  // Shadows over the ground, under the see-through things.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things are still tested against the opaque depth, but write none, so they do not cut
  // holes in each other.
  glDepthMask(GL_FALSE);
  if (!frame.shadows().empty()) {
    glDisable(GL_CULL_FACE);
    shadow_.Use();
    shadow_.Set(shadow_.UniformLocation("uViewProjection"), view.viewProjection);
    Mesh& plane = PrimitiveMesh(Primitive::Plane);
    PointInstances(plane, firstShadow);
    glDrawElementsInstanced(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(frame.shadows().size()));
    ++calls;
    glEnable(GL_CULL_FACE);
  }

  // Lines write depth, so see-through meshes and particles drawn after them are hidden where they
  // lie behind a line.
  if (!frame.lines().empty()) {
    DrawLines(frame, viewport);
    ++calls;
  }

  // `next` still stands just past the last opaque instance, which is where the see-through
  // matrices start.
  if (!frame.transparentGroups().empty())
    calls += DrawGroups(frame.transparentGroups(), next, view, look);

  // Particles come last and blend in the order they were collected, not by distance.
  if (!frame.particles().empty()) {
    glDisable(GL_CULL_FACE);
    particle_.Use();
    particle_.Set(particle_.UniformLocation("uViewProjection"), view.viewProjection);
    particle_.Set(particle_.UniformLocation("uCameraRight"), view.right);
    particle_.Set(particle_.UniformLocation("uCameraUp"), view.up);
    particleInstances_.Upload(frame.particles());
    particleArray_.Bind();
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.particles().size()));
    ++calls;
  }

  // What the UI drawn next expects: plain 2D state.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  gl::VertexArray::Unbind();
  glUseProgram(0);
  return calls;
}

}  // namespace platform::gfx
