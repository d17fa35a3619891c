#pragma once

#include <cstddef>
#include <functional>

#include "helpers/Event.h"
#include "state/GameState.h"

namespace Tolvane::GameStateManagement {

// One of the state manager's events, raised with (the action's target state, the state that
// was current when the action began). Subscribers run in the order they subscribed, over the
// list as it was when the raise began.
//
// A subscriber that throws is logged at error level and the others still run: one broken
// screen must not keep the rest of the game from hearing about a state switch, nor leave the
// manager's queue half done.
class StateLifetimeEvent {
 public:
  using Listener = std::function<void(GameState, GameState)>;
  using SubscriptionId = Helpers::Event<GameState, GameState>::ListenerId;

  // Returns the id that Remove takes to end this subscription.
  SubscriptionId Add(Listener listener);
  bool Remove(SubscriptionId id) { return listeners_.Remove(id); }
  void Clear() { listeners_.Clear(); }
  size_t size() const { return listeners_.size(); }

  void Raise(GameState target, GameState old) const { listeners_.Raise(target, old); }

 private:
  Helpers::Event<GameState, GameState> listeners_;
};

}  // namespace Tolvane::GameStateManagement
