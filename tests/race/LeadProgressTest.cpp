#include "race/LeadProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The hairpin's passes run 4 m apart and the track is 104 m long. A car drifting towards
// the way back while still on the way out is taken for where the lead was, not for the
// other pass, and the lead never goes back when the front cars are lost.
TEST(LeadProgress, FollowsTheLeadOnItsPassAndNeverGoesBack) {
  LeadProgress lead(
      TrackProgress(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 50}, {4, 0, 50}, {4, 0, 0}}));
  EXPECT_FLOAT_EQ(lead.Fraction(), 0);
  lead.See({0, 0, 5});
  EXPECT_NEAR(lead.Fraction(), 5.0f / 104, 1e-5f);
  lead.See({2.2f, 0, 10});  // nearer the way back (94 m along) than the way out
  EXPECT_NEAR(lead.Fraction(), 10.0f / 104, 1e-5f);
  lead.See({0, 0, 2});  // only cars further back are left
  EXPECT_NEAR(lead.Fraction(), 10.0f / 104, 1e-5f);
  lead.See({4, 0, -30});  // nearest the track's end, but far from the lead's stretch
  EXPECT_FLOAT_EQ(lead.Fraction(), 10.0f / 104);
}

TEST(LeadProgress, ATrackWithoutLengthStaysAtTheStart) {
  LeadProgress none;
  none.See({1, 0, 1});
  EXPECT_TRUE(none.Empty());
  EXPECT_FLOAT_EQ(none.Fraction(), 0);
}

}  // namespace
