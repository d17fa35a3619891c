#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace testsupport {

// A component that writes every hook call it gets, as "<label>.<Hook>", into a shared list,
// so ordering tests compare one list against the expected one.
class HookRecorder : public platform::Component {
 public:
  HookRecorder() = default;
  HookRecorder(std::vector<std::string>* log, std::string label)
      : log_(log), label_(std::move(label)) {}

  void OnCreate() override { Add("OnCreate"); }
  void OnEnable() override { Add("OnEnable"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnStart() override { Add("OnStart"); }
  void OnFrame() override { Add("OnFrame"); }
  void OnLateFrame() override { Add("OnLateFrame"); }
  void OnPhysicsStep() override { Add("OnPhysicsStep"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* hook) {
    if (log_) log_->push_back(label_ + "." + hook);
  }
  std::vector<std::string>* log_ = nullptr;
  std::string label_;
};

// Same hooks, but the type runs at another execution order.
class EarlyRecorder : public HookRecorder {
 public:
  using HookRecorder::HookRecorder;
};

}  // namespace testsupport
