#include "platform/input/PressRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"

using namespace platform;

namespace {

// Hits its one target anywhere on the left half of the screen; records what it is given.
class RecordingLayer : public PressLayer {
 public:
  explicit RecordingLayer(std::vector<std::string>* log) : log_(log) {}
  int priority() const override { return 0; }
  GameObject* HitTest(glm::vec2 position, glm::ivec2) override {
    return position.x < 50 ? &target : nullptr;
  }
  void Press(GameObject&) override { log_->push_back("press"); }
  void Drag(GameObject&, glm::vec2 p) override {
    log_->push_back("drag " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
  }
  void Release(GameObject&, bool over) override {
    log_->push_back(over ? "release over" : "release off");
  }
  GameObject target{"Target"};

 private:
  std::vector<std::string>* log_;
};

struct Step {
  bool held;
  glm::vec2 at;
};

// Plays pointer states frame by frame through a router, as the pointer service would.
std::vector<std::string> Route(const std::vector<Step>& steps) {
  std::vector<std::string> log;
  PressRouter router;
  router.AddLayer(std::make_unique<RecordingLayer>(&log));
  PointerState pointer;
  pointer.screenSize = {100, 100};
  for (const Step& s : steps) {
    pointer.pressedThisFrame = s.held && !pointer.held;
    pointer.releasedThisFrame = !s.held && pointer.held;
    pointer.held = s.held;
    pointer.position = s.at;
    router.Route(pointer);
  }
  return log;
}

}  // namespace

TEST(PressRouterDrag, EveryMoveOfAHeldPressIsADragToThePressedElement) {
  EXPECT_EQ(Route({{true, {10, 10}},
                   {true, {10, 10}},  // still: nothing
                   {true, {20, 15}},
                   {true, {80, 90}},  // off the element: still its drag
                   {false, {80, 90}}}),
            (std::vector<std::string>{"press", "drag 20 15", "drag 80 90", "release off"}));
}

TEST(PressRouterDrag, APressThatLandedOnNothingDragsNothing) {
  EXPECT_EQ(Route({{true, {70, 10}}, {true, {20, 10}}, {false, {20, 10}}}),
            std::vector<std::string>{});
}

TEST(PressRouterDrag, ANewPressStartsFromItsOwnPoint) {
  EXPECT_EQ(
      Route({{true, {10, 10}},
             {false, {10, 10}},
             {true, {30, 30}},  // a new press far from the last: not a drag
             {true, {30, 31}},
             {false, {30, 31}}}),
      (std::vector<std::string>{"press", "release over", "press", "drag 30 31", "release over"}));
}
