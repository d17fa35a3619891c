#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerInput.h"

namespace testsupport {

// Pointer input frame by frame: each Poll plays the events queued for that frame (none
// once the queue is empty), so a test says exactly which frame a press or release is in.
class QueuedPointer : public platform::InputSource {
 public:
  struct Event {
    bool held;
    glm::vec2 position;
  };

  explicit QueuedPointer(glm::ivec2 screenSize) : screenSize_(screenSize) {}

  // Installs a queue into `engine` and returns it (the engine owns it).
  static QueuedPointer& Install(platform::Engine& engine, glm::ivec2 screenSize) {
    auto source = std::make_unique<QueuedPointer>(screenSize);
    QueuedPointer& queue = *source;
    platform::PointerInput::Of(engine).SetSource(std::move(source));
    return queue;
  }

  void Frame(std::vector<Event> events) { frames_.push_back(std::move(events)); }
  // The window resized: reported from the next poll on.
  void Resize(glm::ivec2 screenSize) { screenSize_ = screenSize; }
  void Down(glm::vec2 at) { Frame({{true, at}}); }
  void Up(glm::vec2 at) { Frame({{false, at}}); }
  void Tap(glm::vec2 at) { Frame({{true, at}, {false, at}}); }

  void Poll(platform::PointerState& pointer, const platform::Time&) override {
    pointer.screenSize = screenSize_;
    if (frames_.empty()) return;
    for (const Event& e : frames_.front()) {
      if (e.held && !pointer.held) pointer.pressedThisFrame = true;
      if (!e.held && pointer.held) pointer.releasedThisFrame = true;
      pointer.held = e.held;
      pointer.position = e.position;
    }
    frames_.pop_front();
  }

 private:
  glm::ivec2 screenSize_;
  std::deque<std::vector<Event>> frames_;
};

}  // namespace testsupport
