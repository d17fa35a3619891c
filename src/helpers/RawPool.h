#pragma once

#include <functional>
#include <stack>
#include <stdexcept>
#include <utility>
#include <vector>

// A plain pool of any objects (effect and sound instances): a stack filled by a factory and
// by returns. The most recently returned object is handed out first; no upper limit.
template <class T>
class RawPool {
 public:
  using Allocator = std::function<T()>;
  using ReturnCallback = std::function<void(T&)>;

  // The objects held; the top is handed out next.
  std::stack<T, std::vector<T>> instances;
  // Makes a new object when the pool is empty, and the preallocated ones.
  Allocator allocator;
  // Runs on every object that enters the pool (the preallocated ones too); may be empty.
  ReturnCallback onReturnToPool;

  RawPool(Allocator allocator, ReturnCallback onReturnToPool, int preallocate)
      : allocator(std::move(allocator)), onReturnToPool(std::move(onReturnToPool)) {
    for (int i = 0; i < preallocate; ++i) Push(Allocate());
  }

  size_t Count() const { return instances.size(); }

  // Makes objects until the pool holds at least `count`.
  void Reserve(size_t count) {
    while (instances.size() < count) Push(Allocate());
  }

  T Pop() {
    if (instances.empty()) return Allocate();
    T top = std::move(instances.top());
    instances.pop();
    return top;
  }

  void Push(T instance) {
    if (onReturnToPool) onReturnToPool(instance);
    instances.push(std::move(instance));
  }

 private:
  T Allocate() {
    if (!allocator) throw std::logic_error("RawPool needs an allocator to make a new object");
    return allocator();
  }
};
