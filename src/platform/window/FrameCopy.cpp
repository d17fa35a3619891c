/*
 * Pixels are read either straight from the back buffer or from a framebuffer that CopyBackBuffer
 * fills by blit, and come out as images with the top row first. Reading and copying both change
 * framebuffer bindings, so a scoped object saves them on entry and restores them on return.
 */
#include "platform/window/FrameCopy.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>

namespace platform {

namespace {

// Keeps the framebuffer bindings and the scissor test of whoever drew last.
class SavedFramebufferState {
 public:
  SavedFramebufferState() {
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
  }
  ~SavedFramebufferState() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    // Enabling is enough, as the code here only ever turns the scissor test off.
    if (scissor_) glEnable(GL_SCISSOR_TEST);
  }
  SavedFramebufferState(const SavedFramebufferState&) = delete;
  SavedFramebufferState& operator=(const SavedFramebufferState&) = delete;

 private:
  GLint read_ = 0;
  GLint draw_ = 0;
  GLboolean scissor_ = GL_FALSE;
};

// The framebuffer bound for reading, as an Image (rows top first).
Image ReadBound(glm::ivec2 size) {
  Image image;
  if (size.x <= 0 || size.y <= 0) return image;
  image.size = size;
  const std::vector<uint8_t> bottomFirst = gl::ReadBoundPixels({0, 0}, size);
  image.rgba.resize(bottomFirst.size());
  const size_t row = static_cast<size_t>(size.x) * 4;
  // Rows are copied in reverse: with a height of 3, output row 0 takes source row 2.
  for (int y = 0; y < size.y; ++y)
    std::memcpy(image.rgba.data() + y * row, bottomFirst.data() + (size.y - 1 - y) * row, row);
  return image;
}

}  // namespace

Image ReadBackBuffer(glm::ivec2 size) {
  SavedFramebufferState saved;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  return ReadBound(size);
}

void FrameCopy::CopyBackBuffer(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  SavedFramebufferState saved;
  // The framebuffer is reused from frame to frame and rebuilt only when the size changes.
  if (!copy_ || copy_->size() != size) copy_.emplace(size);
  copy_->Bind();
  // This must follow Bind, which also sets the read target, as Read relies on; otherwise the blit
  // would not read the window's back buffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glDisable(GL_SCISSOR_TEST);  // a blit honours the scissor box
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  hasCopy_ = true;
}

Image FrameCopy::Read() const {
  if (!hasCopy_) return {};
  SavedFramebufferState saved;
  copy_->Bind();
  return ReadBound(copy_->size());
}

void FrameCopy::Release() {
  copy_.reset();
  hasCopy_ = false;
}

}  // namespace platform
