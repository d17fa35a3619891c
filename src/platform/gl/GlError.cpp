/*
 * Turns GL's pending error flags into one exception: a loop drains the flags, each becomes text,
 * and the joined list is thrown behind the caller's label.
 */
#include "platform/gl/GlError.h"

#include <epoxy/gl.h>

namespace platform::gl {

std::string ErrorName(unsigned code) {
  switch (code) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "GL error " + std::to_string(code);
  }
}

void CheckError(const char* what) {
  std::string errors;
  // A lost context keeps reporting errors; a bound keeps this from spinning forever.
  for (int i = 0; i < 16; ++i) {
    // Each call returns one flag and clears it, so two pending flags under the label "draw" give
    // "draw: GL_INVALID_ENUM, GL_OUT_OF_MEMORY".
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) break;
    if (!errors.empty()) errors += ", ";
    errors += ErrorName(code);
  }
  if (!errors.empty()) throw GlError(std::string(what) + ": " + errors);
}

}  // namespace platform::gl
