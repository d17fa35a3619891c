#pragma once

#include <SDL.h>

#include <cstdlib>

// A hidden window's GL 3.3 core context for the benchmarks that draw, made once and kept;
// null without a display (run them under xvfb-run).
inline SDL_GLContext BenchGlContext() {
  static SDL_GLContext context = []() -> SDL_GLContext {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return window ? SDL_GL_CreateContext(window) : nullptr;
  }();
  return context;
}
