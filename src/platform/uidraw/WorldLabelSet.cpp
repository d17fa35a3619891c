/*
 * Each engine's set is created on first use and lists labels in the order they were added,
 * dropping dead references on every change and read.
 */
#include "platform/uidraw/WorldLabelSet.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/uidraw/WorldLabel.h"

namespace platform {

WorldLabelSet& WorldLabelSet::Of(Engine& engine) {
  return engine.GetOrAddService<WorldLabelSet>();
}

void WorldLabelSet::Add(WorldLabel& label) {
  // Removing first keeps a label from being listed twice; adding it again moves it to the end.
  Remove(label);
  labels_.emplace_back(label);
}

void WorldLabelSet::Remove(const WorldLabel& label) {
  std::erase_if(labels_, [&](const Ref<WorldLabel>& l) { return !l || l.get() == &label; });
}

const std::vector<Ref<WorldLabel>>& WorldLabelSet::labels() {
  std::erase_if(labels_, [](const Ref<WorldLabel>& l) { return !l; });
  return labels_;
}

}  // namespace platform
