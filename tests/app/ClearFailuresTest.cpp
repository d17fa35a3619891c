// What a new player or a level designer may get wrong on the command line or in the data
// folder: each gives one clear message and a non-zero status (2 for usage errors), and none
// hangs or crashes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The status starts at -1, which no expected status equals, so a command that could not be started
// fails its test.
struct Outcome {
  int status = -1;
  std::string out;
};

// `timeout` turns a hang into status 124 instead of a stuck suite.
Outcome Peloton(const std::string& args) {
  // Standard error is merged into the output, so messages are found on either stream. Input comes
  // from /dev/null, so a program that reads it gets end of file instead of waiting.
  const std::string command =
      "timeout 120 " + std::string(PELOTON_BINARY) + " " + args + " 2>&1 </dev/null";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // Read until fread returns 0, before pclose, so that a long output cannot fill the pipe and
  // block the program while we wait for it.
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not an exit code. An end by signal has no exit code and becomes
  // -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Puts a folder where the store file belongs; the data folder itself is made on the way.
void MakeStoreFolder(const fs::path& data) {
  fs::create_directories(data / "prefs.sqlite3");
}
void MakeDataDirAFile(const fs::path& data) {
  std::ofstream(data) << "not a folder";
}
// The store is a temporary that is gone before the permissions change, so the file exists and is
// no longer held open by this process.
void MakeReadOnlyStore(const fs::path& data) {
  { platform::PrefsStore(data).SetInt("Release2_MaxFinishedLevel", 0); }
  fs::permissions(data / "prefs.sqlite3",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}
void MakeEmptyStore(const fs::path& data) {
  // An ofstream creates the file but not its folder, so the folder comes first. Nothing is
  // written, which leaves a store of zero bytes.
  fs::create_directories(data);
  std::ofstream(data / "prefs.sqlite3").flush();
}
// For the rows whose arguments do not mention DATA and so need no folder.
void MakeNothing(const fs::path&) {}

struct Example {
  const char* name;
  void (*prepare)(const fs::path& dataDir);
  const char* args;  // DATA stands for the data folder
  int status;
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const Example& c, std::ostream* os) {
  *os << c.name;
}

// A name becomes part of the test's name, so it must be unique and made of letters and digits.
// `says` is a piece of the message, not the whole of it.
const Example kExamples[] = {
    {"RaceWithAnEmptyLevel", MakeNothing, "--headless --race \"\"", 2, "--race needs a level file"},
    {"RaceWithAFolderAsLevel", MakeNothing, "--headless --race levels", 1,
     "is a folder, not a content file"},
    {"RaceWithEndlessSeconds", MakeNothing,
     "--headless --race levels/test_track.json --seconds inf", 2,
     "--seconds must be a finite number"},
    {"GameWithAFolderAsStore", MakeStoreFolder, "--headless --autopilot --data-dir DATA", 1,
     "is a folder, not a file"},
    {"DumpWithAFolderAsStore", MakeStoreFolder, "prefs dump --data-dir DATA", 1,
     "is a folder, not a file"},
    {"ResetWithAFolderAsStore", MakeStoreFolder, "prefs reset --data-dir DATA", 1,
     "is a folder, not a file"},
    {"GameWithAFileAsDataDir", MakeDataDirAFile, "--headless --autopilot --data-dir DATA", 1,
     "is a file, not a folder"},
    {"DumpWithAFileAsDataDir", MakeDataDirAFile, "prefs dump --data-dir DATA", 1,
     "is a file, not a folder"},
    {"ResetWithAFileAsDataDir", MakeDataDirAFile, "prefs reset --data-dir DATA", 1,
     "is a file, not a folder"},
    {"GameWithAReadOnlyStore", MakeReadOnlyStore, "--headless --autopilot --data-dir DATA", 1,
     "is read-only: make it writable"},
    {"ResetWithAReadOnlyStore", MakeReadOnlyStore, "prefs reset --data-dir DATA", 1,
     "is read-only: make it writable"},
    {"DumpOfAnEmptyStoreFile", MakeEmptyStore, "prefs dump --data-dir DATA", 1,
     "the file is empty"},
};

class ClearFailure : public ::testing::TestWithParam<Example> {};

TEST_P(ClearFailure, OneMessageAndTheRightStatus) {
  const Example& c = GetParam();
  TempDir root;
  // Not created here: `prepare` decides whether this path becomes a folder, a file or nothing.
  const fs::path data = root.path / "data";
  c.prepare(data);
  std::string args = c.args;
  // The command goes through a shell, hence the quotes around the path. In "prefs dump --data-dir
  // DATA" the word is found at 22 and its 4 characters are replaced; arguments without it stay as
  // they are.
  if (const size_t at = args.find("DATA"); at != std::string::npos)
    args.replace(at, 4, "'" + data.string() + "'");
  const Outcome run = Peloton(args);
  EXPECT_EQ(run.status, c.status) << run.out;
  EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  // Looks at c.args, because DATA has already been replaced in `args`. A refused data folder must
  // be named in the message so that the user can find it.
  if (c.status == 1 && std::string(c.args).find("DATA") != std::string::npos) {
    EXPECT_NE(run.out.find(data.string()), std::string::npos) << "the path is not named";
  }
  if (c.status == 2) {
    EXPECT_NE(run.out.find("usage:"), std::string::npos) << run.out;
  }
  std::error_code ec;
  // Gives the write permission taken by MakeReadOnlyStore back before `root` is destroyed. In rows
  // without a store file the call fails, and `ec` takes the error instead of an exception.
  fs::permissions(data / "prefs.sqlite3", fs::perms::owner_write, fs::perm_options::add, ec);
}

INSTANTIATE_TEST_SUITE_P(Examples, ClearFailure, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// The race that once stalled its clock at t = 524287 and never ended: now the stranded car
// is lost and the race ends long before its time limit.
TEST(ClearFailures, ARaceGivenSixHundredThousandSecondsStillEnds) {
  const Outcome run =
      Peloton("--headless --race levels/test_track.json --no-input --seed 4 --seconds 600000");
  // 600000 seconds lie beyond the 524287 at which the clock stalled. A run that took over 120 real
  // seconds would come back as 124 and fail here.
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("race: finished=no cars=0 "), std::string::npos) << run.out;
}

}  // namespace
