#include "platform/gfx/Shaders.h"

namespace platform::gfx::shaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out float vDistance;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // For a rotation times a scale, dividing by the squared scale before the model matrix is
  // the inverse transpose: normals stay upright on boxes stretched by their bounds.
  mat3 m = mat3(aModel);
  vec3 scaleSquared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scaleSquared, vec3(1e-8)));
  vDistance = distance(world.xyz, uCameraPosition);
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vNormal;
in float vDistance;
uniform vec4 uColor;
uniform vec4 uShadeColor;
uniform vec3 uToLight;
uniform vec4 uFogColor;
uniform vec3 uFog;  // start, end, on (0 or 1)
out vec4 fragColor;
void main() {
  float halfLambert = dot(normalize(vNormal), uToLight) * 0.5 + 0.5;
  vec4 color = mix(uShadeColor, uColor, smoothstep(0.4, 0.6, halfLambert));
  float fog = uFog.z * clamp((vDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color.rgb, uFogColor.rgb, fog), color.a);
}
)";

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

const char* const kShadowFragment = R"(
in vec2 vCentred;
in float vOpacity;
out vec4 fragColor;
void main() {
  float falloff = 1.0 - smoothstep(0.35, 1.0, length(vCentred));
  fragColor = vec4(0.0, 0.0, 0.0, vOpacity * falloff);
}
)";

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

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float round = 1.0 - smoothstep(0.3, 0.5, length(vCorner));
  fragColor = vec4(vColor.rgb, vColor.a * round);
}
)";

}  // namespace platform::gfx::shaders
