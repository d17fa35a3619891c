// The browser build's stand-in for libepoxy, which the desktop build loads GL through: WebGL2
// is OpenGL ES 3.0, reached through Emscripten's GLES3 headers with no loader.
#pragma once

#include <GLES3/gl3.h>

inline int epoxy_gl_version() {
  return 30;
}
inline bool epoxy_is_desktop_gl() {
  return false;
}
// ES has only the float form.
inline void glClearDepth(double depth) {
  glClearDepthf(static_cast<GLfloat>(depth));
}
