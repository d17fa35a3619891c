#pragma once

#include <vector>

#include "platform/input/Pointer.h"

namespace platform {

// Pointer input from a script of timed key points, for headless runs and tests. Between two
// key points the pointer keeps the earlier one's state; positions do not interpolate.
class ScriptedInput : public InputSource {
 public:
  struct Key {
    double time;  // seconds of unscaled time since start
    bool held;
    glm::vec2 position;
  };

  explicit ScriptedInput(std::vector<Key> keys, glm::ivec2 screenSize = {1080, 1920});
  void Poll(PointerState& pointer, const Time& time) override;

 private:
  std::vector<Key> keys_;
  glm::ivec2 screenSize_;
  size_t next_ = 0;
};

}  // namespace platform
