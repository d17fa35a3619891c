#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class btPersistentManifold;

namespace platform {

// Which tracked pair a Bullet manifold belongs to, from the moment it gets its first point
// to the moment it loses its last one (when its points are gone and cannot name the pair).
// Open addressing with linear probing in a power-of-two table: finding, adding and removing
// touch a slot or two, and nothing is allocated until the table has to grow.
class ManifoldSlots {
 public:
  struct Entry {
    const btPersistentManifold* manifold = nullptr;  // null: the slot is free
    uint32_t pair = 0;
    uint32_t generation = 0;
  };

  // Adds or replaces the manifold's entry.
  void Set(const btPersistentManifold* manifold, uint32_t pair, uint32_t generation);
  // Removes the manifold's entry and gives it; false when there was none.
  bool Take(const btPersistentManifold* manifold, Entry& out);
  size_t size() const { return size_; }
  // Room for this many entries without growing.
  void Reserve(size_t entries);

 private:
  size_t Home(const btPersistentManifold* manifold) const;
  void Grow();
  void Rehash(size_t slots);

  std::vector<Entry> table_;
  size_t size_ = 0;
};

}  // namespace platform
