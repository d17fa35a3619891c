/*
 * Runs the GL wrapper classes against a real context and checks both what they report and the GL
 * state they leave behind. Each test starts with PELOTON_REQUIRE_GL, because the calls after it
 * need a current context. The drawing test joins the pieces: buffers feed a vertex array, a shader
 * program draws it into an offscreen framebuffer, and the pixels are read back.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gl/Buffer.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/GlError.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/Texture.h"
#include "platform/gl/VertexArray.h"
#include "support/GlTestContext.h"

namespace platform::gl {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// The source has no #version line, so the same text can be compiled under either dialect's header.
// Locations 0 and 1 must match the ones the drawing test passes to SetAttribute.
constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns the GlError message of a failed construction, or an empty string when the program
// builds. Other exceptions pass through and fail the test.
std::string CompileError(const char* vertex, const char* fragment) {
  try {
    ShaderProgram program("broken", vertex, fragment);
  } catch (const GlError& e) {
    return e.what();
  }
  return "";
}

TEST(ShaderProgramTest, FaultsNameTheProgramTheStageAndGlsLog) {
  PELOTON_REQUIRE_GL();
  // The undeclared name can reach the message only through GL's own log, so finding it shows that
  // the log is included.
  EXPECT_THAT(CompileError("void main() { gl_Position = undefinedThing; }", kFlatFragment),
              AllOf(HasSubstr("shader program \"broken\""),
                    HasSubstr("vertex shader does not compile"), HasSubstr("undefinedThing")));
  // The missing semicolon is the fault here; the vertex source is valid, so the message must name
  // the fragment stage.
  EXPECT_THAT(CompileError(kFlatVertex, "out vec4 c; void main() { c = vec4(1) }"),
              AllOf(HasSubstr("\"broken\""), HasSubstr("fragment shader does not compile")));
  // A vertex stage without main compiles, but does not link.
  EXPECT_THAT(CompileError("void helper() {}", kFlatFragment),
              HasSubstr("shader program \"broken\" does not link"));
  EXPECT_NO_THROW(CheckError("after failed compiles"));
}

TEST(ShaderProgramTest, SourcesCompileUnderTheEsHeaderToo) {
  PELOTON_REQUIRE_GL();
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
    GTEST_SKIP() << "this GL cannot compile ES 3.0 shaders";
  ShaderProgram es("flat-es", kFlatVertex, kFlatFragment, ShaderProgram::Dialect::Es);
  EXPECT_NE(es.id(), 0u);
  EXPECT_THAT(std::string(ShaderProgram::VersionHeader(ShaderProgram::Dialect::Es)),
              HasSubstr("#version 300 es"));
}

TEST(ShaderProgramTest, MovedFromProgramOwnsNothing) {
  PELOTON_REQUIRE_GL();
  ShaderProgram a("flat", kFlatVertex, kFlatFragment);
  // Read before the move, since a reports 0 afterwards.
  const unsigned id = a.id();
  ShaderProgram b(std::move(a));
  EXPECT_EQ(a.id(), 0u);  // NOLINT(bugprone-use-after-move): the point of the test
  EXPECT_EQ(b.id(), id);
  // The GL object must survive the move: ownership passes to b without a delete.
  EXPECT_TRUE(glIsProgram(id));
  EXPECT_EQ(b.UniformLocation("noSuchUniform"), -1);
}

TEST(GlErrorTest, CheckErrorNamesWhatFailedAndClearsTheFlags) {
  PELOTON_REQUIRE_GL();
  // GL only records the error as a flag, which stays set until something reads it; CheckError
  // below does.
  glEnable(0x1234);  // not a capability
  try {
    CheckError("enabling nonsense");
    FAIL() << "no error reported";
  } catch (const GlError& e) {
    EXPECT_STREQ(e.what(), "enabling nonsense: GL_INVALID_ENUM");
  }
  EXPECT_NO_THROW(CheckError("afterwards"));
}

// Vertices of a triangle strip covering the left half of the target, in one colour.
struct FlatVertex {
  // Position takes bytes 0 to 7 and colour bytes 8 to 11, so the stride is 12.
  float x, y;
  uint8_t r, g, b, a;
};

TEST(VertexArrayTest, DrawsInstancedQuadsFromBuffersIntoAnOffscreenTarget) {
  PELOTON_REQUIRE_GL();
  Framebuffer target({32, 16});
  target.Bind();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const std::vector<FlatVertex> quad = {{-1, -1, 255, 0, 0, 255},
                                        {0, -1, 255, 0, 0, 255},
                                        {0, 1, 255, 0, 0, 255},
                                        {-1, 1, 255, 0, 0, 255}};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
  Buffer vertices(Buffer::Kind::Vertex);
  vertices.Upload(quad);
  Buffer elements(Buffer::Kind::Index);
  elements.Upload(indices);
  VertexArray array;
  array.SetAttribute(vertices, {0, 2, sizeof(FlatVertex), 0, 0, false});
  array.SetAttribute(vertices, {1, 4, sizeof(FlatVertex), 2 * sizeof(float), 0, true});
  array.SetIndices(elements);

  ShaderProgram program("flat", kFlatVertex, kFlatFragment);
  program.Use();
  // SetIndices left the array bound, so the null pointer means byte offset 0 in its index buffer.
  // GL_UNSIGNED_SHORT has to match the uint16_t indices.
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  VertexArray::Unbind();
  CheckError("drawing the quad");

  const std::vector<uint8_t> pixels = target.ReadPixels();
  ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
  EXPECT_EQ(PixelAt(pixels, 32, 4, 8), glm::u8vec4(255, 0, 0, 255));   // left half: the quad
  EXPECT_EQ(PixelAt(pixels, 32, 28, 8), glm::u8vec4(0, 0, 255, 255));  // right half: cleared
  // Columns run from 0 to 31. In row 0, x = 32 would still fall inside the pixel data, at the
  // start of row 1, so checking the length alone would miss it.
  EXPECT_THROW(PixelAt(pixels, 32, 32, 0), std::out_of_range);
  Framebuffer::BindDefault();
}

TEST(BufferTest, StreamBufferGrowsWithHeadroomAndReusesItsStorage) {
  PELOTON_REQUIRE_GL();
  Buffer stream(Buffer::Kind::Vertex, Buffer::Usage::Stream);
  std::vector<float> data(100, 1.0f);
  stream.Upload(data);
  EXPECT_EQ(stream.size(), 400u);
  const size_t grown = stream.capacity();
  EXPECT_GT(grown, 400u);
  // Shrinks the data from 400 to 200 bytes: the size must follow, while the capacity stays as it
  // was.
  data.resize(50);
  stream.Upload(data);
  EXPECT_EQ(stream.size(), 200u);
  EXPECT_EQ(stream.capacity(), grown);
  stream.Upload(nullptr, 0);
  EXPECT_EQ(stream.size(), 0u);
  CheckError("stream uploads");
}

TEST(TextureTest, UpdatesOnlyInsideItsBounds) {
  PELOTON_REQUIRE_GL();
  std::vector<uint8_t> glyphs(5 * 3, 0);
  // Rows are 5 bytes long. Under GL's default alignment of 4 each row would start 8 bytes after
  // the last, and the upload would read beyond the 15 bytes given.
  Texture atlas({5, 3}, Texture::Format::R8, glyphs.data());  // odd row width: unpack alignment
  const uint8_t one[4] = {255, 255, 255, 255};
  // Columns 3 to 4 and rows 1 to 2 end exactly at the edge, which is allowed; starting at column 4
  // would need a column 5.
  EXPECT_NO_THROW(atlas.Update({3, 1}, {2, 2}, one));
  EXPECT_THROW(atlas.Update({4, 1}, {2, 2}, one), std::out_of_range);
  EXPECT_THROW(atlas.Update({-1, 0}, {1, 1}, one), std::out_of_range);
  EXPECT_THROW(Texture({0, 4}, Texture::Format::Rgba8), std::invalid_argument);
  CheckError("texture uploads");
}

}  // namespace
}  // namespace platform::gl

namespace platform::gl {
namespace {

TEST(BufferTest, UploadingIndicesLeavesTheBoundArraysIndicesAlone) {
  PELOTON_REQUIRE_GL();
  Buffer mine(Buffer::Kind::Index);
  Buffer other(Buffer::Kind::Index);
  VertexArray array;
  array.SetIndices(mine);  // leaves the array bound
  const std::vector<uint16_t> indices = {0, 1, 2};
  // The index buffer binding is part of the bound vertex array's state, so a plain bind of other
  // here would replace mine in the array.
  other.Upload(indices);
  GLint boundArray = 0, arrayIndices = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &arrayIndices);
  EXPECT_EQ(static_cast<unsigned>(boundArray), array.id());
  EXPECT_EQ(static_cast<unsigned>(arrayIndices), mine.id());
  VertexArray::Unbind();
}

}  // namespace
}  // namespace platform::gl
