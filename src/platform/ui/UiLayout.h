#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/input/ScreenRect.h"

namespace platform {

class Canvas;
class GameObject;

// The placement of one engine-UI element: its rectangle in the layout space its parent
// lays it out in (canvas units at the top) and the map from that space to screen pixels,
// which carries the scaling of the element and of everything above it.
struct UiFrame {
  glm::vec2 min{0};
  glm::vec2 max{0};
  glm::vec2 scale{1};
  glm::vec2 offset{0};

  glm::vec2 ToScreen(glm::vec2 p) const { return p * scale + offset; }
  ScreenRect screenRect() const { return ScreenRect::FromCorners(ToScreen(min), ToScreen(max)); }
};

// The whole screen in the canvas's units.
UiFrame CanvasFrame(const Canvas& canvas, glm::ivec2 screenSize);
// The frame of `child` inside its parent's frame: placed by its UiRect and transform; an
// object without a UiRect shares its parent's frame.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);

// The outermost canvas at or above `go`, or null.
Canvas* RootCanvasOf(const GameObject& go);
// Where `go` is on a screen of this size, in pixels (origin bottom left); none when it is
// under no canvas.
std::optional<ScreenRect> UiScreenRect(const GameObject& go, glm::ivec2 screenSize);
// The alpha `go` is drawn with before its own colour: the product of the enabled alpha
// groups on it and above it.
float UiEffectiveAlpha(const GameObject& go);

}  // namespace platform
