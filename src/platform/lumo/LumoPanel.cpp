/*
 * Resolves nested panels by climbing the transform chain; a panel of alpha 0.5 inside another of
 * 0.5 ends at 0.25.
 */
#include "platform/lumo/LumoPanel.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

float LumoPanel::FinalAlpha() const {
  const float own = std::clamp(alpha, 0.0f, 1.0f);
  // The search starts at the parent because NearestTo includes the object itself, which would make
  // FinalAlpha recurse into this same panel forever.
  const Transform* parent = gameObject().transform().parent();
  const LumoPanel* above = parent ? NearestTo(parent->gameObject()) : nullptr;
  return above ? own * above->FinalAlpha() : own;
}

LumoPanel* LumoPanel::NearestTo(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (LumoPanel* panel = t->gameObject().GetComponent<LumoPanel>()) return panel;
  return nullptr;
}

}  // namespace platform
