#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/PressRouter.h"
#include "platform/physics2d/Physics2DFixture.h"
#include "platform/physics2d/Physics2DPressLayer.h"
#include "platform/physics2d/PointerHandler2D.h"
#include "platform/render/Camera.h"
#include "support/QueuedPointer.h"

using namespace platform;
using namespace physics2dtest;

namespace {

constexpr glm::ivec2 kScreen{1000, 1000};
constexpr glm::vec2 kCentre{500, 500};
// With the camera 10 in front of the plane and a 60 degree view, a pixel right of the
// centre is this far along x on the plane.
const float kUnitsPerPixel = 10 * std::tan(glm::radians(30.0f)) / 500;

// Writes "<name> down|drag|up x y" (world point, rounded to hundredths) for each event.
class RecordingHandler : public Component, public PointerHandler2D {
 public:
  RecordingHandler() = default;
  RecordingHandler(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}

  bool destroyOnDown = false;

  void OnPointerDown(const PointerEvent2D& e) override {
    Add("down", e);
    if (destroyOnDown) gameObject().engine()->DestroyImmediate(gameObject());
  }
  void OnPointerDrag(const PointerEvent2D& e) override { Add("drag", e); }
  void OnPointerUp(const PointerEvent2D& e) override { Add("up", e); }

 private:
  void Add(const char* what, const PointerEvent2D& e) {
    char text[64];
    std::snprintf(text, sizeof text, " %.2f %.2f", e.worldPosition.x, e.worldPosition.y);
    log_->push_back(name_ + " " + what + text);
  }
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// Takes every press, as a UI over the whole screen would.
class CoveringLayer : public PressLayer {
 public:
  int priority() const override { return 0; }
  GameObject* HitTest(glm::vec2, glm::ivec2) override { return cover.get(); }
  void Press(GameObject&) override { ++presses; }
  void Release(GameObject&, bool) override {}
  Ref<GameObject> cover;
  int presses = 0;
};

class Physics2DPress : public Physics2DTest {
 protected:
  Physics2DPress() : pointer(testsupport::QueuedPointer::Install(engine, kScreen)) {
    auto cam = GameObject::CreateDetached("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    camera = &Adopt(std::move(cam));
  }

  GameObject& Target(const std::string& name, glm::vec2 at, float z = 0, bool handler = true) {
    auto go = GameObject::CreateDetached(name);
    go->transform().SetPosition({at, z});
    go->AddComponent<CircleCollider2D>();
    if (handler) go->AddComponent<RecordingHandler>(&events, name);
    return Adopt(std::move(go));
  }

  static glm::vec2 Pixel(glm::vec2 world) { return kCentre + world / kUnitsPerPixel; }

  std::vector<std::string> events;
  testsupport::QueuedPointer& pointer;
  GameObject* camera = nullptr;
};

}  // namespace

TEST_F(Physics2DPress, PressDragAndReleaseGoToTheHandlersOfTheColliderUnderThePointer) {
  Target("Ball", {0, 0});
  pointer.Down(Pixel({0.2f, 0.1f}));
  pointer.Frame({{true, Pixel({1, 0})}});
  pointer.Frame({{true, Pixel({1, 0})}});  // held still: no drag
  pointer.Frame({{true, Pixel({3, 2})}});  // off the collider: still its drag
  pointer.Up(Pixel({3, 2}));
  engine.RunFrames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"Ball down 0.20 0.10", "Ball drag 1.00 0.00",
                                              "Ball drag 3.00 2.00", "Ball up 3.00 2.00"}));
}

TEST_F(Physics2DPress, TheReleaseIsWhereThePointerWentUp) {
  Target("Ball", {0, 0});
  pointer.Down(kCentre);
  pointer.Up(Pixel({2, -1}));  // moved and let go in one frame: no drag before it
  engine.RunFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"Ball down 0.00 0.00", "Ball up 2.00 -1.00"}));
}

TEST_F(Physics2DPress, APressBesideEveryColliderReachesNoHandler) {
  Target("Ball", {0, 0});
  pointer.Tap(Pixel({0.6f, 0}));
  engine.RunFrames(2);
  EXPECT_TRUE(events.empty());
}

// The topmost collider takes the press: the one nearest the camera, then the one made
// last. When it has no handler, the press goes nowhere rather than through it.
TEST_F(Physics2DPress, TheTopmostColliderTakesThePress) {
  Target("Near", {0, 0}, -1);
  Target("Far", {0.2f, 0}, 1);
  Target("Later", {-0.2f, 1}, 0);
  Target("Latest", {0.2f, 1}, 0);
  Target("Plain", {0, -3}, 0, false);
  Target("Under", {0, -3}, 0.5f);
  pointer.Tap(Pixel({0.1f, 0}));
  pointer.Tap(Pixel({0, 1}));
  pointer.Tap(Pixel({0, -3}));
  engine.RunFrames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"Near down 0.10 0.00", "Near up 0.10 0.00",
                                              "Latest down 0.00 1.00", "Latest up 0.00 1.00"}));
}

TEST_F(Physics2DPress, UiOverTheSceneKeepsItsPresses) {
  Target("Ball", {0, 0});
  auto& cover = PressRouter::Of(engine).GetOrAddLayer<CoveringLayer>();
  cover.cover = camera;
  pointer.Tap(kCentre);
  engine.RunFrames(2);
  EXPECT_EQ(cover.presses, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_LT(Physics2DPressLayer::kPriority, cover.priority());
}

TEST_F(Physics2DPress, WithoutAMainCameraNothingIsHit) {
  Target("Ball", {0, 0});
  engine.DestroyImmediate(*camera);
  pointer.Tap(kCentre);
  engine.RunFrames(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(Physics2DPress, AHandlerThatDestroysItsObjectEndsThePressQuietly) {
  GameObject& ball = Target("Ball", {0, 0});
  ball.GetComponent<RecordingHandler>()->destroyOnDown = true;
  pointer.Down(kCentre);
  pointer.Frame({{true, Pixel({1, 1})}});
  pointer.Up(Pixel({1, 1}));
  engine.RunFrames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"Ball down 0.00 0.00"}));
  EXPECT_EQ(world.simulatedCounts().bodies, 0u);
}
