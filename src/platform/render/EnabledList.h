#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// The enabled components of one type, for a renderer that draws them all every frame without
// walking the scene. Each member keeps its slot, so joining and leaving cost O(1); the order
// is not stable (a leaver's slot goes to the last member).
template <class T>
class EnabledList {
 public:
  static constexpr size_t kNotListed = static_cast<size_t>(-1);

  static const std::vector<T*>& items() { return list(); }

  static void Add(T* item, size_t& slot) {
    if (slot != kNotListed) return;
    slot = list().size();
    list().push_back(item);
  }

  static void Remove(size_t& slot) {
    if (slot == kNotListed) return;
    auto& l = list();
    T* last = l.back();
    l[slot] = last;
    last->enabledSlot_ = slot;
    l.pop_back();
    slot = kNotListed;
  }

 private:
  static std::vector<T*>& list() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace platform
