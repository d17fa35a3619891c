#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Engine.h"

namespace Tolvane::Helpers {

namespace detail {
template <class T>
inline constexpr bool kIsStdFunction = false;
template <class R, class... A>
inline constexpr bool kIsStdFunction<std::function<R(A...)>> = true;
}  // namespace detail

struct FuncTools {
  FuncTools() = delete;

  template <class T>
  static T Identity(T o) {
    return o;
  }

  // A wrapper with cb's arguments that calls cb at most once per `interval` seconds of level
  // time and at most `maxRepeats` times; other calls are dropped, never queued. The first call
  // always passes. Copies of the wrapper share one state. Level time restarts on a scene
  // load, so right after a load the wrapper drops calls until the new scene catches up.
  template <class... Args>
  static std::function<void(Args...)> Throttle(std::function<void(Args...)> cb, float interval,
                                               int maxRepeats = INT_MAX) {
    struct State {
      float lastTime;
      float interval;
      int repeats;
      int maxRepeats;
      std::function<void(Args...)> cb;
    };
    auto state =
        std::make_shared<State>(State{-2 * interval, interval, 0, maxRepeats, std::move(cb)});
    return [state](Args... args) {
      const float now = platform::Engine::Get().time().timeSinceLevelLoad;
      if (now < state->lastTime + state->interval || state->repeats >= state->maxRepeats) return;
      if (state->cb) state->cb(std::forward<Args>(args)...);
      ++state->repeats;
      // Read again: the callback may have taken time of its own.
      state->lastTime = platform::Engine::Get().time().timeSinceLevelLoad;
    };
  }

  // Lambdas and function pointers: the wrapper takes the callable's own arguments.
  template <class F>
  requires(!detail::kIsStdFunction<std::decay_t<F>>) static auto Throttle(
      F&& cb, float interval, int maxRepeats = INT_MAX) {
    std::function wrapped{std::forward<F>(cb)};
    static_assert(std::is_same_v<typename decltype(wrapped)::result_type, void>,
                  "FuncTools::Throttle wraps callbacks that return nothing");
    return Throttle(std::move(wrapped), interval, maxRepeats);
  }
};

}  // namespace Tolvane::Helpers
