#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "state/GameStateChangeWatcher.h"
#include "state/IGameStateChangeResponse.h"

namespace statetest {

// A response that writes "<label>.<call>" into a shared list, with the watcher's inThisState
// at the moment of the call, so ordering tests compare one list.
class ResponseRecorder : public platform::Component,
                         public Tolvane::GameStateManagement::Responses::IGameStateChangeResponse {
 public:
  ResponseRecorder() = default;
  ResponseRecorder(std::vector<std::string>* log, std::string label)
      : log_(log), label_(std::move(label)) {}

  void OnStart() override { Add("start"); }
  void OnGameStateEnter() override { Add("enter"); }
  void OnGameStateExitStart() override { Add("exitStart"); }
  void OnGameStateExit() override { Add("exit"); }

 private:
  void Add(const char* what) {
    auto* watcher = GetComponent<Tolvane::GameStateManagement::GameStateChangeWatcher>();
    const char* in = watcher && watcher->inThisState ? " in" : " out";
    if (log_) log_->push_back(label_ + "." + what + in);
  }
  std::vector<std::string>* log_ = nullptr;
  std::string label_;
};

}  // namespace statetest
