#pragma once

// GLSL bodies of the renderer's programs, without a #version line (ShaderProgram adds the
// desktop or ES header). They use only what GLSL ES 3.00 also has.
namespace platform::gfx::shaders {

// Lit meshes, one instance per model matrix (locations 2-5): main colour where the light
// falls, the shade colour on the side turned away, with a soft band between (a half-Lambert
// term through a smoothstep), then linear distance fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Put in front of kLitFragment for meshes made while the game runs: the side facing the
// camera is lit, whichever way the triangles wind, and zero normals light by the face. The
// primitives' program goes without both, which a software rasteriser pays for per pixel.
extern const char* const kHeldMeshDefine;

// The sky: one triangle over the whole screen, a vertical gradient.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Blob shadows: flat unit planes per instance, dark in the middle, fading to nothing at the
// rim; the model's y column (unused by a flat plane) holds the opacity in its w.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Particles: camera-facing quads; per instance a centre and size (location 1) and a colour
// (location 2).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// Lines of a width in pixels: one screen-facing quad per segment from the vertex number,
// per instance the start and width (location 0), the end (1) and the colour (2).
extern const char* const kLineVertex;
extern const char* const kLineFragment;

}  // namespace platform::gfx::shaders
