#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

// The running components that override one step hook, in (execution order, creation
// sequence) order. Each entry carries its component's key, so that finding a component's
// place reads no component, and the list holds only components that run: a crowd of pooled
// objects waiting inactive costs a frame's walk nothing.
//
// A component that stops running leaves a null entry behind (a walk may be under way);
// merging and compacting drop the nulls and move entries, which the version tells.
class HookList {
 public:
  struct Entry {
    int order = 0;
    uint64_t sequence = 0;
    Component* component = nullptr;
  };

  // Sorts components in the order their hooks run, which is the entries' order: execution
  // order, then creation sequence.
  struct RunOrder {
    bool operator()(const Component* a, const Component* b) const;
  };

  size_t size() const { return entries_.size(); }
  const Entry& entry(size_t i) const { return entries_[i]; }
  // Changes whenever entries move.
  uint64_t version() const { return version_; }

  // Adds the components of `sorted` (sorted by RunOrder, none of them here yet) whose type
  // overrides `hook`.
  void Merge(const std::vector<Component*>& sorted, uint8_t hook);
  // Nulls the component's entry; false when it has none.
  bool Remove(const Component& c);
  // Drops the null entries.
  void Compact();
  // The index of the first entry whose key comes after `e`'s.
  size_t After(const Entry& e) const;

 private:
  std::vector<Entry> entries_;
  // The merge's output, trading storage with the entries: neither allocates once both have
  // grown to the list's size.
  std::vector<Entry> spare_;
  size_t nulls_ = 0;
  uint64_t version_ = 0;
};

}  // namespace platform
