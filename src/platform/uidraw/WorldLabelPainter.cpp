/*
 * Projects each label's world position to pixels, drops labels that are inactive, empty or nearer
 * than the near plane, then sorts the rest and draws them. Collecting comes before drawing because
 * the paint order depends on all the depths. Nothing is kept between calls.
 */
#include "platform/uidraw/WorldLabelPainter.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/uidraw/TextLayout.h"
#include "platform/uidraw/UiFonts.h"
#include "platform/uidraw/UiPainter.h"
#include "platform/uidraw/WorldLabel.h"
#include "platform/uidraw/WorldLabelSet.h"

namespace platform {
namespace {

struct Placed {
  // Borrowed from the set's Ref, so the label must outlive the paint call.
  const WorldLabel* label;
  glm::vec3 screen;  // pixels, and the distance in front of the camera
};

}  // namespace

void PaintWorldLabels(Engine& engine, UiPainter& painter) {
  WorldLabelSet* set = engine.FindService<WorldLabelSet>();
  if (!set) return;
  const Camera* camera = Camera::Main();
  const glm::ivec2 screen = painter.screen();
  if (!camera || screen.x <= 0 || screen.y <= 0) return;

  std::vector<Placed> placed;
  for (const Ref<WorldLabel>& label : set->labels()) {
    if (!label->isActiveAndEnabled() || label->text.empty()) continue;
    const glm::vec3 world = label->transform().position() + label->offset;
    const glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(screen));
    // Behind the near plane the projection is mirrored and means nothing on screen.
    if (p.z >= camera->nearClipPlane) placed.push_back({label.get(), p});
  }
  // Nearer text paints over farther text; stable, so labels at equal depth keep the order they
  // were enabled in.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.screen.z > b.screen.z; });

  const float pixelsPerUnit = static_cast<float>(screen.y) / WorldLabel::kVirtualHeight;
  for (const Placed& p : placed) {
    const WorldLabel& label = *p.label;
    float lineHeight = static_cast<float>(label.fontSize) * pixelsPerUnit;
    // With a reference distance of 10, a label 20 away gets half its height; zero or less keeps
    // the size constant.
    if (label.referenceDistance > 0) lineHeight *= label.referenceDistance / p.screen.z;
    glm::vec2 at(p.screen);
    // An anchor already off either side is not pulled back in.
    if (label.keepOnScreen && at.x >= 0 && at.x <= static_cast<float>(screen.x)) {
      const FontFace& face = *UiFont(label.bold ? FontWeight::Bold : FontWeight::Regular);
      const float half = MeasureText(face, label.text, lineHeight).x * 0.5f;
      const float margin = 0.02f * static_cast<float>(screen.x);
      const float lo = half + margin, hi = static_cast<float>(screen.x) - half - margin;
      // On a 1000 pixel screen, text 200 wide keeps its centre within 120..880. Text too wide
      // gives lo > hi, which std::clamp does not allow, so it is centred.
      at.x = lo <= hi ? std::clamp(at.x, lo, hi) : static_cast<float>(screen.x) * 0.5f;
    }
    painter.DrawText(label.text, label.bold ? FontWeight::Bold : FontWeight::Regular, lineHeight,
                     ScreenRect{at, at}, LumoTextAlignment::Center, label.color,
                     label.gameObject());
  }
}

}  // namespace platform
