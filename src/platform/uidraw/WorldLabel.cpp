/*
 * A label joins its engine's set when enabled and leaves it when disabled; without an engine, both
 * do nothing.
 */
#include "platform/uidraw/WorldLabel.h"

#include "platform/core/GameObject.h"
#include "platform/uidraw/WorldLabelSet.h"

namespace platform {

void WorldLabel::OnEnable() {
  if (Engine* engine = gameObject().engine()) WorldLabelSet::Of(*engine).Add(*this);
}

void WorldLabel::OnDisable() {
  if (Engine* engine = gameObject().engine()) WorldLabelSet::Of(*engine).Remove(*this);
}

}  // namespace platform
