#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tolvane::Helpers {

// An ordered list of listeners that its owner raises. Listeners run in the order they were
// added. A raise walks the list as it stood when the raise began: a listener added during a
// raise first runs on the next raise, and one removed during a raise still runs in it.
//
// The list is shared copy-on-write with the raises in progress, so a raise costs no
// allocation; only a change made while a raise is running copies the list.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  // Returns the id that removes this listener again.
  ListenerId Add(Listener listener) {
    Writable().push_back(Entry{nextId_, std::move(listener)});
    return nextId_++;
  }

  // False when no listener has that id (already removed, or never added here).
  bool Remove(ListenerId id) {
    if (!list_) return false;
    for (size_t i = 0; i < list_->size(); ++i) {
      if ((*list_)[i].id != id) continue;
      auto& entries = Writable();
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  }

  void Clear() { list_.reset(); }
  size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }

  void Raise(Args... args) const {
    const std::shared_ptr<const std::vector<Entry>> snapshot = list_;
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) entry.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };

  // The list to change: copied first when a raise in progress still walks the current one.
  std::vector<Entry>& Writable() {
    if (!list_) {
      list_ = std::make_shared<std::vector<Entry>>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<std::vector<Entry>>(*list_);
    }
    return *list_;
  }

  std::shared_ptr<std::vector<Entry>> list_;
  ListenerId nextId_ = 1;
};

}  // namespace Tolvane::Helpers
