#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// Gives the window the icon in a PNG file; an unreadable file is said in a warning and the
// window keeps the system's icon.
void SetIcon(SDL_Window* window, const std::string& pngFile);

}  // namespace platform
