#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/AppEvents.h"
#include "platform/input/KeyEvents.h"
#include "platform/input/PointerInput.h"
#include "platform/input/SteeringAxis.h"
#include "platform/window/GlDriver.h"
#include "platform/window/PngFile.h"
#include "platform/window/WindowFit.h"
#include "platform/window/WindowIcon.h"

// Read by LeakSanitizer when the build has it (and ignored otherwise): SDL's desktop-bus
// connection (input methods, the screen saver) leaves a read buffer of libdbus behind, and
// Mesa's driver keeps allocations for the life of the process; no call of ours frees them.
// Weak, so a test program may name its own list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libLLVM\n"
         "leak:_dri.so\n"
         "leak:libgallium\n";
}

namespace platform {

// The pointer as the window's events move it. It reaches the window only while the window
// lives, and reads the frame's events itself when it is polled before the window's input
// step, so the pointer never lags a frame behind, whatever the services' order.
class Window::PointerSource : public InputSource {
 public:
  PointerSource(std::weak_ptr<Window*> window, Engine& engine)
      : window_(std::move(window)), engine_(engine) {}

  void Poll(PointerState& pointer, const Time&) override {
    const std::shared_ptr<Window*> window = window_.lock();
    if (!window) return;
    (*window)->PumpEvents(engine_);
    (*window)->ApplyPointer(pointer);
  }

 private:
  std::weak_ptr<Window*> window_;
  Engine& engine_;
};

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

std::string SdlError() {
  const char* error = SDL_GetError();
  return error && *error ? error : "unknown SDL error";
}

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Window& Window::Open(Engine& engine, WindowOptions options) {
  if (engine.FindService<Window>()) throw std::logic_error("the engine has a window already");

  // Mouse clicks are not to come back as touches; touches as mouse clicks are dropped by
  // the input reader.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error("cannot open the window: " + SdlError());
  const bool gamepads = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;

  auto fail = [&](const std::string& what) {
    const std::string error = what + ": " + SdlError();
    SDL_QuitSubSystem(gamepads ? kSubsystems : SDL_INIT_VIDEO);
    throw std::runtime_error(error);
  };

  SDL_GL_ResetAttributes();
#ifdef PELOTON_GLES
  // OpenGL ES 3.0: in a browser, WebGL2.
  constexpr int kMajor = 3, kMinor = 0, kProfile = SDL_GL_CONTEXT_PROFILE_ES;
  const char* const kContext = "cannot create an OpenGL ES 3.0 context";
#else
  constexpr int kMajor = 3, kMinor = 3, kProfile = SDL_GL_CONTEXT_PROFILE_CORE;
  const char* const kContext = "cannot create an OpenGL 3.3 core context";
#endif
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The first display's usable area (the screen less panels): a 960 pixel tall window would
  // hang off a 768 pixel laptop screen with its buttons out of reach.
  SDL_Rect usable{0, 0, options.width, options.height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, options.width, options.height};
  const glm::ivec2 wanted(options.width, options.height);
  const WindowPlace place = FitWindow(wanted, {usable.x, usable.y}, {usable.w, usable.h});
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), place.position.x, place.position.y,
                                        place.size.x, place.size.y, flags);
  if (!window) fail("cannot open the window");
  if (!options.iconFile.empty()) SetIcon(window, options.iconFile);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    fail(kContext);
  }
  if (epoxy_gl_version() < kMajor * 10 + kMinor) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_SetError("the driver offers OpenGL %d.%d", epoxy_gl_version() / 10,
                 epoxy_gl_version() % 10);
    fail(kContext);
  }

  KeepGlDriverLoaded();

  std::unique_ptr<Window> owned(new Window(window, context, options));
  Window& self = *owned;
  self.fittedSize_ = place.size;
  if (!options.hidden && !options.fullscreen) self.Fit(wanted);
  engine.AddService(std::move(owned));
  PointerInput& pointer = PointerInput::Of(engine);
  if (!pointer.source()) pointer.SetSource(std::make_unique<PointerSource>(self.self_, engine));
  SteeringAxis::Of(engine);
  AppEvents::Of(engine);
  KeyEvents::Of(engine);
  self.UpdateSizes(engine);

  Log::Info("window " + std::to_string(self.drawableSize_.x) + "x" +
            std::to_string(self.drawableSize_.y) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return self;
}

Window* Window::Find(Engine& engine) {
  return engine.FindService<Window>();
}

Window::Window(SDL_Window* window, void* context, const WindowOptions& options)
    : window_(window), context_(context), self_(std::make_shared<Window*>(this)) {
  // Adaptive sync first (a late frame tears instead of waiting a whole refresh), then
  // plain vsync; some drivers offer neither.
  if (options.vsync) {
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) Log::Warning("vsync is not available: " + SdlError());
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  }
}

Window::~Window() {
  self_.reset();
  SDL_GL_MakeCurrent(window_, context_);
  lastFrame_.Release();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_GAMECONTROLLER) ? kSubsystems : SDL_INIT_VIDEO);
  // The last one out shuts SDL down (its desktop-bus connection and hint tables live until
  // then); sound and vibration may still be using it.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::UpdateSizes(Engine& engine) {
  glm::ivec2 windowSize{0};
  SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
  SDL_GL_GetDrawableSize(window_, &drawableSize_.x, &drawableSize_.y);
  drawableSize_ = glm::max(drawableSize_, glm::ivec2(1));
  input_.SetSizes(windowSize, drawableSize_);
  PointerInput::Of(engine).state().screenSize = drawableSize_;
  engine.SetScreenSize(drawableSize_);
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == this->fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("cannot switch fullscreen " + std::string(fullscreen ? "on" : "off") + ": " +
                 SdlError());
}

void Window::Fit(glm::ivec2 wanted) {
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return;
  // The window manager's frame is known only once the window is up (a few events later).
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int i = 0; i < 20; ++i) {
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) break;
    if (top + left + bottom + right > 0) break;
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  const WindowPlace place =
      FitWindow(wanted, {usable.x, usable.y}, {usable.w, usable.h}, {left, top}, {right, bottom});
  SDL_SetWindowSize(window_, place.size.x, place.size.y);
  SDL_SetWindowPosition(window_, place.position.x, place.position.y);
  fittedSize_ = place.size;
}

glm::ivec2 Window::windowSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::PumpEvents(Engine& engine) {
  if (pumpedFrame_ == engine.time().frameCount) return;
  pumpedFrame_ = engine.time().frameCount;
  // Changes nobody took last frame (another source drives the pointer) are dropped; the
  // release of a quick click, held back by the pointer last frame, comes first.
  pointerChanges_ = std::move(heldBackPointer_);
  heldBackPointer_.clear();

  SDL_Event event;
  while (SDL_PollEvent(&event)) input_.Handle(event);
  DesktopFrame frame = input_.TakeFrame();

  if (frame.quit && !engine.quitRequested()) {
    Log::Info("window closed: quitting");
    engine.RequestQuit();
  }
  if (frame.toggleFullscreen) SetFullscreen(!fullscreen());
  UpdateSizes(engine);
  AppEvents& appEvents = AppEvents::Of(engine);
  for (AppEvent e : frame.appEvents) appEvents.Post(e);
  KeyEvents& keyEvents = KeyEvents::Of(engine);
  for (const KeyPress& press : frame.keys) keyEvents.Post(press.key, press.repeat);
  if (frame.wheel != 0) keyEvents.PostWheel(frame.wheel);
  pointerChanges_.insert(pointerChanges_.end(), frame.pointer.begin(), frame.pointer.end());
  SteeringAxis::Of(engine).Set(input_.Steering(engine.time().unscaledDeltaTime));
}

void Window::ApplyPointer(PointerState& pointer) {
  pointer.screenSize = drawableSize_;
  size_t applied = 0;
  for (; applied < pointerChanges_.size(); ++applied) {
    const PointerChange& change = pointerChanges_[applied];
    // A press lasts at least one frame: a click quicker than a frame would otherwise be a
    // press and a release in the same frame, which the game reads as no tap at all. Its
    // release (and what follows) waits for the next frame.
    if (!change.held && pointer.held && pointer.pressedThisFrame) break;
    if (change.held && !pointer.held) pointer.pressedThisFrame = true;
    if (!change.held && pointer.held) pointer.releasedThisFrame = true;
    pointer.held = change.held;
    pointer.position = change.position;
  }
  heldBackPointer_.assign(pointerChanges_.begin() + static_cast<std::ptrdiff_t>(applied),
                          pointerChanges_.end());
  pointerChanges_.clear();
}

void Window::OnInput(Engine& engine) {
  PumpEvents(engine);
}

void Window::OnRender(Engine&) {
  renderStart_ = Seconds();
  SDL_GL_MakeCurrent(window_, context_);
  drawing_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableSize_.x, drawableSize_.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  glClearStencil(0);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::OnPresent(Engine&) {
  if (!drawing_) return;
  renderMs_ = (Seconds() - renderStart_) * 1000;
  lastFrame_.CopyBackBuffer(drawableSize_);
  SDL_GL_SwapWindow(window_);
  drawing_ = false;
}

Image Window::ReadFrame() const {
  if (drawing_) return ReadBackBuffer(drawableSize_);
  return lastFrame_.Read();
}

bool Window::SaveScreenshot(const std::filesystem::path& path) {
  const Image image = ReadFrame();
  if (image.empty()) {
    Log::Error("cannot write \"" + path.string() + "\": no frame has been drawn yet");
    return false;
  }
  try {
    WritePng(path, image);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return false;
  }
  Log::Info("screenshot written: " + path.string());
  return true;
}

}  // namespace platform
