#include "platform/physics/ManifoldSlots.h"

namespace platform {

size_t ManifoldSlots::Home(const btPersistentManifold* manifold) const {
  // Manifolds come from a pool of equal blocks: the low bits say little, so mix them all.
  uint64_t h = reinterpret_cast<uintptr_t>(manifold);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<size_t>(h) & (table_.size() - 1);
}

void ManifoldSlots::Set(const btPersistentManifold* manifold, uint32_t pair, uint32_t generation) {
  if ((size_ + 1) * 2 > table_.size()) Grow();
  size_t i = Home(manifold);
  while (table_[i].manifold && table_[i].manifold != manifold) i = (i + 1) & (table_.size() - 1);
  if (!table_[i].manifold) ++size_;
  table_[i] = Entry{manifold, pair, generation};
}

bool ManifoldSlots::Take(const btPersistentManifold* manifold, Entry& out) {
  if (table_.empty()) return false;
  const size_t mask = table_.size() - 1;
  size_t i = Home(manifold);
  while (table_[i].manifold != manifold) {
    if (!table_[i].manifold) return false;
    i = (i + 1) & mask;
  }
  out = table_[i];
  // Backward shift: later entries of the probe run move up into the hole, so that every
  // entry stays reachable from its home without markers for removed ones.
  size_t hole = i;
  for (size_t j = (i + 1) & mask; table_[j].manifold; j = (j + 1) & mask) {
    const size_t home = Home(table_[j].manifold);
    // The entry at j may fill the hole when its home does not lie after the hole on the
    // run up to j (cyclically).
    if (((j - home) & mask) >= ((j - hole) & mask)) {
      table_[hole] = table_[j];
      hole = j;
    }
  }
  table_[hole] = Entry{};
  --size_;
  return true;
}

void ManifoldSlots::Grow() {
  Rehash(table_.empty() ? 64 : table_.size() * 2);
}

void ManifoldSlots::Reserve(size_t entries) {
  size_t slots = table_.empty() ? 64 : table_.size();
  while (entries * 2 > slots) slots *= 2;
  if (slots != table_.size()) Rehash(slots);
}

void ManifoldSlots::Rehash(size_t slots) {
  std::vector<Entry> old;
  old.swap(table_);
  table_.assign(slots, Entry{});
  size_ = 0;
  for (const Entry& e : old)
    if (e.manifold) Set(e.manifold, e.pair, e.generation);
}

}  // namespace platform
