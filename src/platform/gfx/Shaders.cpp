/*
 * Holds the GLSL text for five kinds of drawing: lit meshes, sky, blob shadows, particles and
 * lines. Each vertex source hands its values to the fragment source after it through matching out
 * and in names, so both sides must change together. Attribute locations are fixed in the text and
 * must agree with the vertex arrays that feed them. The sky alone writes clip positions directly;
 * the others go through uViewProjection.
 */
#include "platform/gfx/Shaders.h"

namespace platform::gfx::shaders {

// With a scale of (2, 1, 1), normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1, 0), still
// square to the stretched surface. The 1e-8 floor avoids dividing by zero on a flattened axis. The
// result is not unit length; the fragment stage normalizes it.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
// The world position, not the distance: a distance interpolated across a large triangle
// (the ground) is far too long in its middle, and fog would swallow the ground by the road.
out vec3 vWorld;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // For a rotation times a scale, dividing by the squared scale before the model matrix is
  // the inverse transpose: normals stay upright on boxes stretched by their bounds.
  mat3 m = mat3(aModel);
  vec3 scaleSquared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scaleSquared, vec3(1e-8)));
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// uToLight must be unit length for the band to hold: a dot product of 0.2 or more gives the full
// main colour, -0.2 or less the full shade, and 0 an even mix. Fog from 50 to 150 is half strength
// at distance 100, and the 0.001 floor covers an end equal to the start. The zero-normal test has
// to precede normalize, which has no defined result for a zero vector.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec4 uColor;
uniform vec4 uShadeColor;
uniform vec3 uToLight;
uniform vec4 uFogColor;
uniform vec3 uFog;  // start, end, on (0 or 1)
out vec4 fragColor;
void main() {
  vec3 normal = vNormal;
#ifdef HELD_MESH
  // A mesh made without normals (all zero) is lit by its faces.
  if (dot(normal, normal) < 1e-12) normal = cross(dFdx(vWorld), dFdy(vWorld));
#endif
  normal = normalize(normal);
#ifdef HELD_MESH
  // Seen from either side, a two-sided mesh is lit on the side that faces the camera.
  if (dot(normal, uCameraPosition - vWorld) < 0.0) normal = -normal;
#endif
  float halfLambert = dot(normal, uToLight) * 0.5 + 0.5;
  vec4 color = mix(uShadeColor, uColor, smoothstep(0.4, 0.6, halfLambert));
  float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color.rgb, uFogColor.rgb, fog), color.a);
}
)";

// The name must match the #ifdef lines in kLitFragment; a mismatch still compiles but drops both
// steps.
const char* const kHeldMeshDefine = "#define HELD_MESH\n";

// Needs no vertex buffer, just a draw of three vertices. Height runs from 0 at the bottom edge to
// 1 at the top, reaching 2 at the corner off screen. With z equal to w the sky lies on the far
// plane.
const char* const kSkyVertex = R"(
out float vHeight;
void main() {
  // Corners (-1,-1), (3,-1), (-1,3): one triangle covers the screen.
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vHeight = corner.y * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

// Doubling maps the plane's -0.5 .. 0.5 to -1 .. 1, putting the rim at length 1. The opacity
// cannot disturb the position because y is 0 in this mesh; a mesh with height would get a wrong w.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
out vec2 vCentred;
out float vOpacity;
void main() {
  vCentred = aPosition.xz * 2.0;
  vOpacity = aModel[1][3];  // a flat plane's unused y column carries its opacity
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Full opacity up to 0.35 of the radius, half at 0.675, none from 1 on, so the plane's square
// corners stay invisible.
const char* const kShadowFragment = R"(
in vec2 vCentred;
in float vOpacity;
out vec4 fragColor;
void main() {
  float falloff = 1.0 - smoothstep(0.35, 1.0, length(vCentred));
  fragColor = vec4(0.0, 0.0, 0.0, vOpacity * falloff);
}
)";

// Offsetting along the camera's axes in world space lets particles shrink with distance; both axes
// must be unit length for the size to hold.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Alpha is halved at 0.4 from the centre and gone at 0.5, which makes the quad a disc.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float round = 1.0 - smoothstep(0.3, 0.5, length(vCorner));
  fragColor = vec4(vColor.rgb, vColor.a * round);
}
)";

const char* const kLineVertex = R"(
layout(location = 0) in vec4 aStartWidth;  // world position, width in pixels
layout(location = 1) in vec4 aEnd;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec2 uViewport;  // pixels
// The projection's depth terms (clip z = x * depth + y) and view units per pixel at depth 1.
uniform vec3 uDepthPull;
out vec4 vColor;
void main() {
  // Two triangles a segment: (start, -) (end, -) (end, +) (start, -) (end, +) (start, +).
  int corner = gl_VertexID;
  bool atEnd = corner == 1 || corner == 2 || corner == 4;
  float side = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : -1.0;
  vec4 a = uViewProjection * vec4(aStartWidth.xyz, 1.0);
  vec4 b = uViewProjection * vec4(aEnd.xyz, 1.0);
  // Only the part in front of the near plane: an end behind the camera would come out
  // mirrored on screen and drag the quad across it.
  float da = a.z + a.w;
  float db = b.z + b.w;
  if (da < 0.0 && db < 0.0) {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // wholly behind: outside the view
    vColor = aColor;
    return;
  }
  if (da < 0.0) a = mix(a, b, da / (da - db));
  if (db < 0.0) b = mix(b, a, db / (db - da));
  vec2 halfViewport = 0.5 * uViewport;
  vec2 sa = a.xy / a.w * halfViewport;
  vec2 sb = b.xy / b.w * halfViewport;
  vec2 along = sb - sa;
  along = dot(along, along) > 1e-12 ? normalize(along) : vec2(1.0, 0.0);
  vec2 across = vec2(-along.y, along.x);
  float halfWidth = 0.5 * aStartWidth.w;
  // Each end reaches half the width past its point, so neighbouring pieces meet without a
  // notch on the outside of a bend.
  vec2 offset = (across * side + along * (atEnd ? 1.0 : -1.0)) * halfWidth;
  vec4 p = atEnd ? b : a;
  // The quad faces the screen, so across its width it keeps the depth of its middle, while
  // a surface the line lies on (an outline on its own shape) may tilt away: drawn half its
  // width nearer the camera (never past the near plane), it stays whole on top of it.
  float near = -uDepthPull.y / (uDepthPull.x + 1.0);
  float pull = clamp(halfWidth * uDepthPull.z * p.w, 0.0, max(p.w - near, 0.0));
  float depth = (uDepthPull.x + uDepthPull.y / (p.w - pull)) * p.w;
  gl_Position = vec4(p.xy + offset / halfViewport * p.w, depth, p.w);
  vColor = aColor;
}
)";

// All six vertices of a segment carry the same colour, so interpolation leaves it even and the
// edges stay hard.
const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace platform::gfx::shaders
