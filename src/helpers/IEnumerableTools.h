#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <numeric>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace Tolvane::Helpers {

namespace detail {

// True for callables that can be empty (std::function, function pointers): an empty one is
// a missing action.
template <class F>
bool IsMissing(const F& f) {
  if constexpr (std::is_constructible_v<bool, const F&>) {
    return !static_cast<bool>(f);
  } else {
    return false;
  }
}

// The lazy sequence of IEnumerableTools::Do. The action runs when the walk arrives at an
// element, before the element is read, and again on every new walk.
template <std::ranges::view V, class F>
class DoView {
 public:
  class Iterator {
   public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = std::ranges::range_value_t<V>;
    using difference_type = std::ranges::range_difference_t<V>;

    Iterator() = default;
    Iterator(DoView* view, std::ranges::iterator_t<V> current)
        : view_(view), current_(std::move(current)) {
      Arrive();
    }

    decltype(auto) operator*() const { return *current_; }
    Iterator& operator++() {
      ++current_;
      Arrive();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

   private:
    bool AtEnd() const { return current_ == std::ranges::end(view_->base_); }
    void Arrive() {
      if (!AtEnd() && !IsMissing(view_->action_)) view_->action_(*current_);
    }

    DoView* view_ = nullptr;
    std::ranges::iterator_t<V> current_{};
  };

  DoView(V base, F action) : base_(std::move(base)), action_(std::move(action)) {}

  Iterator begin() { return Iterator(this, std::ranges::begin(base_)); }
  std::default_sentinel_t end() const { return {}; }

 private:
  V base_;
  F action_;
};

// The lazy sequence of IEnumerableTools::GetRandomElements: each walk draws new keys.
template <std::ranges::view V>
class RandomElementsView {
 public:
  class Iterator {
   public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = std::ranges::range_value_t<V>;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(V* base, std::shared_ptr<const std::vector<size_t>> order)
        : base_(base), order_(std::move(order)) {}

    decltype(auto) operator*() const {
      return std::ranges::begin(*base_)[static_cast<difference_type>((*order_)[position_])];
    }
    Iterator& operator++() {
      ++position_;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) {
      return it.position_ >= it.order_->size();
    }

   private:
    V* base_ = nullptr;
    std::shared_ptr<const std::vector<size_t>> order_;
    size_t position_ = 0;
  };

  RandomElementsView(V base, int elementsCount)
      : base_(std::move(base)), elementsCount_(elementsCount) {}

  Iterator begin() {
    const size_t count = static_cast<size_t>(std::ranges::size(base_));
    std::vector<int> keys(count);
    for (int& key : keys) key = platform::Random::Range(0, static_cast<int>(count));
    auto order = std::make_shared<std::vector<size_t>>(count);
    std::iota(order->begin(), order->end(), size_t{0});
    std::stable_sort(order->begin(), order->end(),
                     [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    order->resize(std::min(count, static_cast<size_t>(std::max(elementsCount_, 0))));
    return Iterator(&base_, std::move(order));
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  V base_;
  int elementsCount_;
};

template <class R>
void RequireNotEmpty(R&& range, const char* operation) {
  if (std::ranges::empty(range))
    throw std::out_of_range(std::string(operation) + ": the sequence is empty");
}

template <class R>
auto ElementAt(R&& range, std::ptrdiff_t index) {
  auto it = std::ranges::begin(range);
  std::ranges::advance(it, index);
  return it;
}

}  // namespace detail

// Sequence operations with random picks and wrapped indexing.
struct IEnumerableTools {
  IEnumerableTools() = delete;

  // A lazy sequence that calls action with each element as the walk reaches it, then yields
  // the element. Nothing runs until it is walked; every walk runs the actions again. An
  // lvalue source is referenced (it must outlive the result), a temporary one is kept.
  template <std::ranges::viewable_range R, class F>
  static auto Do(R&& enumerable, F action) {
    return detail::DoView<std::views::all_t<R>, F>(std::views::all(std::forward<R>(enumerable)),
                                                   std::move(action));
  }

  // Calls action with each element in order; a missing action walks nothing.
  template <std::ranges::input_range R, class F>
  static void ForEach(R&& enumerable, const F& action) {
    if (detail::IsMissing(action)) return;
    for (auto&& element : enumerable) action(element);
  }
  // A missing sequence does nothing.
  template <std::ranges::input_range R, class F>
  static void ForEach(R* enumerable, const F& action) {
    if (enumerable) ForEach(*enumerable, action);
  }

  // The element at a random position 0 .. count - 1; throws std::out_of_range when empty.
  // An lvalue source yields a reference into it, a temporary one a copy.
  template <std::ranges::forward_range R>
  static decltype(auto) GetRandomElement(R&& source) {
    detail::RequireNotEmpty(source, "GetRandomElement");
    const auto count = static_cast<int>(std::ranges::distance(source));
    auto it = detail::ElementAt(source, platform::Random::Range(0, count));
    if constexpr (std::is_lvalue_reference_v<R>) {
      return static_cast<std::ranges::range_reference_t<R>>(*it);
    } else {
      return std::ranges::range_value_t<R>(*it);
    }
  }

  // A lazy sequence of at most elementsCount distinct elements in random order: on each walk
  // every element gets a random key in 0 .. count - 1 and a stable sort by key decides the
  // order (not a uniform shuffle).
  template <std::ranges::viewable_range R>
  requires std::ranges::random_access_range<R> && std::ranges::sized_range<R>
  static auto GetRandomElements(R&& list, int elementsCount) {
    return detail::RandomElementsView<std::views::all_t<R>>(std::views::all(std::forward<R>(list)),
                                                            elementsCount);
  }

  // i wrapped into 0 .. count - 1 (-1 gives count - 1); throws std::out_of_range when empty.
  template <std::ranges::forward_range R>
  static int GetWrappedIndex(R&& enumerable, int i) {
    detail::RequireNotEmpty(enumerable, "GetWrappedIndex");
    const auto count = static_cast<int>(std::ranges::distance(enumerable));
    const int r = i % count;
    return r < 0 ? r + count : r;
  }

  // The element at GetWrappedIndex(enumerable, i); throws std::out_of_range when empty.
  template <std::ranges::forward_range R>
  static decltype(auto) GetWrappedElement(R&& enumerable, int i) {
    detail::RequireNotEmpty(enumerable, "GetWrappedElement");
    auto it = detail::ElementAt(enumerable, GetWrappedIndex(enumerable, i));
    if constexpr (std::is_lvalue_reference_v<R>) {
      return static_cast<std::ranges::range_reference_t<R>>(*it);
    } else {
      return std::ranges::range_value_t<R>(*it);
    }
  }
};

}  // namespace Tolvane::Helpers
