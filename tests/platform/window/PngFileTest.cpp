/*
 * Writes small pictures with WritePng and judges the result by reading the file back, by the
 * exception thrown and by what is left on disk. Each test works in a TempDir of its own, so a
 * count of the folder's entries shows stray files as well as missing ones.
 */
#include "platform/window/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/ReadPng.h"
#include "support/TempDir.h"

using platform::Image;

namespace {

// A 3 x 2 picture whose every pixel differs; alpha varies too, to see it dropped.
Image Sample() {
  Image image;
  image.size = {3, 2};
  // At i = 5 the channels are 200, 55, 35 and 50, so the casts never wrap. Alpha runs from 0 to 50
  // and is never 255, so an alpha that was kept would fail the comparison.
  for (int i = 0; i < 6; ++i) {
    image.rgba.push_back(static_cast<uint8_t>(40 * i));
    image.rgba.push_back(static_cast<uint8_t>(255 - 40 * i));
    image.rgba.push_back(static_cast<uint8_t>(7 * i));
    image.rgba.push_back(static_cast<uint8_t>(10 * i));
  }
  return image;
}

TEST(PngFile, WritesTheRowsTopFirstAsAnOpaqueRgbPicture) {
  TempDir dir;
  const auto path = dir.path / "shot.png";
  const Image image = Sample();
  platform::WritePng(path, image);

  const Image read = testsupport::ReadPng(path);
  ASSERT_EQ(read.size, image.size);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const glm::u8vec4 expected = image.At(x, y);
      EXPECT_EQ(read.At(x, y), glm::u8vec4(expected.r, expected.g, expected.b, 255)) << x << y;
    }
  // The file holds the top row first, as picture files do.
  EXPECT_EQ(read.rgba[0], image.rgba[0]);
  // Nothing but the picture is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(PngFile, ReplacesAnOlderPicture) {
  TempDir dir;
  const auto path = dir.path / "shot.png";
  Image small;
  small.size = {1, 1};
  small.rgba = {1, 2, 3, 4};
  platform::WritePng(path, small);
  // The first picture is 1 x 1, so reading back 3 x 2 can only come from the second write.
  platform::WritePng(path, Sample());
  EXPECT_EQ(testsupport::ReadPng(path).size, glm::ivec2(3, 2));
}

TEST(PngFile, AFileThatCannotBeWrittenIsAnErrorNamingItAndLeavesNothing) {
  TempDir dir;
  // Nothing creates the folder "missing", so the write must fail. The empty check at the end also
  // shows that WritePng did not make the folder itself.
  const auto path = dir.path / "missing" / "shot.png";
  try {
    platform::WritePng(path, Sample());
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot write \"" + path.string() + "\""),
              std::string::npos)
        << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST(PngFile, AnEmptyOrMismatchedImageIsAnError) {
  TempDir dir;
  EXPECT_THROW(platform::WritePng(dir.path / "a.png", Image{}), std::runtime_error);
  Image wrong = Sample();
  // A 3 x 2 picture needs 24 bytes; this leaves 23.
  wrong.rgba.pop_back();
  EXPECT_THROW(platform::WritePng(dir.path / "b.png", wrong), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

}  // namespace
