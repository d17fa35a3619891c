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
    if (scissor_) glEnable(GL_SCISSOR_TEST);
  }
  SavedFramebufferState(const SavedFramebufferState&) = delete;
  SavedFramebufferState& operator=(const SavedFramebufferState&) = delete;

 private:
  GLint read_ = 0;
  GLint draw_ = 0;
  GLboolean scissor_ = GL_FALSE;
};

}  // namespace

Image ReadPixels(glm::ivec2 size) {
  Image image;
  if (size.x <= 0 || size.y <= 0) return image;
  image.size = size;
  image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  // RGBA bytes are the one read format every GL and GL ES implementation must offer.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL hands rows bottom first; image files and Image keep them top first.
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> swap(row);
  for (int y = 0; y < size.y / 2; ++y) {
    uint8_t* top = image.rgba.data() + y * row;
    uint8_t* bottom = image.rgba.data() + (size.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return image;
}

Image ReadBackBuffer(glm::ivec2 size) {
  SavedFramebufferState saved;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  return ReadPixels(size);
}

void FrameCopy::CopyBackBuffer(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  SavedFramebufferState saved;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &renderbuffer_);
  }
  if (size != size_) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffer_);
    size_ = size;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glDisable(GL_SCISSOR_TEST);  // a blit honours the scissor box
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  hasCopy_ = true;
}

Image FrameCopy::Read() const {
  if (!hasCopy_) return {};
  SavedFramebufferState saved;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  return ReadPixels(size_);
}

void FrameCopy::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (renderbuffer_) glDeleteRenderbuffers(1, &renderbuffer_);
  framebuffer_ = renderbuffer_ = 0;
  size_ = glm::ivec2(0);
  hasCopy_ = false;
}

}  // namespace platform
