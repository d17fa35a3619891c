#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/BlockAllocator.h"

namespace platform {

// Liveness of every object, by slot: an object takes a slot and remembers the slot's
// generation; destroying it bumps the generation, so every reference that remembers the old
// one reads as dead, and the slot is reused by later objects. References hold no count and
// copying one touches no memory; checking one reads one entry of a compact table. Everything
// runs on the main thread.
class LifeTable {
 public:
  static uint32_t Allocate() {
    Table& t = Get();
    if (t.free.empty()) {
      t.generation.push_back(0);
      return static_cast<uint32_t>(t.generation.size() - 1);
    }
    const uint32_t slot = t.free.back();
    t.free.pop_back();
    return slot;
  }
  static uint32_t Generation(uint32_t slot) { return Get().generation[slot]; }
  static bool Alive(uint32_t slot, uint32_t generation) {
    return Get().generation[slot] == generation;
  }
  static void Kill(uint32_t slot) { ++Get().generation[slot]; }
  static void Free(uint32_t slot) { Get().free.push_back(slot); }

 private:
  struct Table {
    std::vector<uint32_t> generation;
    std::vector<uint32_t> free;
  };
  // Never freed: prefab templates cached in other statics may die after it otherwise.
  static Table& Get() {
    static Table* table = new Table;
    return *table;
  }
};

// Base of everything that lives in a scene (game objects and components). It carries the
// liveness slot that Ref<T> checks, so no reference kept across frames can dangle.
class Object {
 public:
  Object() : slot_(LifeTable::Allocate()), generation_(LifeTable::Generation(slot_)) {}
  virtual ~Object() {
    MarkDead();
    LifeTable::Free(slot_);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Objects of one size lie together in memory, in the order they were made.
  static void* operator new(size_t size) { return BlockAllocator::Allocate(size); }
  static void operator delete(void* p, size_t size) { BlockAllocator::Free(p, size); }

  bool IsAlive() const { return LifeTable::Alive(slot_, generation_); }
  uint32_t lifeSlot() const { return slot_; }
  uint32_t lifeGeneration() const { return generation_; }

 protected:
  // Called by the engine when destruction begins, before the memory goes away.
  void MarkDead() {
    if (IsAlive()) LifeTable::Kill(slot_);
  }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

// Thrown when code follows a reference to something that was destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A liveness-checked reference to a scene object or component. It reads as null once its
// target is destroyed; following a dead or null reference with -> throws.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target)
      : ptr_(target),
        slot_(target ? target->lifeSlot() : 0),
        generation_(target ? target->lifeGeneration() : 0) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return ptr_ && LifeTable::Alive(slot_, generation_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T& Deref() const {
    T* target = get();
    if (!target) {
      throw MissingReferenceError(ptr_ ? "reference to a destroyed object"
                                       : "reference to nothing (null)");
    }
    return *target;
  }

  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// True when p names a live object (not null, not destroyed).
template <class T>
bool IsLive(const T* p) {
  return p && p->IsAlive();
}

}  // namespace platform
