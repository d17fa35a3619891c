#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/EngineService.h"
#include "platform/input/Pointer.h"
#include "platform/window/DesktopInput.h"
#include "platform/window/FrameCopy.h"
#include "platform/window/Image.h"
#include "platform/window/WindowOptions.h"

struct SDL_Window;

namespace platform {

// The desktop window and its OpenGL 3.3 core context, as a service of the frame loop.
//
// At the input step it reads SDL's events once per frame: the primary pointer goes to the
// engine's PointerInput through an input source the window installs (unless a script or
// the autopilot is the source), the keys' and the gamepad's steering to SteeringAxis, focus
// changes and Escape to AppEvents, the keys and wheel tools read to KeyEvents; closing the
// window asks the engine to quit; F11 and Alt+Enter toggle fullscreen. The drawable size is
// the engine's screen size.
//
// At the render step it sets the viewport and clears the frame before the renderers draw
// (they are added after the window); at the present step it swaps the buffers, the only
// swap of a frame, which comes after every service's render step.
class Window : public EngineService {
 public:
  // Opens the window, makes its context current on this thread and adds the window to
  // `engine`, followed by the pointer, the steering axis, the application events and the key
  // events when the engine has none yet. Throws std::runtime_error saying what failed (no display,
  // no GL 3.3 core context) and std::logic_error when the engine has a window already.
  static Window& Open(Engine& engine, WindowOptions options = {});
  // The engine's window; null in headless runs.
  static Window* Find(Engine& engine);

  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The frame's size in pixels (larger than the window's on a high-density display).
  glm::ivec2 drawableSize() const { return drawableSize_; }
  // The window's size in screen coordinates.
  glm::ivec2 windowSize() const;
  // Asks for `wanted` (a size the player chose earlier): scaled down to fit the display's
  // usable area with the window manager's frame, keeping its shape, and centred there.
  void Fit(glm::ivec2 wanted);
  // Whether the player has resized the window since it was last fitted.
  bool resizedByPlayer() const { return !fullscreen() && windowSize() != fittedSize_; }
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;
  bool vsync() const { return vsync_; }
  // Wall-clock milliseconds of the last frame's render step: every service's drawing,
  // from the window's clear to just before the swap.
  double renderMs() const { return renderMs_; }

  // The last frame drawn: the back buffer while a frame is being drawn (during the render
  // and present steps), afterwards the copy kept when it was presented. Empty before the
  // first frame is drawn.
  Image ReadFrame() const;
  // Writes ReadFrame() as a PNG (through a temporary file); false, with the reason logged,
  // when there is no frame yet or the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);

  // Reads and applies the frame's events; runs once per frame, whichever of the window and
  // its pointer source asks first. Tests call it to see the events they pushed.
  void PumpEvents(Engine& engine);

  void OnInput(Engine& engine) override;
  void OnRender(Engine& engine) override;
  void OnPresent(Engine& engine) override;

 private:
  class PointerSource;

  Window(SDL_Window* window, void* context, const WindowOptions& options);
  void UpdateSizes(Engine& engine);
  void ApplyPointer(PointerState& pointer);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool vsync_ = true;
  glm::ivec2 fittedSize_{0};  // the size the window was last given
  glm::ivec2 drawableSize_{0};
  DesktopInput input_;
  std::vector<PointerChange> pointerChanges_;
  std::vector<PointerChange> heldBackPointer_;  // a quick click's release, for the next frame
  uint64_t pumpedFrame_ = UINT64_MAX;
  bool drawing_ = false;
  double renderStart_ = 0;
  double renderMs_ = 0;
  FrameCopy lastFrame_;
  // The pointer source reaches the window through this; it expires with the window, so a
  // source that outlives it does nothing.
  std::shared_ptr<Window*> self_;
};

}  // namespace platform
