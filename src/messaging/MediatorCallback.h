#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>

#include "platform/core/Object.h"

namespace Tolvane {

// A subscription callback: one message of type T in, nothing out. Two callbacks are the
// same callback when they call the same member function on the same receiver; removal
// compares that identity, never the std::function inside.
template <class T>
class MediatorCallback {
 public:
  MediatorCallback() = default;  // the null callback
  MediatorCallback(std::nullptr_t) {}

  template <class R>
  MediatorCallback(R* receiver, void (R::*method)(const T&))
      : receiver_(receiver), methodType_(typeid(method)) {
    static_assert(sizeof(method) <= sizeof(methodBytes_));
    std::memcpy(methodBytes_, &method, sizeof(method));
    // A receiver that lives in a scene can be destroyed while still subscribed; remember its
    // liveness slot so the bus can tell, instead of calling into freed memory.
    if constexpr (std::is_base_of_v<platform::Object, R>) {
      if (receiver) {
        lifeSlot_ = receiver->lifeSlot();
        lifeGeneration_ = receiver->lifeGeneration();
        tracksLife_ = true;
      }
    }
    if (receiver) call_ = [receiver, method](const T& message) { (receiver->*method)(message); };
  }

  // A callback whose identity is the given key (for free functions and lambdas).
  MediatorCallback(const void* identity, std::function<void(const T&)> call)
      : receiver_(identity), call_(std::move(call)) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  // False once a receiver that lives in a scene has been destroyed.
  bool ReceiverAlive() const {
    return !tracksLife_ || platform::LifeTable::Alive(lifeSlot_, lifeGeneration_);
  }
  void operator()(const T& message) const { call_(message); }

  friend bool operator==(const MediatorCallback& a, const MediatorCallback& b) {
    return a.receiver_ == b.receiver_ && a.methodType_ == b.methodType_ &&
           std::memcmp(a.methodBytes_, b.methodBytes_, sizeof(methodBytes_)) == 0;
  }

 private:
  struct NoMethod {};
  const void* receiver_ = nullptr;
  std::type_index methodType_ = typeid(NoMethod);
  unsigned char methodBytes_[2 * sizeof(void*)] = {};
  std::function<void(const T&)> call_;
  uint32_t lifeSlot_ = 0;
  uint32_t lifeGeneration_ = 0;
  bool tracksLife_ = false;
};

}  // namespace Tolvane
