#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// Working lists that keep their storage from one use to the next, one per nesting level: a
// pass that lends one out may run hooks that start the same pass again (an enable hook that
// activates another object), and each level needs a list of its own. Once the deepest
// nesting and the longest lists have been seen, lending allocates nothing.
template <class T>
class ScratchLists {
 public:
  // An empty list, lent for as long as this lives.
  class Lease {
   public:
    explicit Lease(ScratchLists& lists) : lists_(lists), list_(lists.Take()) {}
    ~Lease() { lists_.GiveBack(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() const { return list_; }
    std::vector<T>* operator->() const { return &list_; }

   private:
    ScratchLists& lists_;
    std::vector<T>& list_;
  };

  // How many lists are lent out now (tests).
  size_t lent() const { return depth_; }

 private:
  std::vector<T>& Take() {
    // Each list lives behind its own pointer: growing the table leaves lent lists in place.
    if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
    std::vector<T>& list = *lists_[depth_++];
    list.clear();
    return list;
  }
  void GiveBack() { lists_[--depth_]->clear(); }

  std::vector<std::unique_ptr<std::vector<T>>> lists_;
  size_t depth_ = 0;
};

}  // namespace platform
