/*
 * Builds a linked GL program from two source bodies. The constructor compiles the vertex stage,
 * then the fragment stage, each behind the dialect's header, links them and keeps only the
 * program's id. A failed compile or link reads GL's log, deletes the GL objects made so far and
 * throws. The setters write to whichever program is current, so Use must come before them;
 * UniformLocation asks by id and does not need it.
 */
#include "platform/gl/ShaderProgram.h"

#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/GlError.h"

namespace platform::gl {
namespace {

const char* StageName(GLenum stage) {
  return stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
}

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating null and is 0 when there is no log. At least one zeroed
  // char is kept, so data() is then a valid empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

GLuint Compile(const std::string& program, GLenum stage, std::string_view body,
               ShaderProgram::Dialect dialect) {
  // The header goes first because #version must come before any other code. Copying the view into
  // a string also means `body` needs no terminator.
  const std::string source = std::string(ShaderProgram::VersionHeader(dialect)) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  if (shader == 0)
    throw GlError("shader program \"" + program + "\": cannot create a " + StageName(stage) +
                  " shader (no current GL context?)");
  const char* text = source.c_str();
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader object, so it is copied out before the delete.
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    throw GlError("shader program \"" + program + "\": " + StageName(stage) +
                  " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

std::string_view ShaderProgram::VersionHeader(Dialect dialect) {
  if (dialect == Dialect::Es)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

ShaderProgram::ShaderProgram(std::string name, std::string_view vertexSource,
                             std::string_view fragmentSource, Dialect dialect)
    : name_(std::move(name)) {
  const GLuint vertex = Compile(name_, GL_VERTEX_SHADER, vertexSource, dialect);
  GLuint fragment = 0;
  try {
    fragment = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource, dialect);
  } catch (...) {
    // A constructor that throws does not get its destructor run, and the vertex shader is known
    // only to this local, so it is deleted here.
    glDeleteShader(vertex);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // The program keeps what it needs; the stages can go whether linking worked or not.
  glDetachShader(id_, vertex);
  glDetachShader(id_, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ProgramLog(id_);
    // The destructor will not run after the throw below, so the program is deleted here, once its
    // log has been copied.
    Release();
    throw GlError("shader program \"" + name_ + "\" does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  Release();
}

// Leaving 0 in `other` keeps a single owner: its Release then deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : name_(std::move(other.name_)), id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    // The program held so far goes first; its id would be lost once overwritten.
    Release();
    name_ = std::move(other.name_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ShaderProgram::Release() {
  if (id_ != 0) glDeleteProgram(id_);
  id_ = 0;
}

void ShaderProgram::Use() const {
  glUseProgram(id_);
}

int ShaderProgram::UniformLocation(const char* uniform) const {
  return glGetUniformLocation(id_, uniform);
}

void ShaderProgram::Set(int location, int value) const {
  glUniform1i(location, value);
}
void ShaderProgram::Set(int location, float value) const {
  glUniform1f(location, value);
}
void ShaderProgram::Set(int location, const glm::vec2& value) const {
  glUniform2fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::vec3& value) const {
  glUniform3fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::vec4& value) const {
  glUniform4fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::mat4& value) const {
  // GL_FALSE means no transpose: glm stores matrices column by column, as GL reads them.
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace platform::gl
