#pragma once

#include <stdexcept>
#include <string>

namespace platform::gl {

// A GL call failed: shader compile or link, a framebuffer that is not complete, or a GL error
// flag found by CheckError. The text says what was being done and what GL answered.
class GlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The symbolic name of a glGetError code ("GL_INVALID_ENUM"), or its number for others.
std::string ErrorName(unsigned code);

// Reads and clears every pending GL error flag; throws GlError naming `what` and the errors
// when there were any. Called after a batch of calls, not after each: glGetError stalls.
void CheckError(const char* what);

}  // namespace platform::gl
