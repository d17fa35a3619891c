/*
 * Passes changes of a component's state on to its object and engine. Without an engine only the
 * flag is stored, and RunEnableHooks reads it after adoption.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->engine()) owner_->engine()->ComponentEnabledChanged(*this);
}

void Component::SetHooks(uint8_t hooks) {
  hooks_ = hooks;
  if (owner_) owner_->RefreshContactHooks();
}

}  // namespace platform
