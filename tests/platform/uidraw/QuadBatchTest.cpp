/*
 * Checks how quads turn into vertices and draw calls, with no GL context needed. Each test fills a
 * fresh batch and reads back its counts, batches or vertices. Neighbours with the same texture
 * merge, a change of texture opens a new batch, and quads that would show nothing are not stored.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/uidraw/QuadBatch.h"

namespace platform {
namespace {

const ScreenRect kRect{{10, 20}, {30, 60}};
const glm::vec4 kRed{1, 0, 0, 1};

TEST(QuadBatchTest, QuadsOfOneTextureInARowShareADrawCall) {
  QuadBatch batch;
  for (int i = 0; i < 100; ++i) batch.Add(7, kRect, {0, 0}, {1, 1}, kRed);
  ASSERT_EQ(batch.batches().size(), 1u);
  EXPECT_EQ(batch.batches()[0].quadCount, 100u);

  batch.Add(9, kRect, {0, 0}, {1, 1}, kRed);
  batch.Add(7, kRect, {0, 0}, {1, 1}, kRed);
  ASSERT_EQ(batch.batches().size(), 3u) << "painter's order is kept over texture changes";
  EXPECT_EQ(batch.batches()[1].texture, 9u);
  // The first hundred quads take indices 0 to 99, so texture 9 starts at 100 and the return to
  // texture 7 at 101, without rejoining its earlier batch.
  EXPECT_EQ(batch.batches()[1].firstQuad, 100u);
  EXPECT_EQ(batch.batches()[2].firstQuad, 101u);
  EXPECT_EQ(batch.quadCount(), 102u);

  batch.Clear();
  EXPECT_EQ(batch.quadCount(), 0u);
  EXPECT_TRUE(batch.batches().empty());
}

TEST(QuadBatchTest, CornersCarryTheRectangleTheImagePartAndTheColour) {
  QuadBatch batch;
  batch.Add(1, kRect, {0.25f, 0.5f}, {0.75f, 1.0f}, {1, 0.5f, 0, 0.5f});
  const auto& v = batch.vertices();
  ASSERT_EQ(v.size(), 4u);
  // Bottom left samples the bottom (largest v) of the image part, top left its top.
  EXPECT_EQ(v[0].position, glm::vec2(10, 20));
  EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 1.0f));
  EXPECT_EQ(v[2].position, glm::vec2(30, 60));
  EXPECT_EQ(v[2].uv, glm::vec2(0.75f, 0.5f));
  EXPECT_EQ(v[3].uv, glm::vec2(0.25f, 0.5f));
  // Channels are rounded to bytes: 0.5 * 255 is 127.5 and becomes 128.
  EXPECT_EQ(v[1].color, glm::u8vec4(255, 128, 0, 128));
}

TEST(QuadBatchTest, InvisibleEmptyAndBrokenQuadsAreDropped) {
  QuadBatch batch;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  batch.Add(1, kRect, {0, 0}, {1, 1}, {1, 1, 1, 0});
  batch.Add(1, ScreenRect{{5, 5}, {5, 50}}, {0, 0}, {1, 1}, kRed);
  // A NaN compares false with any number, so a test such as "max <= min" alone would let it pass.
  batch.Add(1, ScreenRect{{nan, 0}, {10, 10}}, {0, 0}, {1, 1}, kRed);
  batch.Add(1, kRect, {0, 0}, {1, 1}, {1, 1, 1, nan});
  EXPECT_EQ(batch.quadCount(), 0u);
  EXPECT_TRUE(batch.batches().empty());
  // Colours past the ends (an overshooting tween) are clamped, not wrapped.
  batch.Add(1, kRect, {0, 0}, {1, 1}, {2, -1, 0.5f, 1.5f});
  EXPECT_EQ(batch.vertices()[0].color, glm::u8vec4(255, 0, 128, 255));
}

}  // namespace
}  // namespace platform
