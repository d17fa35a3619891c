/*
 * Wraps each subscriber as it is added, so an exception it throws is logged with both states and
 * stops there.
 */
#include "state/StateLifetimeEvent.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace Tolvane::GameStateManagement {

StateLifetimeEvent::SubscriptionId StateLifetimeEvent::Add(Listener listener) {
  // The wrapper owns the moved listener; the returned id belongs to the wrapper, which is what
  // Remove takes out.
  return listeners_.Add([listener = std::move(listener)](GameState target, GameState old) {
    try {
      listener(target, old);
    } catch (const std::exception& e) {
      platform::Log::Error(std::string(e.what()) + " (in a state event subscriber, " +
                           ToString(target) + " from " + ToString(old) + ")");
    } catch (...) {
      platform::Log::Error(std::string("unknown exception (in a state event subscriber, ") +
                           ToString(target) + " from " + ToString(old) + ")");
    }
  });
}

}  // namespace Tolvane::GameStateManagement
