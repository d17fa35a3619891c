#include "platform/window/WindowIcon.h"

#include <SDL.h>

// A copy of stb_image of this file's own (static), so that it cannot clash with another
// module's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/core/Log.h"

namespace platform {

void SetIcon(SDL_Window* window, const std::string& pngFile) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(pngFile.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("window: cannot read the icon " + pngFile + ": " + stbi_failure_reason());
    return;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
}

}  // namespace platform
