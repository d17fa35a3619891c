/*
 * Runs the camera, canvas and sprite components in a real Engine and compares the scene's state
 * after whole frames, while the highlighter is only constructed and its settings read back. The
 * engine tests share one rhythm: build the objects, set the component's fields, then call
 * RunFrame, whose first call also performs the start-up step. Fields set between AddComponent and
 * that first frame therefore still count. Tables of cases cover the clamping of the camera's
 * easing and the choice between matching width and height. A LogCapture stands ready before the
 * frames in which a missing camera or scaler has to be reported.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "debugtools/CanvasScalerFlipper.h"
#include "debugtools/HierarchyHighlighter.h"
#include "debugtools/LumoSetSpritesAlpha.h"
#include "debugtools/SimpleCameraController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/lumo/LumoAtlasSprite.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"

using platform::Engine;
using platform::GameObject;
using Tolvane::CanvasScalerFlipper;
using Tolvane::LumoSetSpritesAlpha;
using Tolvane::SimpleCameraController;
using Tolvane::Helpers::FontStyle;
using Tolvane::Helpers::HierarchyHighlighter;

namespace {

// Checks each axis on its own so that a failure names the one that is off. The tolerance absorbs
// the rounding that builds up over several eased frames.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---------------------------------------------------------------- SimpleCameraController

// A main camera, a target at the origin and a follow camera with the default settings.
class FollowCamera : public ::testing::Test {
 protected:
  GameObject& NewObject(const std::string& name, glm::vec3 at = glm::vec3(0)) {
    GameObject& go = engine.CreateObject(name);
    go.transform().SetPosition(at);
    return go;
  }
  glm::vec3 CameraPosition() const { return camera->transform().position(); }
  // Where the camera looks, as a unit direction.
  glm::vec3 CameraForward() const { return camera->transform().forward(); }

  // Must stay the first member: the initialisers below run in declaration order and create their
  // objects through it.
  Engine engine;
  // Starts away from both the origin and the default offset (10, 10, -10), so a camera that was
  // not moved can be told from one that was.
  platform::Camera* camera = &NewObject("Main Camera", {3, 4, 5}).AddComponent<platform::Camera>();
  GameObject& target = NewObject("Target");
  SimpleCameraController& follow = NewObject("Follow").AddComponent<SimpleCameraController>();
};

// The first frame snaps to target plus offset, (0, 0, 0) + (10, 10, -10). Moving the target 10
// along x then opens a gap of 10 that closes gradually.
TEST_F(FollowCamera, StartsAtTheOffsetLookingAtTheTargetAndCoversATenthOfTheWayEachFrame) {
  follow.target = &target;
  engine.RunFrame();
  ExpectNear(CameraPosition(), {10, 10, -10});
  ExpectNear(CameraForward(), glm::normalize(glm::vec3(-10, -10, 10)));
  ExpectNear(follow.curLookPoint, {0, 0, 0});

  target.transform().SetPosition({10, 0, 0});
  const glm::vec3 wanted{20, 10, -10};
  float remaining = 10;
  for (int frame = 0; frame < 5; ++frame) {
    engine.RunFrame();
    // Each frame covers 0.1 of what is left, not of the original distance: the gap goes 9, 8.1,
    // 7.29, so the camera's x reads 11, 11.9, 12.71.
    remaining *= 0.9f;
    ExpectNear(CameraPosition(), wanted - glm::vec3(remaining, 0, 0));
    // It looks straight at the target all the way.
    ExpectNear(CameraForward(), glm::normalize(glm::vec3(10, 0, 0) - CameraPosition()));
    // With lerpLookPoint off, the look point reaches the moved target in one frame even though the
    // position is still easing.
    ExpectNear(follow.curLookPoint, {10, 0, 0});
  }
}

struct LerpCase {
  const char* name;
  float lerpAmount;
  float shareMoved;  // of the remaining way per frame
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const LerpCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one FollowCamera already has.
class FollowCameraLerp : public FollowCamera, public ::testing::WithParamInterface<LerpCase> {};

TEST_P(FollowCameraLerp, TheShareOfTheWayPerFrameIsClampedToZeroToOne) {
  follow.target = &target;
  // Without the snap, the first frame already eases from (3, 4, 5), so a single frame is enough to
  // measure the share. For 0.5 the camera lands on (6.5, 7, -2.5).
  follow.setInstantAtStart = false;
  follow.lerpAmount = GetParam().lerpAmount;
  const glm::vec3 start = CameraPosition();
  engine.RunFrame();
  ExpectNear(CameraPosition(), start + (glm::vec3(10, 10, -10) - start) * GetParam().shareMoved);
}

// Amounts outside 0 to 1 must neither overshoot nor move backwards: 3.0 acts as 1 and -2.0 as 0.
// The lambda makes each name part of the test's name, so names have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Amounts, FollowCameraLerp,
                         ::testing::Values(LerpCase{"Tenth", 0.1f, 0.1f},
                                           LerpCase{"Half", 0.5f, 0.5f},
                                           LerpCase{"AboveOneSnaps", 3.0f, 1.0f},
                                           LerpCase{"NegativeStays", -2.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowCamera, AnEasedLookPointTrailsTheTargetAndTheCameraLooksAtIt) {
  follow.target = &target;
  follow.lerpAmount = 0;  // the camera stays put; only the look point moves
  follow.lerpLookPoint = true;
  follow.lerpLookPointAmount = 0.5f;
  engine.RunFrame();
  // The start-up snap covers the look point too. Easing by half from its default (0, 0, 1) would
  // have left it at (0, 0, 0.5).
  ExpectNear(follow.curLookPoint, {0, 0, 0});

  target.transform().SetPosition({8, 0, 0});
  engine.RunFrame();
  // Half of the remaining way each frame: from 0 to 4, then from 4 to 6, with the target at 8.
  ExpectNear(follow.curLookPoint, {4, 0, 0});
  // The camera turns towards the trailing look point, not the target itself. It stands at (10, 10,
  // -10) because the start-up snap ignores a lerpAmount of 0.
  ExpectNear(CameraForward(), glm::normalize(glm::vec3(4, 0, 0) - glm::vec3(10, 10, -10)));
  engine.RunFrame();
  ExpectNear(follow.curLookPoint, {6, 0, 0});
}

// With no target the offset is not applied either: the camera goes to the origin, and the look
// point (0, 0, 1) makes it face along positive z.
TEST_F(FollowCamera, WithoutATargetTheCameraGoesToTheOriginLookingForward) {
  engine.RunFrame();
  ExpectNear(CameraPosition(), {0, 0, 0});
  ExpectNear(CameraForward(), {0, 0, 1});
  ExpectNear(follow.curLookPoint, {0, 0, 1});
}

TEST_F(FollowCamera, ItsOwnCameraIsMovedInsteadOfTheMainOneAndWithoutAnyItSaysSo) {
  platform::Camera& own = NewObject("Side Camera").AddComponent<platform::Camera>();
  // Leaves "Main Camera" as the main one, so the two position checks show that a camera set on the
  // component takes precedence over it.
  own.isMain = false;
  follow.camera = &own;
  follow.target = &target;
  engine.RunFrame();
  ExpectNear(own.transform().position(), {10, 10, -10});
  ExpectNear(CameraPosition(), {3, 4, 5});  // the main camera stays where it was

  platform::LogCapture log;
  // Once the set camera is destroyed, the reference to it must count as unset, and with the main
  // camera gone too the fallback finds nothing. The frame then has to end in a logged error.
  engine.DestroyImmediate(own.gameObject());
  engine.DestroyImmediate(camera->gameObject());
  engine.RunFrame();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "missing camera: \"Follow\" has none set and the scene has no main "
                           "camera"));
}

// ---------------------------------------------------------------- CanvasScalerFlipper

struct FlipCase {
  const char* name;
  glm::vec2 reference;
  glm::ivec2 screen;
  platform::CanvasScaleMode mode;
  float match;  // after the start-up step, from 0.5
};
void PrintTo(const FlipCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds only the canvas and its scaler. The test adds the flipper itself, after the resolution,
// mode and screen are in place.
class CanvasFlip : public ::testing::TestWithParam<FlipCase> {
 protected:
  Engine engine;
  GameObject& canvas = engine.CreateObject("Canvas");
  platform::CanvasScaler& scaler = canvas.AddComponent<platform::CanvasScaler>();
};

// Compares width divided by height. The reference 1080x1920 gives 0.5625: a 1080x2340 screen gives
// about 0.46, which is narrower, so width is matched (0), while 1536x2048 gives 0.75, so height is
// matched (1). Equal shapes count as width.
TEST_P(CanvasFlip, MatchesHeightOnlyWhenTheReferenceIsRelativelyTallerThanTheScreen) {
  const FlipCase& c = GetParam();
  scaler.referenceResolution = c.reference;
  scaler.uiScaleMode = c.mode;
  // A value that neither outcome produces, so a scaler left alone can be told from one that was
  // set to 0 or 1.
  scaler.matchWidthOrHeight = 0.5f;
  engine.SetScreenSize(c.screen);
  canvas.AddComponent<CanvasScalerFlipper>();
  engine.RunFrame();
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
}

// The last two cases must leave 0.5 in place: a 0x0 screen has no shape to compare, and in
// ConstantPixelSize mode the flipper does not act even on the tablet size that gives 1 above.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFlip,
                         ::testing::Values(FlipCase{"TallPhoneMatchesWidth",
                                                    {1080, 1920},
                                                    {1080, 2340},
                                                    platform::CanvasScaleMode::ScaleWithScreenSize,
                                                    0},
                                           FlipCase{"TabletMatchesHeight",
                                                    {1080, 1920},
                                                    {1536, 2048},
                                                    platform::CanvasScaleMode::ScaleWithScreenSize,
                                                    1},
                                           FlipCase{"SameShapeMatchesWidth",
                                                    {1080, 1920},
                                                    {540, 960},
                                                    platform::CanvasScaleMode::ScaleWithScreenSize,
                                                    0},
                                           FlipCase{"LandscapeMatchesHeight",
                                                    {1080, 1920},
                                                    {1920, 1080},
                                                    platform::CanvasScaleMode::ScaleWithScreenSize,
                                                    1},
                                           FlipCase{"MinimisedWindowKeepsTheMatch",
                                                    {1080, 1920},
                                                    {0, 0},
                                                    platform::CanvasScaleMode::ScaleWithScreenSize,
                                                    0.5f},
                                           FlipCase{"ConstantPixelSizeIsLeftAlone",
                                                    {1080, 1920},
                                                    {1536, 2048},
                                                    platform::CanvasScaleMode::ConstantPixelSize,
                                                    0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each pass builds its own engine, so the second does not inherit the first one's start-up step.
// Both passes begin with a match of 0 on the tall screen.
TEST(CanvasFlipEveryFrame, OnlyAdjustEveryFrameFollowsALaterChangeOfTheScreen) {
  for (const bool everyFrame : {false, true}) {
    Engine engine;
    GameObject& canvas = engine.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<platform::CanvasScaler>();
    engine.SetScreenSize({1080, 2340});
    canvas.AddComponent<CanvasScalerFlipper>().adjustEveryFrame = everyFrame;
    engine.RunFrame();
    EXPECT_EQ(scaler.matchWidthOrHeight, 0);
    // This wider screen calls for a match of 1. With the flag off, the 0 chosen at start-up has to
    // survive the second frame.
    engine.SetScreenSize({1536, 2048});
    engine.RunFrame();
    EXPECT_EQ(scaler.matchWidthOrHeight, everyFrame ? 1 : 0) << "adjustEveryFrame " << everyFrame;
  }
}

TEST(CanvasFlipEveryFrame, WithoutAScalerItSaysWhatIsMissing) {
  Engine engine;
  // Created before the component, so the error is caught whether it is logged on adding or during
  // the first frame.
  platform::LogCapture log;
  engine.CreateObject("Overlay").AddComponent<CanvasScalerFlipper>();
  engine.RunFrame();
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "missing component \"CanvasScaler\" on \"Overlay\""));
}

// ---------------------------------------------------------------- LumoSetSpritesAlpha

TEST(LumoSpritesAlpha, SetsTheSpritesOfItsObjectAndActiveChildrenOnceAtStartUp) {
  // Places one sprite on the object itself, one on an active child and one on an inactive child,
  // with a different sprite type on the icon, to show how far the start-up step reaches.
  Engine engine;
  GameObject& screen = engine.CreateObject("Screen");
  auto& own = screen.AddComponent<platform::LumoTextureSprite>();
  const auto child = [&](const std::string& name) -> GameObject& {
    GameObject& go = engine.CreateObject(name);
    go.transform().SetParent(&screen.transform(), false);
    return go;
  };
  auto& atlas = child("Icon").AddComponent<platform::LumoAtlasSprite>();
  GameObject& hidden = child("Hidden");
  auto& hiddenSprite = hidden.AddComponent<platform::LumoTextureSprite>();
  hidden.SetActive(false);
  // The value is assigned after the component is added and still applies, because the sprites are
  // not set before the first frame.
  screen.AddComponent<LumoSetSpritesAlpha>().target = 0.25f;

  engine.RunFrame();
  EXPECT_FLOAT_EQ(own.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(atlas.alpha(), 0.25f);
  EXPECT_FLOAT_EQ(hiddenSprite.alpha(), 1.0f);  // inactive at start-up: left as it was

  // Three ways to notice a second pass: a sprite added later, one whose object is switched on
  // later, and one whose alpha is changed by hand. Three more frames must leave them at 1, 1 and
  // 0.75.
  auto& later = child("Later").AddComponent<platform::LumoTextureSprite>();
  hidden.SetActive(true);
  own.SetAlpha(0.75f);
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(later.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(hiddenSprite.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(own.alpha(), 0.75f);
}

// ---------------------------------------------------------------- HierarchyHighlighter

TEST(HierarchyHighlighterSettings, TheConstantsAndTheThreeConstructors) {
  EXPECT_EQ(HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR, glm::vec4(0.76f, 0.76f, 0.76f, 1));
  EXPECT_EQ(HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE,
            glm::vec4(0.306f, 0.396f, 0.612f, 1));
  EXPECT_EQ(HierarchyHighlighter::DEFAULT_TEXT_COLOR, glm::vec4(0, 0, 0, 1));

  // The inactive settings are filled in even though Custom_Inactive_Colors is off. The inactive
  // text shares the active default, whereas the inactive background has its own constant.
  const HierarchyHighlighter plain;
  EXPECT_TRUE(plain.HighlightChildren);
  EXPECT_EQ(plain.Text_Color, HierarchyHighlighter::DEFAULT_TEXT_COLOR);
  EXPECT_EQ(plain.TextStyle, FontStyle::NORMAL);
  EXPECT_EQ(plain.Background_Color, HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR);
  EXPECT_FALSE(plain.Custom_Inactive_Colors);
  EXPECT_EQ(plain.Text_Color_Inactive, HierarchyHighlighter::DEFAULT_TEXT_COLOR);
  EXPECT_EQ(plain.TextStyle_Inactive, FontStyle::NORMAL);
  EXPECT_EQ(plain.Background_Color_Inactive,
            HierarchyHighlighter::DEFAULT_BACKGROUND_COLOR_INACTIVE);

  const glm::vec4 red{1, 0, 0, 1};
  const glm::vec4 white{1, 1, 1, 1};
  // The single colour goes to the background; text colour and style keep their defaults.
  const HierarchyHighlighter background(red);
  EXPECT_EQ(background.Background_Color, red);
  EXPECT_EQ(background.Text_Color, HierarchyHighlighter::DEFAULT_TEXT_COLOR);
  EXPECT_EQ(background.TextStyle, FontStyle::NORMAL);

  // Background comes before text. Both are glm::vec4, so swapped arguments would still compile;
  // two different colours make a mix-up show here.
  const HierarchyHighlighter full(red, white, FontStyle::BOLD_AND_ITALIC);
  EXPECT_EQ(full.Background_Color, red);
  EXPECT_EQ(full.Text_Color, white);
  EXPECT_EQ(full.TextStyle, FontStyle::BOLD_AND_ITALIC);
  EXPECT_EQ(full.Text_Color_Inactive, HierarchyHighlighter::DEFAULT_TEXT_COLOR);  // untouched
  EXPECT_EQ(HierarchyHighlighter(red, white).TextStyle, FontStyle::NORMAL);
}

}  // namespace
