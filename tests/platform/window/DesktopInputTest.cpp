/*
 * Checks how DesktopInput turns SDL events into a per-frame DesktopFrame and a steering value. A
 * test builds events with the fixture's helpers, queues them with Push and calls Deliver, which
 * drains SDL's queue into the shared input object and takes the frame. What a frame reports, such
 * as a quit or the wheel, is gone from the next one, while held keys, the held pointer and the
 * steering ramp live on in the input object between deliveries. The gamepad tests extend the
 * fixture with a virtual device, whose state must be updated in SDL before its events can be
 * delivered.
 */
#include "platform/window/DesktopInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

using platform::AppEvent;
using platform::DesktopFrame;
using platform::DesktopInput;
using platform::PointerChange;

namespace {

// Pointer positions are checked on the pixels 0 .. 539 by 0 .. 959, hence the many kW - 1 and kH -
// 1 below.
constexpr int kW = 540;
constexpr int kH = 960;

// Desktop events as SDL delivers them: each test pushes synthetic events into SDL's queue
// and reads them back as the window does. Only SDL's event (and gamepad) subsystems start,
// no video, so no display is needed.
class DesktopEvents : public ::testing::Test {
 protected:
  DesktopEvents() {
    // A constructor cannot use ASSERT, so the result is kept for SetUp to check, and for the
    // destructor, which must balance only a start that succeeded.
    initialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // Window size and pixel size are the same here, so one mouse point is one pixel unless a test
    // sets other sizes.
    input.SetSizes({kW, kH}, {kW, kH});
  }
  ~DesktopEvents() override {
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  void SetUp() override { ASSERT_TRUE(initialised_) << SDL_GetError(); }

  // SDL copies the event into its queue and returns 1 when it was added, 0 when a filter dropped
  // it and a negative value on an error.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Handles everything queued before taking the frame, so all events pushed since the last call
  // land in one frame. A test that ignores the result throws away that frame's changes but keeps
  // the held state.
  DesktopFrame Deliver() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) input.Handle(event);
    return input.TakeFrame();
  }

  // SDL_Event is a union, so only the member that belongs to the type is filled; a motion event
  // ignores the button argument. A which of SDL_TOUCH_MOUSEID marks SDL's mouse copy of a touch.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0,
                         Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // Finger positions are fractions of the window from 0 to 1 with y pointing down, not points as
  // for the mouse.
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1,
                          SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Only the scancode is set, not the key symbol, so the tests identify keys by their physical
  // position. A nonzero repeat marks the key-down events that SDL sends while a key stays held.
  static SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE,
                       Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  DesktopInput input;

 private:
  bool initialised_ = false;
};

// The position is compared exactly, without a tolerance, so expected values are best written as
// the same kind of product that the input computes, such as 0.5f * (kW - 1).
MATCHER_P2(ChangeIs, held, position, "") {
  return arg.held == held && arg.position == glm::vec2(position);
}

TEST_F(DesktopEvents, AMouseDragIsPressMovesAndReleaseWithTheOriginAtTheBottomLeft) {
  // SDL counts y from the top, the frame from the bottom: y becomes kH - 1 - y, so 0 gives 959, 10
  // gives 949 and 959 gives 0.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 0));
  Push(Mouse(SDL_MOUSEMOTION, 150, 10));
  Push(Mouse(SDL_MOUSEMOTION, 200, kH - 1));
  Push(Mouse(SDL_MOUSEBUTTONUP, 210, kH - 1));
  const DesktopFrame frame = Deliver();
  ASSERT_EQ(frame.pointer.size(), 4u);
  EXPECT_THAT(frame.pointer[0], ChangeIs(true, glm::vec2(100, kH - 1)));
  EXPECT_THAT(frame.pointer[1], ChangeIs(true, glm::vec2(150, kH - 11)));
  EXPECT_THAT(frame.pointer[2], ChangeIs(true, glm::vec2(200, 0)));
  EXPECT_THAT(frame.pointer[3], ChangeIs(false, glm::vec2(210, 0)));
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(DesktopEvents, OnAHighDensityDisplayMousePointsBecomePixels) {
  input.SetSizes({kW, kH}, {2 * kW, 2 * kH});
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 0));
  const DesktopFrame frame = Deliver();
  ASSERT_EQ(frame.pointer.size(), 1u);
  // The flip has to come after the scaling: y = 0 gives 2 * 960 - 1 = 1919, the top pixel row,
  // whereas flipping first would give 2 * 959 = 1918.
  EXPECT_THAT(frame.pointer[0], ChangeIs(true, glm::vec2(200, 2 * kH - 1)));
}

TEST_F(DesktopEvents, MovingWithoutAPressAndOtherButtonsAreNoPointerChange) {
  Push(Mouse(SDL_MOUSEMOTION, 150, 10));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 0, 0, SDL_BUTTON_RIGHT));
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 0, 0, SDL_BUTTON_RIGHT));
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 0));  // a release of a press that began elsewhere
  EXPECT_TRUE(Deliver().pointer.empty());
}

// SDL reports a touch a second time as a mouse event from its touch "mouse": a finger must
// count once.
TEST_F(DesktopEvents, ATouchIsCountedOnceThoughSdlAlsoReportsItAsAMouse) {
  // Six events must give three changes. The fractions span the first to the last pixel, so 0.5
  // gives x = 269.5 and y = 0.25 from the top gives 0.75 * 959 = 719.25 from the bottom.
  Push(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  Push(Finger(SDL_FINGERMOTION, 0.75f, 0.25f));
  Push(Mouse(SDL_MOUSEMOTION, 405, 240, SDL_TOUCH_MOUSEID));
  Push(Finger(SDL_FINGERUP, 1.0f, 0.0f));
  Push(Mouse(SDL_MOUSEBUTTONUP, 539, 0, SDL_TOUCH_MOUSEID));
  const DesktopFrame frame = Deliver();
  ASSERT_EQ(frame.pointer.size(), 3u);
  EXPECT_THAT(frame.pointer[0], ChangeIs(true, glm::vec2(0.5f * (kW - 1), 0.75f * (kH - 1))));
  EXPECT_THAT(frame.pointer[1], ChangeIs(true, glm::vec2(0.75f * (kW - 1), 0.75f * (kH - 1))));
  EXPECT_THAT(frame.pointer[2], ChangeIs(false, glm::vec2(kW - 1, kH - 1)));
}

TEST_F(DesktopEvents, MouseCopiesOfTouchesAloneNeverPress) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  Push(Mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID));
  Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID));  // a mouse as a touch
  EXPECT_TRUE(Deliver().pointer.empty());
}

// The primary pointer is whichever pressed first; others are ignored until it lets go.
TEST_F(DesktopEvents, OnlyThePrimaryPointerCounts) {
  // Finger 1 holds the pointer until its release, which reports its own position, 0.3, though no
  // motion led there. Finger 2 counts only once it presses again after that, so eight events leave
  // three changes.
  Push(Finger(SDL_FINGERDOWN, 0.2f, 0.5f, 1));
  Push(Finger(SDL_FINGERDOWN, 0.8f, 0.5f, 2));
  Push(Finger(SDL_FINGERMOTION, 0.9f, 0.5f, 2));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Push(Finger(SDL_FINGERUP, 0.9f, 0.5f, 2));
  Push(Finger(SDL_FINGERUP, 0.3f, 0.5f, 1));
  Push(Mouse(SDL_MOUSEBUTTONUP, 10, 10));  // its press was ignored, so is its release
  Push(Finger(SDL_FINGERDOWN, 0.8f, 0.5f, 2));
  const DesktopFrame frame = Deliver();
  ASSERT_EQ(frame.pointer.size(), 3u);
  EXPECT_THAT(frame.pointer[0], ChangeIs(true, glm::vec2(0.2f * (kW - 1), 0.5f * (kH - 1))));
  EXPECT_THAT(frame.pointer[1], ChangeIs(false, glm::vec2(0.3f * (kW - 1), 0.5f * (kH - 1))));
  EXPECT_THAT(frame.pointer[2], ChangeIs(true, glm::vec2(0.8f * (kW - 1), 0.5f * (kH - 1))));
}

TEST_F(DesktopEvents, LosingTheFocusReleasesThePointerAndTheKeys) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
  // Takes the press out of the way, so that the next frame can hold only the release caused by the
  // lost focus.
  Deliver();
  EXPECT_GT(input.Steering(0.05f), 0);

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // window managers repeat themselves
  DesktopFrame frame = Deliver();
  ASSERT_EQ(frame.pointer.size(), 1u);
  // SDL's focus event has no pointer position, so the release is reported at the last known one:
  // 960 - 1 - 100 = 859. The second focus loss adds neither a release nor an event.
  EXPECT_THAT(frame.pointer[0], ChangeIs(false, glm::vec2(100, kH - 101)));
  EXPECT_EQ(frame.appEvents, std::vector<AppEvent>{AppEvent::FocusLost});
  // The first 0.05 s step brought the steering to 0.4; had the key still counted as held, this one
  // would have raised it to 0.8.
  EXPECT_EQ(input.Steering(0.05f), 0);
  EXPECT_FALSE(input.focused());

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  frame = Deliver();
  EXPECT_EQ(frame.appEvents, std::vector<AppEvent>{AppEvent::FocusGained});
  EXPECT_TRUE(input.focused());
}

TEST_F(DesktopEvents, ClosingTheWindowOrTheProcessBeingStoppedAsksToQuit) {
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(Deliver().quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(Deliver().quit);
  // The request to quit is reported in one frame only, so the caller must act on the frame that
  // carries it.
  EXPECT_FALSE(Deliver().quit);
}

TEST_F(DesktopEvents, AResizeIsReported) {
  Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_TRUE(Deliver().sizeChanged);
  EXPECT_FALSE(Deliver().sizeChanged);
}

// One key press and what it should cause: escape expects a single EscapePressed event, fullscreen
// the toggle flag.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  Uint16 mod;
  Uint8 repeat;
  bool escape;
  bool fullscreen;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type; otherwise failures show the raw bytes of the case.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class DesktopKeys : public DesktopEvents, public ::testing::WithParamInterface<KeyCase> {};

// The key is also released, so a release that acted a second time would show up. Repeats must do
// nothing here, or holding F11 would keep switching the mode.
TEST_P(DesktopKeys, EscapeAsksForThePauseMenuAndF11OrAltEnterTogglesFullscreen) {
  const KeyCase& c = GetParam();
  Push(Key(SDL_KEYDOWN, c.scancode, c.mod, c.repeat));
  Push(Key(SDL_KEYUP, c.scancode, c.mod));
  const DesktopFrame frame = Deliver();
  EXPECT_EQ(frame.appEvents,
            c.escape ? std::vector<AppEvent>{AppEvent::EscapePressed} : std::vector<AppEvent>{});
  EXPECT_EQ(frame.toggleFullscreen, c.fullscreen);
  EXPECT_TRUE(frame.pointer.empty());
}

// GoogleTest needs the generated names to be unique within a suite and made of letters, digits and
// underscores, so a new case's name has to follow that.
INSTANTIATE_TEST_SUITE_P(
    Keys, DesktopKeys,
    ::testing::Values(KeyCase{"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, 0, true, false},
                      KeyCase{"EscapeRepeat", SDL_SCANCODE_ESCAPE, KMOD_NONE, 1, false, false},
                      KeyCase{"PhoneBack", SDL_SCANCODE_AC_BACK, KMOD_NONE, 0, true, false},
                      KeyCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, 0, false, true},
                      KeyCase{"F11Repeat", SDL_SCANCODE_F11, KMOD_NONE, 1, false, false},
                      KeyCase{"AltEnter", SDL_SCANCODE_RETURN, KMOD_LALT, 0, false, true},
                      KeyCase{"RightAltKeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, false,
                              true},
                      KeyCase{"EnterAlone", SDL_SCANCODE_RETURN, KMOD_NONE, 0, false, false},
                      KeyCase{"SteeringKey", SDL_SCANCODE_LEFT, KMOD_NONE, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys list holds the expected presses, each with its repeat flag; an empty list means that
// nothing may be posted.
struct ToolKeyCase {
  const char* name;
  SDL_Scancode scancode;
  Uint16 mod;
  Uint8 repeat;
  std::vector<platform::KeyPress> keys;
};

void PrintTo(const ToolKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class DesktopToolKeys : public DesktopEvents, public ::testing::WithParamInterface<ToolKeyCase> {};

// Unlike the pause and fullscreen requests, repeats are passed on here, flagged as such, and the
// release adds no entry.
TEST_P(DesktopToolKeys, ToolKeysArePostedWithTheirRepeatsAndNothingElseIs) {
  const ToolKeyCase& c = GetParam();
  Push(Key(SDL_KEYDOWN, c.scancode, c.mod, c.repeat));
  Push(Key(SDL_KEYUP, c.scancode, c.mod));
  EXPECT_EQ(Deliver().keys, c.keys);
}

using platform::Key;
// At namespace scope Key now names the enum, but inside the test bodies the fixture's own Key
// function hides it, which is why the gamepad test writes platform::Key in full.
INSTANTIATE_TEST_SUITE_P(
    Keys, DesktopToolKeys,
    ::testing::Values(
        ToolKeyCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, 0, {{Key::F1, false}}},
        ToolKeyCase{"F1Repeat", SDL_SCANCODE_F1, KMOD_NONE, 1, {{Key::F1, true}}},
        ToolKeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, 0, {{Key::Up, false}}},
        ToolKeyCase{"DownHeld", SDL_SCANCODE_DOWN, KMOD_NONE, 1, {{Key::Down, true}}},
        ToolKeyCase{"PageUp", SDL_SCANCODE_PAGEUP, KMOD_NONE, 0, {{Key::PageUp, false}}},
        ToolKeyCase{"PageDown", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0, {{Key::PageDown, false}}},
        ToolKeyCase{"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0, {{Key::Enter, false}}},
        ToolKeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0, {{Key::Enter, false}}},
        ToolKeyCase{"AltEnterIsFullscreenOnly", SDL_SCANCODE_RETURN, KMOD_LALT, 0, {}},
        // The steering keys move the menus' focus too; Escape is also the menus' Back.
        ToolKeyCase{"SteeringKey", SDL_SCANCODE_LEFT, KMOD_NONE, 0, {{Key::Left, false}}},
        ToolKeyCase{"Space", SDL_SCANCODE_SPACE, KMOD_NONE, 0, {{Key::Space, false}}},
        ToolKeyCase{"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, 0, {{Key::Back, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopEvents, TheWheelAddsUpItsNotchesPositiveAwayFromTheUser) {
  const auto wheel = [](int y, Uint32 direction, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
  };
  Push(wheel(1, SDL_MOUSEWHEEL_NORMAL));
  Push(wheel(2, SDL_MOUSEWHEEL_NORMAL));
  Push(wheel(1, SDL_MOUSEWHEEL_FLIPPED));  // "natural" scrolling reports it the other way
  Push(wheel(5, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
  const DesktopFrame frame = Deliver();
  // 1 + 2 - 1 = 2: the flipped notch counts negative and the touch copy's 5 is left out.
  EXPECT_FLOAT_EQ(frame.wheel, 2.0f);
  EXPECT_TRUE(frame.pointer.empty());
  EXPECT_FLOAT_EQ(Deliver().wheel, 0.0f);
}

TEST_F(DesktopEvents, SteeringKeysRampToFullSteeringAndBack) {
  EXPECT_EQ(input.Steering(0.1f), 0);
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
  Deliver();
  // Steering moves the value towards its target by 8 per second and returns it: 0.0625 s gives
  // 0.5. It stops at 1, and a step of 0 reads the value without moving it.
  EXPECT_FLOAT_EQ(input.Steering(0.0625f), 0.5f);  // an eighth of a second to full
  EXPECT_FLOAT_EQ(input.Steering(0.0625f), 1.0f);
  EXPECT_FLOAT_EQ(input.Steering(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(input.Steering(0), 1.0f);

  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A));  // both ways at once: no steering
  Deliver();
  // Opposite keys make the target 0, and the value ramps there from 1 at the same rate instead of
  // jumping.
  EXPECT_FLOAT_EQ(input.Steering(0.0625f), 0.5f);
  EXPECT_FLOAT_EQ(input.Steering(0.0625f), 0.0f);

  Push(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
  Deliver();
  EXPECT_FLOAT_EQ(input.Steering(0.125f), -1.0f);
  Push(Key(SDL_KEYUP, SDL_SCANCODE_A));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
  Push(Key(SDL_KEYUP, SDL_SCANCODE_D));  // the arrow still holds
  Deliver();
  // From -1 to 1 is twice the usual way, so it takes 0.25 s. D and the right arrow are tracked
  // separately, or releasing D would have ended the steering.
  EXPECT_FLOAT_EQ(input.Steering(0.25f), 1.0f);
  Push(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
  Deliver();
  EXPECT_FLOAT_EQ(input.Steering(0.125f), 0.0f);
}

// A gamepad through SDL's virtual joystick: the same events a real one sends.
class DesktopGamepad : public DesktopEvents {
 protected:
  // An ASSERT can leave this half done, and TearDown still runs then, so each member records how
  // far the set-up got.
  void SetUp() override {
    DesktopEvents::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    gamepadInitialised_ = true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full set of controller axes and buttons, the SDL_CONTROLLER values can serve
    // directly as the virtual device's axis and button indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Deliver();  // the device-added event opens it as a gamepad
    ASSERT_EQ(input.gamepadCount(), 1u);
  }
  void TearDown() override {
    // The test's handle is closed before the device is detached. The delivery that follows lets
    // the input see the removal while the subsystem is still running.
    if (joystick_) SDL_JoystickClose(joystick_);
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    if (gamepadInitialised_) {
      Deliver();
      SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
  }
  // A virtual axis value takes effect only at the next joystick update, which is why the updates
  // come before the delivery. The frame is dropped, as the stick is checked through Steering
  // alone.
  void Stick(Sint16 x) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    Deliver();
  }
  // Each call replaces the frame member, so check it before the next button change.
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    frame = Deliver();
  }

  SDL_Joystick* joystick_ = nullptr;
  DesktopFrame frame;

 private:
  bool gamepadInitialised_ = false;
  int deviceIndex_ = -1;
};

TEST_F(DesktopGamepad, TheLeftStickSteersPastItsDeadZone) {
  Stick(32767);
  // The stick bypasses the ramp of the keys, which would reach only 0.08 in 0.01 s.
  EXPECT_FLOAT_EQ(input.Steering(0.01f), 1.0f);
  Stick(-32768);
  EXPECT_FLOAT_EQ(input.Steering(0.01f), -1.0f);
  Stick(3000);  // resting a little off centre
  EXPECT_EQ(input.Steering(0.01f), 0);
  Stick(static_cast<Sint16>(0.6f * 32767));
  // The result fits a dead zone of 0.2 with the rest stretched to the full range: (0.6 - 0.2) /
  // 0.8 = 0.5. The cast cuts 19660.2 to 19660, hence the tolerance. The 3000 above is about 0.09,
  // inside the zone.
  EXPECT_NEAR(input.Steering(0.01f), 0.5f, 1e-3f);
}

TEST_F(DesktopGamepad, TheDpadSteersLikeKeysAndStartAsksForThePauseMenu) {
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  // The d-pad ramps as the keys do, so full steering takes the whole 0.125 s.
  EXPECT_FLOAT_EQ(input.Steering(0.125f), -1.0f);
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_FLOAT_EQ(input.Steering(0.125f), 0.0f);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(frame.appEvents, std::vector<AppEvent>{AppEvent::EscapePressed});
}

// The menus' keys from the pad: the d-pad as the arrows, A as Enter, B as Back; a release
// posts nothing.
TEST_F(DesktopGamepad, TheDpadAAndBAreTheMenusKeys) {
  const std::pair<SDL_GameControllerButton, platform::Key> cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, platform::Key::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, platform::Key::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, platform::Key::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, platform::Key::Right},
      {SDL_CONTROLLER_BUTTON_A, platform::Key::Enter},
      {SDL_CONTROLLER_BUTTON_B, platform::Key::Back},
  };
  for (const auto& [button, key] : cases) {
    Button(button, true);
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as the start of another macro argument.
    EXPECT_EQ(frame.keys, (std::vector<platform::KeyPress>{{key, false}})) << int(button);
    Button(button, false);
    EXPECT_TRUE(frame.keys.empty()) << int(button);
  }
}

TEST_F(DesktopGamepad, AnUnpluggedGamepadNoLongerSteers) {
  Stick(32767);
  SDL_JoystickClose(joystick_);
  // Keeps TearDown from closing the handle a second time.
  joystick_ = nullptr;
  // The capture must exist before the delivery below, during which the disconnection is logged.
  platform::LogCapture log;
  // Detaching sends the device-removed event.
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
  Deliver();
  EXPECT_EQ(input.gamepadCount(), 0u);
  // The stick was never moved back to the centre by the test, so its last full deflection must not
  // outlive the gamepad.
  EXPECT_EQ(input.Steering(0.01f), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "gamepad disconnected"));
}

}  // namespace
