#include "platform/core/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/Random.h"

// Ids from the system's entropy have the version-4 text form, differ from each other even
// when the game's generator is seeded the same, and leave that generator's sequence alone.
TEST(UniqueGuid, VersionFourTextFromEntropyNotTheGameGenerator) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  platform::Random::Seed(7);
  const uint64_t expected = platform::Random::NextU64();

  std::set<std::string> seen;
  for (int run = 0; run < 3; ++run) {
    platform::Random::Seed(7);
    const std::string id = platform::NewUniqueGuid();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
    EXPECT_EQ(platform::Random::NextU64(), expected);
  }
  EXPECT_EQ(seen.size(), 3u);
}
