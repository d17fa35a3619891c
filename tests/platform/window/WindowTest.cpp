/*
 * Drives a hidden SDL window and its engine from the outside. The input tests push made-up SDL
 * events onto the queue, run a frame and look at what reached the pointer, the app events, the
 * steering axis or the screen size. The drawing tests add a service that paints a known picture
 * and then compare pixels read from the window or from a saved PNG. An engine must exist before
 * the window is opened on it, and queued events show their effect only once a frame has run.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/AppEvents.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SteeringAxis.h"
#include "support/Display.h"
#include "support/ReadPng.h"
#include "support/TempDir.h"

using platform::AppEvent;
using platform::AppEvents;
using platform::Engine;
using platform::PointerInput;
using platform::Window;

namespace {

// Draws a known picture: the bottom-left quarter red, the top row of pixels blue, the rest
// as the window cleared it (black).
class TestPicture : public platform::EngineService {
 public:
  void OnRender(Engine& engine) override {
    const glm::ivec2 size = engine.screenSize();
    // With the scissor test on, glClear fills only the scissor rectangle, which makes it a simple
    // way to paint exact blocks of pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, size.x / 2, size.y / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom, so the top row of a 960 pixel high window is 959.
    glScissor(0, size.y - 1, size.x, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is context state and outlives this call; left on, it would confine later
    // clears to the top row.
    glDisable(GL_SCISSOR_TEST);
    // Reads the frame while it is still being drawn, before the swap. It needs a window already
    // opened on this engine.
    if (during) *during = Window::Find(engine)->ReadFrame();
  }
  // Null means no reading. The target belongs to the test, because the service itself is moved
  // into the engine, and it must outlive the frames that are run.
  std::optional<platform::Image>* during = nullptr;
};

// A hidden window on the display. The engine draws (it is not headless) but keeps the
// deterministic clock where a test needs frame lengths.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { PELOTON_SKIP_WITHOUT_DISPLAY(); }
  // Builds the engine and then its window. With headless set the window still exists and takes
  // events, but the engine draws nothing. Vsync is off so that frames do not wait for the display.
  Window& Open(bool headless = false) {
    platform::EngineOptions options;
    options.headless = headless;
    engine.emplace(options);
    platform::WindowOptions window;
    window.hidden = true;
    window.vsync = false;
    return Window::Open(*engine, window);
  }
  // SDL copies the event into its queue, so passing the address of the parameter is enough. A
  // failed assertion here leaves only this helper, and the test body carries on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Takes SDL's coordinates, with y counted down from the top. SDL_Event is a union, so only the
  // member that belongs to the type is filled: motion for a move, button for a press or release.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // Only the scancode is set; the key symbol and the repeat flag stay zero, so the event is a
  // first press of a physical key.
  static SDL_Event Key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    return e;
  }
  // SDL wraps window changes in one event type and keeps the actual kind in window.event.
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  // Empty until a test calls Open or emplaces an engine, so each test chooses its own options.
  std::optional<Engine> engine;
};

TEST_F(WindowTest, OpensPhoneShapedAndIsTheEnginesScreen) {
  Window& window = Open();
  EXPECT_EQ(Window::Find(*engine), &window);
  EXPECT_EQ(window.drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(engine->screenSize(), glm::ivec2(540, 960));
  EXPECT_NE(PointerInput::Of(*engine).source(), nullptr);
  EXPECT_FALSE(window.fullscreen());
  // Epoxy reports ten times the major version plus the minor, so 33 stands for GL 3.3.
  EXPECT_GE(epoxy_gl_version(), 33);
  EXPECT_THROW(Window::Open(*engine), std::logic_error);
}

TEST_F(WindowTest, AMousePressReachesThePointerInTheFrameItHappens) {
  Open(true);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  engine->RunFrame();
  const platform::PointerState& pointer = PointerInput::Of(*engine).state();
  EXPECT_TRUE(pointer.held);
  EXPECT_TRUE(pointer.pressedThisFrame);
  // The pointer counts y up from the bottom: SDL's row 60 of 960 becomes 959 - 60 = 899.
  EXPECT_EQ(pointer.position, glm::vec2(100, 959 - 60));
  EXPECT_EQ(pointer.screenSize, glm::ivec2(540, 960));

  Push(Mouse(SDL_MOUSEMOTION, 300, 60));
  engine->RunFrame();
  EXPECT_TRUE(pointer.held);
  EXPECT_FALSE(pointer.pressedThisFrame);
  EXPECT_EQ(pointer.position.x, 300);

  // A release ends a press of an earlier frame at once; a click quicker than one frame is a
  // press in this frame and its release in the next, so the game sees the tap.
  Push(Mouse(SDL_MOUSEBUTTONUP, 300, 60));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Push(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
  // Three events meet in one frame. The first release ends the old press and sets
  // releasedThisFrame, the new press sets held and pressedThisFrame, and the second release is
  // kept back for the next frame. Row 10 from the top becomes 949.
  engine->RunFrame();
  EXPECT_TRUE(pointer.held);
  EXPECT_TRUE(pointer.pressedThisFrame);
  EXPECT_TRUE(pointer.releasedThisFrame);
  EXPECT_EQ(pointer.position, glm::vec2(10, 949));
  engine->RunFrame();
  EXPECT_FALSE(pointer.held);
  EXPECT_FALSE(pointer.pressedThisFrame);
  EXPECT_TRUE(pointer.releasedThisFrame);
  engine->RunFrame();
  EXPECT_FALSE(pointer.releasedThisFrame);
}

TEST_F(WindowTest, APointerPolledBeforeTheWindowStillSeesTheFramesEvents) {
  // Open is not used here because the pointer has to be created between the engine and the window.
  engine.emplace(platform::EngineOptions{});
  PointerInput::Of(*engine);  // the pointer comes first in the frame
  platform::WindowOptions options;
  options.hidden = true;
  Window::Open(*engine, options);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  engine->RunFrame();
  EXPECT_TRUE(PointerInput::Of(*engine).state().pressedThisFrame);
}

TEST_F(WindowTest, AnotherPointerSourceKeepsThePointerButTheWindowSetsTheScreenSize) {
  engine.emplace(platform::EngineOptions{});
  // The script has no keys, so it never presses; a held pointer could only come from the mouse
  // event.
  PointerInput::Of(*engine).SetSource(std::make_unique<platform::ScriptedInput>(
      std::vector<platform::ScriptedInput::Key>{}, glm::ivec2(540, 960)));
  platform::WindowOptions options;
  options.hidden = true;
  Window::Open(*engine, options);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  engine->RunFrame();
  EXPECT_FALSE(PointerInput::Of(*engine).state().held);
  EXPECT_EQ(engine->screenSize(), glm::ivec2(540, 960));
}

TEST_F(WindowTest, EscapeAndFocusChangesAreAppEventsOfTheSameFrame) {
  Open(true);
  AppEvents& events = AppEvents::Of(*engine);
  Push(Key(SDL_SCANCODE_ESCAPE, true));
  Push(Key(SDL_SCANCODE_ESCAPE, false));
  engine->RunFrame();
  // The whole list is compared, which shows that letting the key go adds no event of its own.
  EXPECT_EQ(events.thisFrame(), std::vector<AppEvent>{AppEvent::EscapePressed});
  engine->RunFrame();
  EXPECT_TRUE(events.thisFrame().empty());

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  engine->RunFrame();
  EXPECT_TRUE(events.HappenedThisFrame(AppEvent::FocusLost));
  EXPECT_FALSE(events.focused());
}

TEST_F(WindowTest, HeldSteeringKeysMoveTheSteeringAxisFrameByFrame) {
  Open(true);  // the deterministic clock: a sixtieth of a second a frame
  Push(Key(SDL_SCANCODE_LEFT, true));
  engine->RunFrame();
  EXPECT_NEAR(platform::SteeringAxis::Of(*engine).value(), -8.0f / 60, 1e-5f);
  // No further event is pushed, so the key counts as held. Eleven frames at 8/60 each would give
  // -1.47; the value stops at exactly -1, which allows an exact comparison.
  engine->RunFrames(10);
  EXPECT_EQ(platform::SteeringAxis::Of(*engine).value(), -1);
}

TEST_F(WindowTest, ClosingTheWindowAsksTheEngineToQuit) {
  Open(true);
  platform::LogCapture log;
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  engine->RunFrame();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "window closed: quitting"));
}

TEST_F(WindowTest, AResizedWindowIsTheNewScreenSize) {
  Window& window = Open(true);
  // Opening the window made its GL context current, so SDL can hand back the window that the
  // fixture does not expose.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
  engine->RunFrame();
  EXPECT_EQ(window.drawableSize(), glm::ivec2(400, 300));
  EXPECT_EQ(engine->screenSize(), glm::ivec2(400, 300));
  EXPECT_EQ(PointerInput::Of(*engine).state().screenSize, glm::ivec2(400, 300));
}

TEST_F(WindowTest, FullscreenTogglesBySetFullscreenAndByF11) {
  Window& window = Open(true);
  window.SetFullscreen(true);
  EXPECT_TRUE(window.fullscreen());
  window.SetFullscreen(false);
  EXPECT_FALSE(window.fullscreen());
  Push(Key(SDL_SCANCODE_F11, true));
  engine->RunFrame();
  EXPECT_TRUE(window.fullscreen());
  // The fullscreen size depends on the display, so the two sizes are compared with each other and
  // not with fixed numbers.
  EXPECT_EQ(engine->screenSize(), window.drawableSize());
  Push(Key(SDL_SCANCODE_F11, false));
  Push(Key(SDL_SCANCODE_F11, true));
  engine->RunFrame();
  EXPECT_FALSE(window.fullscreen());
}

TEST_F(WindowTest, TheFrameReadsTheSameWhileDrawnAndAfterItsSwap) {
  Window& window = Open();
  std::optional<platform::Image> during;
  auto picture = std::make_unique<TestPicture>();
  // Set before the move below, after which this pointer is null.
  picture->during = &during;
  engine->AddService(std::move(picture));
  engine->RunFrame();

  ASSERT_TRUE(during.has_value());
  // GL leaves the back buffer undefined after a swap, so a match with the earlier reading is worth
  // checking.
  const platform::Image after = window.ReadFrame();
  const platform::Image& drawn = *during;
  for (const platform::Image* image : {&drawn, &after}) {
    ASSERT_EQ(image->size, glm::ivec2(540, 960));
    EXPECT_EQ(image->At(10, 10), glm::u8vec4(255, 0, 0, 255));
    // Half of 540 x 960 is 270 x 480, so red ends at column 269 and row 479, and the next pixel
    // diagonally is black. Rows 959 and 958 test the edge of the blue line in the same way.
    EXPECT_EQ(image->At(269, 479), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image->At(270, 480), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(image->At(400, 959), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(image->At(400, 958), glm::u8vec4(0, 0, 0, 255));
  }
}

TEST_F(WindowTest, AScreenshotIsThePngOfTheLastFrame) {
  Window& window = Open();
  engine->AddService(std::make_unique<TestPicture>());
  TempDir dir;
  platform::LogCapture log;
  EXPECT_FALSE(window.SaveScreenshot(dir.path / "early.png"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no frame has been drawn yet"));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "early.png"));

  engine->RunFrames(2);
  const auto path = dir.path / "shot.png";
  ASSERT_TRUE(window.SaveScreenshot(path));
  const platform::Image shot = testsupport::ReadPng(path);
  ASSERT_EQ(shot.size, glm::ivec2(540, 960));
  EXPECT_EQ(shot.At(10, 10), glm::u8vec4(255, 0, 0, 255));  // the bottom-left quarter
  EXPECT_EQ(shot.At(400, 959), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(shot.At(400, 500), glm::u8vec4(0, 0, 0, 255));

  // WritePng throws for a missing folder; SaveScreenshot turns that into a false result and a log
  // line with the path.
  EXPECT_FALSE(window.SaveScreenshot(dir.path / "missing" / "shot.png"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "missing/shot.png"));
}

TEST_F(WindowTest, AHeadlessEngineNeverDrawsSoThereIsNoScreenshot) {
  Window& window = Open(true);
  // Frames have run, but none was drawn, so the screenshot is refused just as before the first
  // frame.
  engine->RunFrames(3);
  TempDir dir;
  platform::LogCapture log;
  EXPECT_FALSE(window.SaveScreenshot(dir.path / "shot.png"));
}

}  // namespace
