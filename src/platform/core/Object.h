#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

// Shared by an object and every reference to it; cleared when the object is destroyed and
// freed when the last holder lets go. Everything runs on the main thread, so the count is
// a plain integer: copying a reference costs no atomic operation.
struct LifeToken {
  bool alive = true;
  uint32_t holders = 1;

  static LifeToken* Hold(LifeToken* t) {
    if (t) ++t->holders;
    return t;
  }
  static void Release(LifeToken* t) {
    if (t && --t->holders == 0) delete t;
  }
};

// Base of everything that lives in a scene (game objects and components). It carries the
// liveness token that Ref<T> checks, so no reference kept across frames can dangle.
class Object {
 public:
  Object() : life_(new LifeToken) {}
  virtual ~Object() {
    life_->alive = false;
    LifeToken::Release(life_);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return life_->alive; }
  LifeToken* life() const { return life_; }

 protected:
  // Called by the engine when destruction begins, before the memory goes away.
  void MarkDead() { life_->alive = false; }

 private:
  LifeToken* life_;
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
  Ref(T* target) : ptr_(target), life_(target ? LifeToken::Hold(target->life()) : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& other) : ptr_(other.ptr_), life_(LifeToken::Hold(other.life_)) {}
  Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(other.life_) {
    other.ptr_ = nullptr;
    other.life_ = nullptr;
  }
  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    std::swap(life_, other.life_);
    return *this;
  }
  ~Ref() { LifeToken::Release(life_); }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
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
  LifeToken* life_ = nullptr;
};

// True when p names a live object (not null, not destroyed).
template <class T>
bool IsLive(const T* p) {
  return p && p->IsAlive();
}

}  // namespace platform
