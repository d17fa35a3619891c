/*
 * Keeps entries sorted by key while components start and stop running. Remove leaves the key in
 * place, so binary search still works and indices hold; Merge and Compact shift entries and raise
 * the version. After lets a walk find its place again from the last key it visited.
 */
#include "platform/core/HookList.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace platform {
namespace {

bool KeyLess(const HookList::Entry& a, const HookList::Entry& b) {
  if (a.order != b.order) return a.order < b.order;
  return a.sequence < b.sequence;
}

HookList::Entry KeyOf(const Component& c) {
  return {c.executionOrder(), c.creationSequence(), nullptr};
}

}  // namespace

bool HookList::RunOrder::operator()(const Component* a, const Component* b) const {
  return KeyLess(KeyOf(*a), KeyOf(*b));
}

void HookList::Merge(const std::vector<Component*>& sorted, uint8_t hook) {
  const auto overrides = [hook](const Component* c) { return (c->hooks() & hook) != 0; };
  // Returning here leaves the version alone, so walks keep their indices.
  if (std::none_of(sorted.begin(), sorted.end(), overrides)) return;
  spare_.clear();
  size_t i = 0;
  const auto keep = [&](const Entry& e) {
    if (e.component) spare_.push_back(e);
  };
  for (Component* c : sorted) {
    if (!overrides(c)) continue;
    // With entries of order 0 and 5, a fresh order 3 lands between them; nulls met on the way are
    // dropped.
    Entry fresh = KeyOf(*c);
    fresh.component = c;
    while (i < entries_.size() && KeyLess(entries_[i], fresh)) keep(entries_[i++]);
    spare_.push_back(fresh);
  }
  for (; i < entries_.size(); ++i) keep(entries_[i]);
  entries_.swap(spare_);
  nulls_ = 0;
  ++version_;
}

bool HookList::Remove(const Component& c) {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), KeyOf(c), KeyLess);
  // A second Remove finds the key but a null component, and returns false.
  if (it == entries_.end() || it->component != &c) return false;
  it->component = nullptr;
  ++nulls_;
  return true;
}

void HookList::Compact() {
  if (nulls_ == 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.component == nullptr; }),
                 entries_.end());
  nulls_ = 0;
  ++version_;
}

size_t HookList::After(const Entry& e) const {
  // For keys 1, 4, 7 and `e` at 4, this finds 7 whether or not 4 is still listed.
  return static_cast<size_t>(std::upper_bound(entries_.begin(), entries_.end(), e, KeyLess) -
                             entries_.begin());
}

}  // namespace platform
