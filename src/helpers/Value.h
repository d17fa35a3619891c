#pragma once

#include <utility>

#include "helpers/Event.h"

namespace Tolvane::Helpers {

// A value that tells its listeners when it changes. Writing the value it already holds is no
// change and calls nobody; otherwise the new value is stored first and `changed` is raised
// with (new, old), so a listener that reads the value sees the new one.
//
// `_` is the read-write accessor the rest of the game is used to: reading it gives the value,
// assigning to it runs the same change rule as Set. Get and Set are the plain spellings.
template <class T>
class Value {
 public:
  using OnStateChangeDelegate = Event<const T&, const T&>;

  // Reads and writes the owning Value; bound to it for its whole life.
  class Accessor {
   public:
    explicit Accessor(Value& owner) : owner_(&owner) {}
    Accessor(const Accessor&) = delete;
    Accessor& operator=(const Accessor& other) {
      owner_->Set(other.owner_->Get());
      return *this;
    }
    Accessor& operator=(T value) {
      owner_->Set(std::move(value));
      return *this;
    }
    operator const T&() const { return owner_->Get(); }
    const T& Get() const { return owner_->Get(); }

   private:
    Value* owner_;
  };

  explicit Value(T initial) : value_(std::move(initial)) {}

  // A copy holds the same value and none of the listeners: they subscribed to the original.
  Value(const Value& other) : value_(other.value_) {}
  // Assigning would have to choose between raising `changed` and not; write `_` or call Set.
  Value& operator=(const Value&) = delete;

  const T& Get() const { return value_; }
  void Set(T value) {
    if (value == value_) return;
    T old = std::exchange(value_, std::move(value));
    changed.Raise(value_, old);
  }

  // Raised with (new value, old value) after every change. Listening changes nothing, so a
  // holder that hands the value out read-only still lets others subscribe.
  mutable OnStateChangeDelegate changed;
  Accessor _{*this};

 private:
  T value_;
};

}  // namespace Tolvane::Helpers
