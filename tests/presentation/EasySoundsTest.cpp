/*
 * Drives EasySounds in a running engine and checks how a play call gets a child source, from the
 * pool of that name if one is waiting there, and how a later frame puts it back once it no longer
 * plays. The fixture sets up one component and runs a frame so that it has started; the tests then
 * play sounds and step frames of a sixtieth of a second to let clips end. They read
 * playingInstances and pools directly to see where a source is. The content tests use no fixture
 * and read definitions from JSON.
 */
#include "presentation/EasySounds.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "presentation/SoundRegistration.h"

using platform::Asset;
using platform::AudioClip;
using platform::AudioSource;
using platform::GameObject;
using Tolvane::EasySounds;

namespace {

Asset<AudioClip> Clip(double seconds, const std::string& name) {
  // The length is counted at 1000 samples a second, so 0.11 s gives 110. The cast drops any
  // fraction, so lengths finer than a millisecond are cut short.
  return Asset<AudioClip>(std::make_shared<AudioClip>(name + ".wav", 1000, 1, 16,
                                                      static_cast<long long>(seconds * 1000)),
                          name + ".wav");
}

EasySounds::AudioClipDefinition Def(const std::string& name, Asset<AudioClip> clip,
                                    int priority = 128) {
  EasySounds::AudioClipDefinition def;
  def.name = name;
  def.clip = std::move(clip);
  def.priority = priority;
  return def;
}

// Gives an empty string when nothing is thrown, so comparing with a message also fails if the
// expected error never comes. Anything not derived from std::exception passes through to the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// A started EasySounds on "Sounds" with two sounds: "beep" (0.11 s) and "hum" (0.5 s).
class Sounds : public ::testing::Test {
 protected:
  Sounds() {
    GameObject& go = engine.CreateObject("Sounds");
    // The definitions are filled in while the object is inactive, so they are complete before
    // activation and the first frame.
    go.SetActive(false);
    sounds = &go.AddComponent<EasySounds>();
    sounds->clipDefinitions = {Def("beep", beep), Def("hum", Clip(0.5, "hum"), 40)};
    go.SetActive(true);
    engine.RunFrames(1);
  }

  GameObject& ObjectOf(AudioSource& source) { return source.gameObject(); }
  size_t Children() { return sounds->transform().childCount(); }

  platform::Engine engine;
  Asset<AudioClip> beep = Clip(0.11, "beep");
  EasySounds* sounds = nullptr;
};

}  // namespace

TEST_F(Sounds, PlayingAnUnknownNameFailsBeforeAnythingIsMade) {
  EXPECT_EQ(ErrorOf([&] { sounds->Play("x"); }), "No sound exists: x");
  EXPECT_EQ(ErrorOf([&] { sounds->Play("Beep"); }), "No sound exists: Beep");  // exact case
  EXPECT_EQ(Children(), 0u);
  EXPECT_TRUE(sounds->playingInstances.empty());
}

TEST_F(Sounds, ASoundPlaysOnATwoDimensionalChildSourceSetUpFromItsDefinition) {
  // "hum" has priority 40 and not the default 128, so the check below shows that the value came
  // from the definition.
  AudioSource& source = sounds->Play("hum", 0.7f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.transform().parent(), &sounds->transform());
  EXPECT_TRUE(ObjectOf(source).activeSelf());
  EXPECT_EQ(source.priority, 40);
  EXPECT_EQ(source.spatialBlend, 0.0f);
  EXPECT_FALSE(source.playOnEnable);
  EXPECT_FLOAT_EQ(source.volume, 0.7f);
  EXPECT_FALSE(source.loop);
  ASSERT_EQ(sounds->playingInstances.size(), 1u);
  EXPECT_EQ(sounds->playingInstances.back().name, "hum");
  EXPECT_EQ(sounds->playingInstances.back().sourceObject.get(), &ObjectOf(source));
}

TEST_F(Sounds, AStoppedSourceGoesBackToItsPoolInTheNextFrame) {
  AudioSource& source = sounds->Play("beep");
  engine.RunFrames(6);  // 0.1 s of 0.11
  EXPECT_EQ(sounds->playingInstances.size(), 1u);
  // The seventh frame takes the time to about 0.117 s, past the end of the clip, and the source
  // has left the list by the end of that same frame.
  engine.RunFrames(1);
  EXPECT_TRUE(sounds->playingInstances.empty());
  EXPECT_FALSE(ObjectOf(source).activeSelf());
  EXPECT_EQ(sounds->pools.at("beep").Count(), 1u);
}

TEST_F(Sounds, TheLastDefinitionOfANameWins) {
  GameObject& go = engine.CreateObject("Other");
  go.SetActive(false);
  auto& twice = go.AddComponent<EasySounds>();
  const Asset<AudioClip> second = Clip(1, "second");
  twice.clipDefinitions = {Def("dup", Clip(1, "first"), 10), Def("dup", second, 200)};
  go.SetActive(true);
  engine.RunFrames(1);
  for (int i = 0; i < 3; ++i) {
    // No frame runs between the plays, so no source comes back and each play has to set up a new
    // one from the winning definition.
    AudioSource& source = twice.Play("dup");
    EXPECT_EQ(source.clip, second);
    EXPECT_EQ(source.priority, 200);
  }
  EXPECT_EQ(twice.pools.size(), 1u);
}

TEST_F(Sounds, TwoAtOnceUseTwoSourcesAndTheOneReturnedLastIsReusedFirst) {
  GameObject& first = ObjectOf(sounds->Play("beep"));
  GameObject& second = ObjectOf(sounds->Play("beep"));
  EXPECT_NE(&first, &second);
  engine.RunFrames(8);  // both ended; returned oldest first, so `second` is on top
  EXPECT_TRUE(sounds->playingInstances.empty());
  EXPECT_EQ(&ObjectOf(sounds->Play("beep")), &second);
  EXPECT_EQ(&ObjectOf(sounds->Play("beep")), &first);
  EXPECT_EQ(Children(), 2u);
}

TEST_F(Sounds, ARandomVolumeBetweenEqualBoundsIsThatVolume) {
  AudioSource& source = sounds->PlayRandomVolume("beep", 0.5f, 0.5f, false);
  EXPECT_FLOAT_EQ(source.volume, 0.5f);
  // Looks at what reached the backend as well, since the source's own field would not show that.
  // The cast gives null for any other kind of backend, and the assertion stops the test before the
  // pointer is used.
  auto* backend =
      dynamic_cast<platform::NullAudioBackend*>(&platform::AudioSystem::Of(engine).backend());
  ASSERT_NE(backend, nullptr);
  EXPECT_FLOAT_EQ(backend->volume(0), 0.5f);
}

TEST_F(Sounds, ARandomVolumeStaysWithinItsBounds) {
  for (int i = 0; i < 50; ++i) {
    const float v = sounds->PlayRandomVolume("beep", 0.2f, 0.4f, false).volume;
    EXPECT_GE(v, 0.2f);
    EXPECT_LE(v, 0.4f);
  }
}

TEST_F(Sounds, ALoopIsNotTakenBackUntilItIsStopped) {
  AudioSource& source = sounds->Play("beep", 1, true);
  // Two seconds, about eighteen lengths of the clip, so a source that did not loop would have
  // ended long before.
  engine.RunFrames(120);
  EXPECT_EQ(sounds->playingInstances.size(), 1u);
  EXPECT_TRUE(ObjectOf(source).activeSelf());
  source.Stop();
  engine.RunFrames(1);
  EXPECT_TRUE(sounds->playingInstances.empty());
  EXPECT_FALSE(ObjectOf(source).activeSelf());
}

TEST_F(Sounds, APausedSourceIsTakenBackToo) {
  AudioSource& source = sounds->Play("hum");
  // Pausing counts as no longer playing. A caller cannot pause a sound and resume it later through
  // the same reference, because by then the source may be serving another play.
  source.Pause();
  engine.RunFrames(1);
  EXPECT_TRUE(sounds->playingInstances.empty());
  EXPECT_FALSE(ObjectOf(source).activeSelf());
}

TEST_F(Sounds, AReusedSourceCarriesNothingOver) {
  AudioSource& looped = sounds->Play("beep", 0.3f, true);
  looped.Stop();
  engine.RunFrames(1);
  AudioSource& again = sounds->Play("beep");
  // The same source comes back, so the next two checks show that its loop flag and its volume of
  // 0.3 were overwritten, not merely that a new source has defaults.
  EXPECT_EQ(&again, &looped);
  EXPECT_FALSE(again.loop);
  EXPECT_FLOAT_EQ(again.volume, 1.0f);
  engine.RunFrames(7);
  EXPECT_TRUE(sounds->playingInstances.empty());
}

TEST_F(Sounds, ASourceObjectDestroyedFromOutsideIsReplaced) {
  GameObject& gone = ObjectOf(sounds->Play("beep"));
  // Eight frames are about 0.133 s, so the beep has ended and its source is in the pool when the
  // object is destroyed. The next play must get past that dead entry.
  engine.RunFrames(8);
  engine.DestroyImmediate(gone);
  AudioSource& fresh = sounds->Play("beep");
  EXPECT_TRUE(fresh.isPlaying());
  // And one destroyed while playing simply leaves the playing list.
  engine.DestroyImmediate(fresh.gameObject());
  engine.RunFrames(1);
  EXPECT_TRUE(sounds->playingInstances.empty());
}

TEST_F(Sounds, ASoundPlayedBeforeThePlayersStartUpIsKept) {
  GameObject& go = engine.CreateObject("Early");
  go.SetActive(false);
  auto& early = go.AddComponent<EasySounds>();
  early.clipDefinitions = {Def("beep", beep)};
  go.SetActive(true);  // created, not started yet
  AudioSource& source = early.Play("beep", 1, true);
  engine.RunFrames(1);  // its start-up runs now
  ASSERT_EQ(early.playingInstances.size(), 1u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(Sounds, FindInstanceNamesWhatIsMissing) {
  engine.CreateObject("Plain");
  EXPECT_EQ(&EasySounds::FindInstance("Sounds"), sounds);
  EXPECT_EQ(ErrorOf([] { EasySounds::FindInstance("Nope"); }), "No EasySounds named Nope");
  EXPECT_EQ(ErrorOf([] { EasySounds::FindInstance("Plain"); }), "No EasySounds component on Plain");
  sounds->gameObject().SetActive(false);  // only active objects are found
  EXPECT_EQ(ErrorOf([] { EasySounds::FindInstance("Sounds"); }), "No EasySounds named Sounds");
}

TEST(EasySoundsContent, DefinitionsAreReadWithTheirDefaults) {
  RegisterSoundComponents();
  // In this brace form a list made up only of pairs that begin with a string becomes an object and
  // other lists become arrays, so the extra braces after "components" make an array of one object.
  const nlohmann::json prefab = {
      {"name", "EasySounds"},
      {"components",
       {{{"type", "EasySounds"},
         {"clipDefinitions",
          {{{"name", "coin"}, {"clip", "sounds/coin.wav"}},
           {{"name", "crash"}, {"clip", "sounds/crash.wav"}, {"priority", 20}}}}}}}};
  // Both clip files have to exist in the content, since an absent one is an error, as the
  // MissingClip case below shows.
  auto go = platform::ReadPrefab(prefab, "sounds.json");
  const auto& defs = go->GetComponent<EasySounds>()->clipDefinitions;
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].name, "coin");
  EXPECT_EQ(defs[0].priority, 128);
  EXPECT_EQ(defs[0].clip.path(), "sounds/coin.wav");
  EXPECT_EQ(defs[1].priority, 20);
}

struct BadDefinition {
  const char* name;
  nlohmann::json definition;
  const char* error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadDefinition& c, std::ostream* os) {
  *os << c.name;
}

class EasySoundsBadContent : public ::testing::TestWithParam<BadDefinition> {};

TEST_P(EasySoundsBadContent, NamesTheFileAndTheField) {
  RegisterSoundComponents();
  const nlohmann::json prefab = {
      {"name", "EasySounds"},
      {"components", {{{"type", "EasySounds"}, {"clipDefinitions", {GetParam().definition}}}}}};
  // If the read succeeds the text is empty and all three searches fail, so a bad definition that
  // is accepted is caught too.
  const std::string error = ErrorOf([&] { platform::ReadPrefab(prefab, "sounds.json"); });
  EXPECT_NE(error.find("sounds.json"), std::string::npos) << error;
  EXPECT_NE(error.find("clipDefinitions[0]"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The last argument makes the case name part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Definitions, EasySoundsBadContent,
    ::testing::Values(
        BadDefinition{"NoName", {{"clip", "sounds/coin.wav"}}, "needs \"name\""},
        BadDefinition{"UnknownKey", {{"name", "a"}, {"volume", 1}}, "unknown key \"volume\""},
        BadDefinition{"PriorityOutOfRange", {{"name", "a"}, {"priority", 300}}, "priority"},
        BadDefinition{"MissingClip", {{"name", "a"}, {"clip", "sounds/none.wav"}}, "none.wav"}),
    [](const auto& info) { return std::string(info.param.name); });
