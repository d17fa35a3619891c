#pragma once

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/window/GlDriver.h"

// A hidden SDL window with an OpenGL 3.3 core context, made once for the whole test run and
// kept current on the main thread. Tests that draw start with PELOTON_REQUIRE_GL(), which
// skips them (with the reason) where there is no display: CI without a display runs the
// suite under xvfb-run instead.
namespace peloton::testing {

class GlTestContext {
 public:
  // The shared context, or null with `reason` set when none can be made here. It lives
  // until the process ends: shutting SDL's video down would unload the GL driver before the
  // leak checker runs, leaving the driver's own start-up allocations without a name to be
  // told apart by.
  static GlTestContext* Get(std::string* reason) {
    static std::string failure;
    static GlTestContext* context = [] {
      const char* display = std::getenv("DISPLAY");
      if (!display || !*display) {
        failure = "no DISPLAY: GL tests need an X display (run under xvfb-run)";
        return static_cast<GlTestContext*>(nullptr);
      }
      auto* made = new GlTestContext();
      if (!made->context_) {
        failure = made->error_;
        return static_cast<GlTestContext*>(nullptr);
      }
      return made;
    }();
    if (!context && reason) *reason = failure;
    if (context) SDL_GL_MakeCurrent(context->window_, context->context_);
    return context;
  }

  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  SDL_Window* window() const { return window_; }

 private:
  GlTestContext() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("SDL video does not start: ") + SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("peloton tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      error_ = std::string("no GL window: ") + SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) error_ = std::string("no GL 3.3 core context: ") + SDL_GetError();
    // Left loaded at exit, as the game's window leaves it: unloading strands the driver's
    // process-wide state, which the leak checker would report.
    if (context_) platform::KeepGlDriverLoaded();
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string error_;
};

}  // namespace peloton::testing

// Skips the running test unless a GL context is current.
#define PELOTON_REQUIRE_GL()                                         \
  do {                                                               \
    std::string peloton_gl_reason;                                   \
    if (!::peloton::testing::GlTestContext::Get(&peloton_gl_reason)) \
      GTEST_SKIP() << peloton_gl_reason;                             \
  } while (false)
