/*
 * Plays clips on a headless engine and checks when sources sound, which voice they hold and what
 * volume and pitch reach it. Time moves only through engine.RunFrames, a sixtieth of a second a
 * frame, so a test sets up its sources, calls Play and then steps frames or looks at once. Results
 * are read from the source's isPlaying, the audio system's count of busy voices and the null
 * backend's per-voice values. The crowd tests fill all the voices to see which sound gives way.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

using platform::AudioSource;

namespace {

// gtest builds a new fixture for each test, so the engine and its voices start fresh and voice 0
// goes to the first sound played.
class NullAudio : public AudioFixture, public ::testing::Test {};

}  // namespace

TEST_F(NullAudio, HeadlessEnginesPlayThroughTheNullBackend) {
  // The fixture's dynamic_cast leaves this null when the engine picked another backend; the volume
  // and pitch tests dereference it.
  ASSERT_NE(backend, nullptr);
  EXPECT_STREQ(audio.backend().name(), "null");
  EXPECT_EQ(&platform::AudioSystem::Of(engine), &audio);
}

TEST_F(NullAudio, ASoundEndsOnTheFirstFrameAfterItsLengthHasPlayed) {
  // 0.11 s at 60 frames a second: still playing after 6 frames (0.1 s), over after 7.
  AudioSource& source = Source(0.11);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(6);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(1);
  EXPECT_FALSE(source.isPlaying());
  // The voice comes free by itself: nothing has called Stop.
  EXPECT_EQ(audio.busyVoices(), 0);
}

// Eleven frames pass before the first check, 0.18 s against a clip of 0.11 s, so the source still
// plays only if the second Play went back to zero. The count at the end shows that the restart
// left no second voice behind.
TEST_F(NullAudio, PlayingAgainStartsFromTheBeginning) {
  AudioSource& source = Source(0.11);
  source.Play();
  engine.RunFrames(5);
  source.Play();
  engine.RunFrames(6);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.busyVoices(), 0);
}

TEST_F(NullAudio, ALoopPlaysUntilItIsStopped) {
  AudioSource& source = Source(0.05);
  source.loop = true;
  source.Play();
  // 2 s, forty times the clip's length.
  engine.RunFrames(120);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.busyVoices(), 0);
}

TEST_F(NullAudio, PausedTimeDoesNotCount) {
  AudioSource& source = Source(0.11);
  source.Play();
  engine.RunFrames(3);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Half a second, far longer than the clip: had its clock run on, the sound would be over and its
  // voice free.
  engine.RunFrames(30);
  EXPECT_EQ(audio.busyVoices(), 1);  // a paused sound keeps its voice
  source.UnPause();
  engine.RunFrames(3);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(4);
  EXPECT_FALSE(source.isPlaying());
}

// The sounds loop, so none can end by itself, and no frame runs before the count: each of the
// three ways has to free the voice within its own call.
TEST_F(NullAudio, DeactivatingDisablingOrDestroyingTheSourceStopsIt) {
  AudioSource& a = Source(1, "A");
  AudioSource& b = Source(1, "B");
  AudioSource& c = Source(1, "C");
  for (AudioSource* s : {&a, &b, &c}) {
    s->loop = true;
    s->Play();
  }
  EXPECT_EQ(audio.busyVoices(), 3);
  a.gameObject().SetActive(false);
  b.SetEnabled(false);
  engine.DestroyImmediate(c.gameObject());
  EXPECT_EQ(audio.busyVoices(), 0);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(NullAudio, PlayOnEnableStartsTheSoundWhenTheObjectIsActivated) {
  AudioSource& source = Source(1);
  // The fixture turned this off after adding the component, so the object has to go inactive and
  // active again for it to act.
  source.playOnEnable = true;
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());
}

// Play refuses both without throwing, and each warning names the object concerned.
TEST_F(NullAudio, ADisabledSourceOrOneWithoutAClipDoesNotPlay) {
  platform::LogCapture log;
  AudioSource& disabled = Source(1, "Off");
  disabled.SetEnabled(false);
  disabled.Play();
  AudioSource& empty = Source(1, "Empty");
  empty.clip = {};
  empty.Play();
  EXPECT_FALSE(disabled.isPlaying());
  EXPECT_FALSE(empty.isPlaying());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "disabled audio source on \"Off\""));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"Empty\" has no clip"));
}

TEST_F(NullAudio, MasterVolumeAndMuteScaleEveryVoice) {
  AudioSource& source = Source(1);
  source.volume = 0.5f;
  source.Play();
  EXPECT_FLOAT_EQ(backend->volume(0), 0.5f);
  audio.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(backend->volume(0), 0.25f);
  audio.SetMuted(true);
  EXPECT_FLOAT_EQ(backend->volume(0), 0.0f);
  EXPECT_TRUE(source.isPlaying());  // muted sounds keep time
  audio.SetMuted(false);
  EXPECT_FLOAT_EQ(backend->volume(0), 0.25f);
  audio.SetMasterVolume(7);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
}

// Play hands the pitch over at once; later changes to the plain fields reach the voice when a
// frame runs.
TEST_F(NullAudio, APlayingSourceFollowsItsVolumeAndPitchEveryFrame) {
  AudioSource& source = Source(1);
  source.loop = true;
  source.pitch = 1.5f;
  source.Play();
  EXPECT_FLOAT_EQ(backend->pitch(0), 1.5f);
  source.volume = 0.3f;
  source.pitch = 0.8f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(backend->volume(0), 0.3f);
  EXPECT_FLOAT_EQ(backend->pitch(0), 0.8f);
  source.volume = 4;  // out of range from code: clamped
  source.pitch = 9;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(backend->volume(0), 1.0f);
  EXPECT_FLOAT_EQ(backend->pitch(0), 4.0f);
}

// When every voice is busy, the least important sound gives way: a higher priority number,
// or of equal ones the oldest. A new sound less important than all of them does not play.
struct Crowd {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  int playingPriority;  // every voice but the last plays at this priority
  int lastPriority;     // the last voice
  int newPriority;
  int expectedVoice;  // the voice the new sound takes, -1 for none
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Crowd& c, std::ostream* os) {
  *os << c.name;
}

class NullAudioCrowd : public NullAudio, public ::testing::WithParamInterface<Crowd> {};

// Sounds start in index order with no frames between, so sources[i] holds voice i and index 0 is
// the oldest. With expectedVoice at -1 the loop's comparison is true for each i: the whole crowd
// must still play.
TEST_P(NullAudioCrowd, TheLeastImportantSoundGivesWay) {
  const Crowd& c = GetParam();
  const int voices = audio.backend().voiceCount();
  std::vector<AudioSource*> sources;
  for (int i = 0; i < voices; ++i) {
    AudioSource& s = Source(1, "S" + std::to_string(i));
    s.priority = i == voices - 1 ? c.lastPriority : c.playingPriority;
    s.Play();
    sources.push_back(&s);
  }
  AudioSource& extra = Source(1, "Extra");
  extra.priority = c.newPriority;
  extra.Play();
  EXPECT_EQ(extra.isPlaying(), c.expectedVoice >= 0);
  for (int i = 0; i < voices; ++i)
    EXPECT_EQ(sources[i]->isPlaying(), i != c.expectedVoice) << "voice " << i;
}

// Voice 31 is the last of 32, so the second case depends on the backend's voice count. There the
// newest sound gives way, since 200 is the highest number. In the third, 128 is above each 10 and
// the new sound is turned away.
INSTANTIATE_TEST_SUITE_P(Priorities, NullAudioCrowd,
                         ::testing::Values(Crowd{"EqualTakesTheOldest", 128, 128, 128, 0},
                                           Crowd{"MoreImportantTakesTheLeastImportant", 10, 200,
                                                 128, 31},
                                           Crowd{"LessImportantDoesNotPlay", 10, 10, 128, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NullAudio, ASourceWhoseVoiceWasTakenStopsOnlyItsOwnSound) {
  const int voices = audio.backend().voiceCount();
  std::vector<AudioSource*> sources;
  // One more than there are voices, all at the default priority, so the last Play takes the oldest
  // sound's voice.
  for (int i = 0; i < voices + 1; ++i) {
    AudioSource& s = Source(1, "S" + std::to_string(i));
    s.Play();
    sources.push_back(&s);
  }
  // The first one lost its voice to the last; stopping it leaves the last one sounding.
  sources.front()->Stop();
  EXPECT_TRUE(sources.back()->isPlaying());
  // A full count shows that Stop on a source that had lost its voice freed none.
  EXPECT_EQ(audio.busyVoices(), voices);
}
