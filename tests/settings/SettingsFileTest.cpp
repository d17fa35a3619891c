/*
 * Checks what SettingsFile does with real files in a temporary folder: a test puts a settings.json
 * there, by hand or through Save, loads it, and compares the settings, the logged warnings and
 * what is left on the disk. Throughout, Load gives usable settings whatever it finds, falling back
 * to defaults for what it cannot use. What it rejects is reported in a warning and kept in a copy
 * beside the file where that is possible. The window size is tested apart, since a bad size simply
 * counts as none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::LogLevel;

// Binary mode keeps the bytes as they are, so a copy can be compared exactly with what was
// written. A file that cannot be opened reads as empty text.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  // The stream is a temporary that closes at the end of this statement, so the text is on the disk
  // before the next Load. Any earlier content is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // The order of the members matters: file is built from data.path, so the folder must exist
  // first, and it is also the last to be destroyed.
  TempDir data;
  SettingsFile file{data.path};
  platform::LogCapture log;
};

// A missing file is the normal state of a new installation, not a fault, so the defaults come
// without a warning.
TEST_F(SettingsFileTest, AFirstStartReadsTheDefaultsQuietly) {
  EXPECT_EQ(file.path(), data.path / "settings.json");
  EXPECT_EQ(file.Load(), Settings{});
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SettingsFileTest, WhatIsSavedIsReadBackAndNothingIsLeftBeside) {
  const Settings chosen{
      .fullscreen = true, .effectsVolume = 0.7f, .muted = true, .vibration = false};
  ASSERT_TRUE(file.Save(chosen));
  // A second SettingsFile on the same folder does the reading, so the values must come from the
  // disk and not from anything the first object remembers.
  EXPECT_EQ(SettingsFile(data.path).Load(), chosen);
  // The float nearest to 0.7 is about 0.69999999; widened to double and written in full, it would
  // show those digits in the file.
  EXPECT_NE(ReadText(file.path()).find("\"effectsVolume\": 0.7"), std::string::npos)
      << "a short decimal, as a person would write it:\n"
      << ReadText(file.path());

  ASSERT_TRUE(file.Save(Settings{}));  // replaces the file
  EXPECT_EQ(file.Load(), Settings{});
  int entries = 0;
  // Everything in the folder is counted, so a leftover temporary file or an unneeded copy would
  // make this 2.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data.path)) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file stays in the data folder";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SettingsFileTest, SavingCreatesAMissingDataFolder) {
  SettingsFile nested(data.path / "new" / "folder");
  ASSERT_TRUE(nested.Save(Settings{.muted = true}));
  EXPECT_TRUE(nested.Load().muted);
}

// The text is a std::string, not a C string, because one of the cases contains a zero byte.
struct BrokenFile {
  const char* name;
  std::string text;
};

class BrokenSettingsFileTest : public SettingsFileTest,
                               public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSettingsFileTest, GivesTheDefaultsWithAWarningAndKeepsACopy) {
  WriteText(file.path(), GetParam().text);
  EXPECT_EQ(file.Load(), Settings{});
  ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_NE(log.Lines(LogLevel::Warning)[0].find(file.path().string()), std::string::npos)
      << log.Lines(LogLevel::Warning)[0];
  // The copy must match the rejected text byte for byte, whatever it holds.
  EXPECT_EQ(ReadText(file.brokenCopyPath()), GetParam().text);

  // The next save replaces the broken file; the copy keeps what the player had.
  ASSERT_TRUE(file.Save(Settings{.vibration = false}));
  EXPECT_FALSE(file.Load().vibration);
  EXPECT_EQ(ReadText(file.brokenCopyPath()), GetParam().text);
}

// An array and a number are valid JSON but not an object with fields, so they are treated like
// text that does not parse. The binary case gives its length, 3, because its first byte is zero
// and would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSettingsFileTest,
                         ::testing::Values(BrokenFile{"Empty", ""},
                                           BrokenFile{"CutShort", "{\"muted\": tr"},
                                           BrokenFile{"NotJson", "muted=true\n"},
                                           BrokenFile{"AnArray", "[true]"},
                                           BrokenFile{"ANumber", "1"},
                                           BrokenFile{"BinaryJunk", std::string("\0\xff{", 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, ABadValueFallsBackAloneAndIsNamed) {
  const std::string text =
      R"({"fullscreen": "yes", "effectsVolume": 1.5, "muted": true, "vibration": null})";
  WriteText(file.path(), text);
  const Settings read = file.Load();
  EXPECT_EQ(read.fullscreen, Settings{}.fullscreen);
  EXPECT_EQ(read.effectsVolume, Settings{}.effectsVolume);
  EXPECT_EQ(read.vibration, Settings{}.vibration);
  EXPECT_TRUE(read.muted) << "the good value is kept";
  const auto warnings = log.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  const char* keys[] = {"\"fullscreen\"", "\"effectsVolume\"", "\"vibration\""};
  // Warnings are matched to keys by position, so they must come in the order fullscreen,
  // effectsVolume, vibration. The size check above keeps the index inside keys.
  for (size_t i = 0; i < warnings.size(); ++i) {
    EXPECT_NE(warnings[i].find(file.path().string()), std::string::npos) << warnings[i];
    EXPECT_NE(warnings[i].find(keys[i]), std::string::npos) << warnings[i];
  }
  EXPECT_EQ(ReadText(file.brokenCopyPath()), text) << "the rejected values are kept";
}

// One warning per broken file, which says where the old file went or why it could not be
// kept: a copy place taken by a folder is named, and a key given twice is named.
TEST_F(SettingsFileTest, ABrokenFileIsSaidOnceWithWhereItsCopyWent) {
  const struct {
    const char* name;
    const char* text;
    bool copyIsFolder;
    const char* said;
  } cases[] = {
      {"copy place a folder", "{broken", true, "which is a folder: move it away"},
      {"not JSON", "{broken", false, "is not valid JSON; using the default settings (the old"},
      {"key twice", R"({"muted": true, "muted": false})", false,
       "field \"muted\": the key is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so the copy left by the case before, whether file or folder, is
    // removed first.
    fs::remove_all(file.brokenCopyPath());
    if (c.copyIsFolder) fs::create_directories(file.brokenCopyPath());
    WriteText(file.path(), c.text);
    // Emptied for each case, so that the count of 1 below belongs to this Load alone.
    log.Clear();
    EXPECT_EQ(file.Load(), Settings{});
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_NE(log.Lines(LogLevel::Warning)[0].find(c.said), std::string::npos)
        << log.Lines(LogLevel::Warning)[0];
    // A folder that occupies the copy's place must still be there afterwards; the game may not
    // delete it to make room.
    EXPECT_EQ(fs::is_directory(file.brokenCopyPath()), c.copyIsFolder);
  }
}

// Unlike a bad value, an unknown key costs the player no setting, so it earns a warning but no
// copy.
TEST_F(SettingsFileTest, UnknownKeysAreIgnoredWithAWarning) {
  WriteText(file.path(), R"({"muted": true, "colour": "red"})");
  EXPECT_TRUE(file.Load().muted);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("\"colour\""), std::string::npos);
  EXPECT_FALSE(fs::exists(file.brokenCopyPath())) << "nothing the game knows was lost";
}

TEST_F(SettingsFileTest, AnUnreadableOrUnwritablePlaceIsReportedNotFatal) {
  // The folder has an entry inside, so a plain remove cannot clear it out of the way either.
  fs::create_directories(file.path() / "in-the-way");  // a folder where the file should be
  EXPECT_EQ(file.Load(), Settings{});
  ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << "cannot read it, nor keep a copy: said once";
  EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("cannot read " + file.path().string()),
            std::string::npos);
  EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("the old file could not be kept as"),
            std::string::npos);

  // Drops the warning from Load, so that the one counted next is the one from Save.
  log.Clear();
  EXPECT_FALSE(file.Save(Settings{})) << "a failed save does not pass for a good one";
  ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_NE(log.Lines(LogLevel::Warning)[0].find("cannot write " + file.path().string()),
            std::string::npos);
  EXPECT_TRUE(fs::is_directory(file.path() / "in-the-way"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data.path)) ++entries;
  // The one entry is the folder standing at the settings file's own path.
  EXPECT_EQ(entries, 1) << "the temporary file is removed";
}

}  // namespace

// The window's size the player left: kept as whole pixels; anything else is no size at all.
TEST(SettingsFileWindow, TheWindowSizeIsReadBackOnlyWhenItIsWholeAndSensible) {
  struct Case {
    const char* text;
    int width, height;
  };
  // A size needs both numbers: if either is absent or unusable, both read as 0. The rejected
  // widths are too small (20), not whole (360.5), not a number, and too large for a 32-bit int
  // (99999999999).
  const Case cases[] = {
      {R"({"windowWidth": 360, "windowHeight": 640})", 360, 640},
      {R"({})", 0, 0},
      {R"({"windowWidth": 360})", 0, 0},  // half a size
      {R"({"windowWidth": 20, "windowHeight": 640})", 0, 0},
      {R"({"windowWidth": 360.5, "windowHeight": 640})", 0, 0},
      {R"({"windowWidth": "big", "windowHeight": 640})", 0, 0},
      {R"({"windowWidth": 99999999999, "windowHeight": 640})", 0, 0},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so no file or copy from the case before can affect the result.
    TempDir data;
    const SettingsFile file(data.path);
    std::ofstream(file.path()) << c.text;
    const Settings read = file.Load();
    EXPECT_EQ(read.windowWidth, c.width) << c.text;
    EXPECT_EQ(read.windowHeight, c.height) << c.text;
  }
  TempDir data;
  const SettingsFile file(data.path);
  ASSERT_TRUE(file.Save({.windowWidth = 432, .windowHeight = 768}));
  EXPECT_EQ(file.Load().windowWidth, 432);
  // Save writes the file anew from the settings it is given, so the 432 by 768 stored just before
  // must disappear, not linger from the old file.
  ASSERT_TRUE(file.Save({}));
  EXPECT_EQ(ReadText(file.path()).find("window"), std::string::npos);  // none chosen, none written
}
