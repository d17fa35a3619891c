#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace platform::gl {

// A linked vertex + fragment program. Sources are written without a #version line: the
// program puts "#version 330 core" in front (or "#version 300 es" with precision defaults
// when built for ES), so one source serves desktop GL 3.3 and OpenGL ES 3.0. Sources must
// therefore stay inside what both languages have: in/out, explicit attribute locations, no
// double types, no geometry stages.
//
// Compile and link failures throw GlError with the program's name, the stage and GL's log.
// Owns the GL object; move-only. Needs a current context for construction and destruction.
class ShaderProgram {
 public:
  // Desktop: "#version 330 core". Es: "#version 300 es" with high precision defaults; a
  // desktop context with ARB_ES3_compatibility compiles it too, which is how the tests keep
  // every shader inside the ES language.
  enum class Dialect { Desktop, Es };
#ifdef PELOTON_GLES
  static constexpr Dialect kNativeDialect = Dialect::Es;
#else
  static constexpr Dialect kNativeDialect = Dialect::Desktop;
#endif

  ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource,
                Dialect dialect = kNativeDialect);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  const std::string& name() const {
    return name_;
  }
  unsigned id() const {
    return id_;
  }
  void Use() const;

  // -1 when the program has no active uniform of that name (GL drops unused ones, so a
  // missing uniform is no error; setters ignore -1 as GL does).
  int UniformLocation(const char* uniform) const;
  void Set(int location, int value) const;
  void Set(int location, float value) const;
  void Set(int location, const glm::vec2& value) const;
  void Set(int location, const glm::vec3& value) const;
  void Set(int location, const glm::vec4& value) const;
  void Set(int location, const glm::mat4& value) const;

  // The lines put before every source of that dialect.
  static std::string_view VersionHeader(Dialect dialect);

 private:
  void Release();

  std::string name_;
  unsigned id_ = 0;
};

}  // namespace platform::gl
