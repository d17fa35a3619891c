#include "presentation/CameraAspectFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"

float CameraAspectFit::FieldOfViewFor(float aspect) const {
  if (!(aspect > 0) || !(designAspect > 0)) return portraitFieldOfView;
  const float halfTan = std::tan(portraitFieldOfView * 0.5f * platform::kDeg2Rad);
  // tan(v / 2) * aspect is the horizontal half-tangent: keeping it as designed means
  // dividing by aspect / designAspect; widthShare takes that share in log space.
  const float fitted =
      halfTan * std::pow(designAspect / aspect, std::clamp(widthShare, 0.0f, 1.0f));
  const float degrees = 2 * std::atan(fitted) * platform::kRad2Deg;
  return std::clamp(degrees, 1.0f, std::max(maxFieldOfView, portraitFieldOfView));
}

void CameraAspectFit::OnLateFrame() {
  platform::Camera* camera = gameObject().GetComponent<platform::Camera>();
  if (!camera) return;
  const glm::ivec2 screen = platform::Engine::Get().screenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  camera->fieldOfView = FieldOfViewFor(static_cast<float>(screen.x) / static_cast<float>(screen.y));
}
