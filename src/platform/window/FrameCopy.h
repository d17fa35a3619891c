#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/gl/Framebuffer.h"
#include "platform/window/Image.h"

namespace platform {

// The window's last presented frame, kept on the GPU: after a swap the back buffer's
// content is undefined, so a screenshot asked for between frames reads this copy. A blit
// per frame costs next to nothing next to drawing the frame.
class FrameCopy {
 public:
  FrameCopy() = default;
  FrameCopy(const FrameCopy&) = delete;
  FrameCopy& operator=(const FrameCopy&) = delete;

  // Copies the back buffer of the default framebuffer, `size` pixels, into the copy.
  void CopyBackBuffer(glm::ivec2 size);
  // The copy; empty when nothing has been copied.
  Image Read() const;
  bool empty() const { return !hasCopy_; }
  // Deletes the GL objects; the context that made them must be current.
  void Release();

 private:
  std::optional<gl::Framebuffer> copy_;
  bool hasCopy_ = false;
};

// The back buffer of the default framebuffer (the frame being drawn).
Image ReadBackBuffer(glm::ivec2 size);

}  // namespace platform
