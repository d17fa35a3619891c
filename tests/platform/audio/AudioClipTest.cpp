/*
 * Checks how WAVE files become clips and how content refers to those clips. Valid and broken WAVE
 * bytes are built in memory, written to a temporary folder and read back with ReadWav, which also
 * takes the name to use in its error messages. Broken input goes through ErrorOf, which turns the
 * ContentError into text that a table of cases can search. The last tests go through ReadPrefab
 * instead, so they need the audio components registered first.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "support/TempDir.h"
#include "support/WavBytes.h"

using platform::AudioClip;
using platform::ContentError;

namespace {

// Returns the error text ReadWav gives for these bytes, or an empty string if it reads them
// without complaint; the searches in the calling test then find nothing and it fails. Exceptions
// of another type pass through.
std::string ErrorOf(const std::string& bytes) {
  TempDir dir;
  wav::Write(dir.path / "clip.wav", bytes);
  try {
    AudioClip::ReadWav(dir.path / "clip.wav", "sounds/clip.wav");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(AudioClip, LengthComesFromTheHeader) {
  TempDir dir;
  wav::Write(dir.path / "a.wav", wav::Pcm16(22050, 11025));
  const auto clip = AudioClip::ReadWav(dir.path / "a.wav", "a.wav");
  // 11025 frames at 22050 frames a second make 0.5 s.
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frames(), 11025);
}

TEST(AudioClip, StereoFloatAndChunksBeforeTheDataAreRead) {
  TempDir dir;
  // An odd-sized chunk ahead of "fmt " and "data" is skipped with its pad byte.
  const std::string bytes = wav::Riff(wav::Chunk("LIST", "abc") + wav::Format(3, 2, 8000, 32) +
                                      wav::Chunk("data", std::string(8000 * 8 / 4, '\0')));
  wav::Write(dir.path / "f.wav", bytes);
  const auto clip = AudioClip::ReadWav(dir.path / "f.wav", "f.wav");
  EXPECT_EQ(clip->channels(), 2);
  // A stereo frame of 32-bit samples takes 8 bytes, so the 16000 data bytes hold 2000 frames,
  // which last 0.25 s at 8000 a second.
  EXPECT_DOUBLE_EQ(clip->length(), 0.25);
}

TEST(AudioClip, AFileCutShortLastsAsLongAsWhatItHolds) {
  TempDir dir;
  std::string bytes = wav::Pcm16(1000, 1000);
  bytes.resize(bytes.size() - 1000);  // half the samples are missing
  wav::Write(dir.path / "cut.wav", bytes);
  // 1000 mono 16-bit frames take 2000 bytes. Cutting off 1000 leaves 500 frames, or 0.5 s,
  // although the header still announces the full size.
  EXPECT_DOUBLE_EQ(AudioClip::ReadWav(dir.path / "cut.wav", "cut.wav")->length(), 0.5);
}

struct BrokenWav {
  // Doubles as the suffix of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  std::string bytes;
  const char* error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BrokenWav& c, std::ostream* os) {
  *os << c.name;
}

class AudioClipErrors : public ::testing::TestWithParam<BrokenWav> {};

TEST_P(AudioClipErrors, NameTheFileAndTheFault) {
  const std::string error = ErrorOf(GetParam().bytes);
  // The name has to be the one passed as ReadWav's second argument, since the file itself lies in
  // a temporary folder.
  EXPECT_NE(error.find("sounds/clip.wav"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, AudioClipErrors,
    ::testing::Values(
        BrokenWav{"NotRiff", "OggS and something else entirely", "not a RIFF/WAVE file"},
        BrokenWav{"Empty", "", "not a RIFF/WAVE file"},
        BrokenWav{"NoFormat", wav::Riff(wav::Chunk("data", "\0\0")), "no \"fmt \" chunk"},
        BrokenWav{"NoData", wav::Riff(wav::Format(1, 1, 8000, 16)), "no \"data\" chunk"},
        BrokenWav{"Compressed", wav::Riff(wav::Format(2, 1, 8000, 4) + wav::Chunk("data", "\0\0")),
                  "unsupported WAVE format 2"},
        BrokenWav{"NoChannels", wav::Riff(wav::Format(1, 0, 8000, 16) + wav::Chunk("data", "\0\0")),
                  "makes no sound"},
        BrokenWav{"NoRate", wav::Riff(wav::Format(1, 1, 0, 16) + wav::Chunk("data", "\0\0")),
                  "makes no sound"},
        BrokenWav{"ShortFormat", wav::Riff(wav::Chunk("fmt ", "\1\0") + wav::Chunk("data", "")),
                  "too short"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClip, AMissingFileIsAContentError) {
  TempDir dir;
  EXPECT_THROW(AudioClip::ReadWav(dir.path / "none.wav", "none.wav"), ContentError);
}

TEST(AudioClip, ContentNamesClipsByPathAndSharesThem) {
  // Registered in the test itself so that it also passes when run alone. Other tests repeat the
  // call, so it has to stand being made more than once in a process.
  platform::RegisterAudioComponents();
  const nlohmann::json prefab = {
      {"name", "Jingle"},
      {"components", {{{"type", "AudioSource"}, {"clip", "sounds/coin.wav"}, {"volume", 0.5}}}}};
  auto a = platform::ReadPrefab(prefab, "a.json");
  auto b = platform::ReadPrefab(prefab, "b.json");
  const auto* sa = a->GetComponent<platform::AudioSource>();
  const auto* sb = b->GetComponent<platform::AudioSource>();
  ASSERT_TRUE(sa->clip);
  EXPECT_EQ(sa->clip, sb->clip);
  EXPECT_EQ(sa->clip.path(), "sounds/coin.wav");
  EXPECT_GT(sa->clip->length(), 0.1);
  EXPECT_FLOAT_EQ(sa->volume, 0.5f);
}

TEST(AudioClip, ABrokenClipInContentNamesTheFileObjectAndField) {
  platform::RegisterAudioComponents();
  const nlohmann::json prefab = {
      {"name", "Jingle"},
      {"components", {{{"type", "AudioSource"}, {"clip", "sounds/no_such_clip.wav"}}}}};
  try {
    platform::ReadPrefab(prefab, "prefabs/jingle.json");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("no_such_clip.wav"), std::string::npos) << text;
    EXPECT_NE(text.find("prefabs/jingle.json"), std::string::npos) << text;
    EXPECT_NE(text.find("clip"), std::string::npos) << text;
  }
}

// Content with a volume out of range is refused on load, whereas a value set from code is clamped
// while the source plays.
TEST(AudioClip, VolumeOutsideZeroToOneIsAContentError) {
  platform::RegisterAudioComponents();
  const nlohmann::json prefab = {{"name", "Loud"},
                                 {"components", {{{"type", "AudioSource"}, {"volume", 2}}}}};
  EXPECT_THROW(platform::ReadPrefab(prefab, "loud.json"), ContentError);
}
