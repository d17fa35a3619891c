/*
 * Checks the game's WAV clips against the script that makes them and against the format expected
 * of them. The first test runs the script into two temporary directories and compares the results
 * with each other and with the content directory; the other two read the content directory alone
 * and need no Python.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = PELOTON_CONTENT_DIR;
// The tests loop over this list, so a new clip is checked once its name is added here.
const char* const kClips[] = {"gate", "crash", "coin", "finish", "button", "start", "fall", "hum"};

// Gives an empty string for a file that can't be opened, so callers must check for that before
// comparing.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Generate(const fs::path& into) {
  const fs::path script = kContent / ".." / "scripts" / "sounds" / "make_sounds.py";
  const std::string command =
      "python3 '" + script.string() + "' '" + into.string() + "' >/dev/null";
  // The script's normal output is dropped, its errors still show, and an exit status of zero
  // counts as success.
  return std::system(command.c_str()) == 0;
}

}  // namespace

TEST(SoundGenerator, WritesTheSameBytesEveryTimeAndTheCheckedInClipsAreItsOutput) {
  if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TempDir first;
  TempDir second;
  ASSERT_TRUE(Generate(first.path));
  ASSERT_TRUE(Generate(second.path));
  for (const char* name : kClips) {
    const std::string file = std::string(name) + ".wav";
    const std::string bytes = Bytes(first.path / file);
    // Without this, files missing from both directories would compare as equal.
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(bytes, Bytes(second.path / file)) << file;
    EXPECT_EQ(bytes, Bytes(kContent / "sounds" / file))
        << file << " is out of date: run scripts/sounds/make_sounds.py";
  }
}

TEST(SoundGenerator, ClipsAreShortMonoSixteenBit) {
  for (const char* name : kClips) {
    if (std::string(name) == "hum") continue;  // a loop, below
    const std::string path = "sounds/" + std::string(name) + ".wav";
    const auto clip = platform::AudioClip::ReadWav(kContent / path, path);
    EXPECT_EQ(clip->channels(), 1) << path;
    EXPECT_EQ(clip->bitsPerSample(), 16) << path;
    EXPECT_EQ(clip->sampleRate(), 22050) << path;
    EXPECT_GT(clip->length(), 0.03) << path;
    EXPECT_LT(clip->length(), 0.8) << path;
  }
}

// The engine hum loops: one second, whose last sample runs on into its first without a step
// larger than the steps inside it.
TEST(SoundGenerator, TheHumLoopsWithoutASeam) {
  const fs::path file = kContent / "sounds" / "hum.wav";
  const auto clip = platform::AudioClip::ReadWav(file, "sounds/hum.wav");
  EXPECT_DOUBLE_EQ(clip->length(), 1.0);
  const std::string bytes = Bytes(file);
  // The samples begin 8 bytes after the start of the "data" tag: four for the tag and four for the
  // chunk's size.
  const size_t data = bytes.find("data") + 8;
  ASSERT_GT(bytes.size(), data + 4);
  // Joins two bytes, low one first, and restores the sign: 0x34 0x12 gives 0x1234, and 0xFF 0xFF
  // gives -1.
  const auto sample = [&](size_t i) {
    return static_cast<int>(
        static_cast<int16_t>(static_cast<uint8_t>(bytes[data + 2 * i]) |
                             static_cast<uint8_t>(bytes[data + 2 * i + 1]) << 8));
  };
  const size_t count = (bytes.size() - data) / 2;
  int largestStep = 0;
  for (size_t i = 1; i < count; ++i)
    largestStep = std::max(largestStep, std::abs(sample(i) - sample(i - 1)));
  EXPECT_LE(std::abs(sample(0) - sample(count - 1)), largestStep);
}
