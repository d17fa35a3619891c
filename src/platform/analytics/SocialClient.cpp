#include "platform/analytics/SocialClient.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace platform {
namespace {

// The state is held weakly: a client reset or gone before the frame comes completes nothing.
template <class State, class Complete>
Routine CompleteOnNextFrame(std::weak_ptr<State> weak, Complete complete) {
  co_await WaitForNextFrame{};
  if (std::shared_ptr<State> state = weak.lock()) complete(*state);
}

}  // namespace

SocialClient::SocialClient() : state_(std::make_shared<State>()) {}

SocialClient& SocialClient::Shared() {
  static SocialClient client;
  return client;
}

bool SocialClient::IsInitialized() const {
  return state_->initialized;
}

bool SocialClient::initPending() const {
  return state_->pending;
}

void SocialClient::Init(std::function<void()> onComplete) {
  Engine* engine = Engine::Current();
  if (!engine) {
    throw std::logic_error(
        "the social client completes its initialisation on a later frame and needs a running "
        "engine");
  }
  if (onComplete) state_->onComplete.push_back(std::move(onComplete));
  if (state_->pending) return;  // the completion already on its way serves this call too
  state_->pending = true;
  engine->routines().Start(
      CompleteOnNextFrame(std::weak_ptr<State>(state_), &SocialClient::Complete));
}

void SocialClient::Complete(State& state) {
  state.initialized = true;
  state.pending = false;
  std::vector<std::function<void()>> callbacks;
  callbacks.swap(state.onComplete);
  // One failing callback must not keep the others from hearing of the completion.
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (const std::exception& e) {
      Log::Error(std::string("social client: a completion callback failed: ") + e.what());
    }
  }
}

void SocialClient::ActivateApp() {
  ++state_->activations;
  Log::Debug("social client: app activated");
}

int SocialClient::activations() const {
  return state_->activations;
}

void SocialClient::Reset() {
  state_ = std::make_shared<State>();
}

}  // namespace platform
