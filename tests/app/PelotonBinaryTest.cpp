// Runs the built game binary the way a player, a level designer or CI does.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Display.h"
#include "support/ReadPng.h"
#include "support/RunPeloton.h"
#include "support/TempDir.h"

namespace {

// Trailing newlines go first, or the last line would come out empty: "a\nb\n" gives "b". Text
// without a newline is returned whole, and empty text stays empty.
std::string LastLine(const std::string& text) {
  std::string s = text;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  const size_t nl = s.rfind('\n');
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

// Each test gets its own temporary folder, so no stored progress passes from one test to the next.
// `data` must stay declared before `dir`, whose initialiser reads `data.path`.
class PelotonBinary : public ::testing::Test {
 protected:
  TempDir data;
  std::filesystem::path dir = data.path / "data";  // not there yet, as on a new machine
};

}  // namespace

TEST_F(PelotonBinary, HeadlessRunExitsAfterItsFramesAndPrefsDumpWorksBeforeAndAfter) {
  const ProcessResult fresh = Peloton("prefs dump --data-dir " + dir.string());
  EXPECT_EQ(fresh.status, 0) << fresh.out;
  // No entries; only the note (on stderr) that nothing is stored there yet.
  EXPECT_EQ(fresh.out.find(" = "), std::string::npos) << fresh.out;
  EXPECT_NE(fresh.out.find("there is no store at"), std::string::npos) << fresh.out;
  const ProcessResult play = Peloton("--headless --frames 120 --data-dir " + dir.string());
  EXPECT_EQ(play.status, 0) << play.out;
  const ProcessResult used = Peloton("prefs dump --data-dir " + dir.string());
  EXPECT_EQ(used.status, 0) << used.out;
}

// Status 2 marks an unusable command line, while the tests below expect 1 for missing content or a
// missing display.
TEST_F(PelotonBinary, BadFlagsPrintTheUsageAndExitWithStatusTwo) {
  const ProcessResult run = Peloton("--headless --frames many");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("usage:"), std::string::npos);
  EXPECT_NE(run.out.find("--frames"), std::string::npos);
}

TEST_F(PelotonBinary, RaceSandboxAutopilotWinsTheTestTrack) {
  const ProcessResult run =
      Peloton("--headless --race levels/test_track.json --autopilot --seed 3");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string last = LastLine(run.out);
  EXPECT_EQ(last.rfind("race: finished=yes ", 0), 0u) << run.out;
  // The "=" before and the space after pin the whole number: "spawned=10 " does not contain
  // "spawned=0 ", so only a true zero fails the check.
  EXPECT_EQ(last.find("spawned=0 "), std::string::npos) << last;
  EXPECT_EQ(last.find("money=0 "), std::string::npos) << last;
  const ProcessResult again =
      Peloton("--headless --race levels/test_track.json --autopilot --seed 3");
  EXPECT_EQ(LastLine(again.out), last);  // same seed, same race
}

// A lost race is still a completed run: the status stays 0 and the loss shows in the last line.
TEST_F(PelotonBinary, RaceSandboxWithoutInputRunsOffTheFirstCurve) {
  const ProcessResult run = Peloton("--headless --race levels/test_track.json --no-input");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string last = LastLine(run.out);
  EXPECT_EQ(last.rfind("race: finished=no cars=0 ", 0), 0u) << run.out;
}

TEST_F(PelotonBinary, RaceSandboxNamesAContentErrorAndExitsWithOne) {
  const ProcessResult run = Peloton("--headless --race levels/no_such_level.json");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("no_such_level.json"), std::string::npos) << run.out;
}

// The game itself, windowed or played by its autopilot, stops at start-up on a level file that
// is not there, as the race sandbox does, before anything is stored.
TEST_F(PelotonBinary, AMissingLevelFileStopsTheGameNamingItAndTheFoldersSearched) {
  for (const std::string mode : {"--frames 5", "--headless --frames 5", "--autopilot"}) {
    const ProcessResult run =
        Peloton(mode + " --level levels/no_such_level.json --data-dir " + dir.string());
    EXPECT_EQ(run.status, 1) << mode << "\n" << run.out;
    EXPECT_NE(run.out.find("peloton: content error: --level: no level file "
                           "\"levels/no_such_level.json\" in the content folder " +
                           std::string(PELOTON_CONTENT_DIR) + " or the current folder"),
              std::string::npos)
        << mode << "\n"
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir)) << mode << ": nothing was started";
  }
}

// Both passes use the same `dir`, so the second starts with whatever the first left there. The
// leading space in " --inspector" keeps it apart from the path before it.
TEST_F(PelotonBinary, ASceneRunsHeadlessForItsFramesWithOrWithoutTheInspector) {
  for (const std::string extra : {"", " --inspector"}) {
    const ProcessResult run =
        Peloton("--scene Race --headless --frames 30 --data-dir " + dir.string() + extra);
    EXPECT_EQ(run.status, 0) << extra << "\n" << run.out;
  }
}

// The blob scene: its tools run, and a scripted tap shrinks the blob, without a content error
// or an error logged on the way.
TEST_F(PelotonBinary, TheBlobSceneRunsHeadlessWithAScriptedTap) {
  const ProcessResult run =
      Peloton("--scene Blob --headless --tap 0.5 --frames 120 --data-dir " + dir.string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
}

TEST_F(PelotonBinary, AnUnknownSceneIsAContentErrorNamingItAndTheFolderSearched) {
  const ProcessResult run =
      Peloton("--scene Nowhere --headless --frames 5 --data-dir " + dir.string());
  EXPECT_EQ(run.status, 1);  // as a missing level file is for the race sandbox
  const std::string folder = std::string(PELOTON_CONTENT_DIR) + "/scenes";
  EXPECT_NE(run.out.find("peloton: content error: no scene \"Nowhere\" in " + folder),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Entry, Race"), std::string::npos) << run.out;  // what is there
  EXPECT_FALSE(std::filesystem::exists(dir)) << "nothing was started";
}

TEST_F(PelotonBinary, ASceneWithoutADisplayNeedsHeadless) {
  // `env -u` unsets both variables for the game alone, so the test takes the same path on a
  // desktop as on a machine without a display.
  const ProcessResult run = Peloton("--scene Race --frames 5 --data-dir " + dir.string(),
                                    "env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("run the scene with --headless --frames N"), std::string::npos) << run.out;
}

// The names cover a relative path, an absolute one and a bare "..". Status 2 rather than 1 shows
// that the name is refused as an argument, not looked up and missed.
TEST_F(PelotonBinary, ASceneNameThatWouldLeaveTheScenesFolderIsAUsageError) {
  for (const char* name : {"../levels/test_track", "/tmp/x", ".."}) {
    const ProcessResult run = Peloton(std::string("--scene ") + name + " --headless --frames 5");
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_NE(run.out.find("--scene takes the name of a scene in content/scenes, not a path"),
              std::string::npos)
        << run.out;
  }
}

namespace {

// A display named where no server answers does not get an invisible window: it is said, and
// the game is shown as without a display, played headless.
TEST_F(PelotonBinary, ADisplayWithNoServerIsSaidAndTheAutopilotPlaysHeadless) {
  const ProcessResult run = Peloton("--frames 100 --data-dir " + dir.string(),
                                    "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:8765 ");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("peloton: no display (no display server answers at DISPLAY=\":8765\"): "
                         "the autopilot plays the game headless\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("[info] window "), std::string::npos) << run.out;
}

TEST_F(PelotonBinary, WithoutADisplayThePlayCommandSaysSoAndTheAutopilotPlaysHeadless) {
  const ProcessResult run =
      Peloton("--frames 200 --data-dir " + dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(
      run.out.rfind("peloton: no display (DISPLAY and WAYLAND_DISPLAY are unset): the autopilot "
                    "plays the game headless\n",
                    0),
      0u)
      << run.out;
  EXPECT_NE(run.out.find("autopilot: an attempt is given up"), std::string::npos) << run.out;

  // The headless fallback cannot supply a window's picture, so here the same missing display ends
  // the run with 1 instead of 0.
  const ProcessResult shot = Peloton("--screenshot x.png --frames 2 --data-dir " + dir.string(),
                                     "env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.out.find("--screenshot needs a display"), std::string::npos) << shot.out;
}

TEST_F(PelotonBinary, AScreenshotRunWritesTheWindowsPictureAndExitsZero) {
  PELOTON_SKIP_WITHOUT_DISPLAY();
  const auto png = data.path / "race.png";
  const ProcessResult run = Peloton("--autopilot --screenshot " + png.string() +
                                    " --frames 30 --data-dir " + dir.string());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(testsupport::ReadPng(png).size, glm::ivec2(540, 960)) << run.out;
}

// Closing the window and a stop from outside (SIGTERM, Ctrl-C) take the same way out: the
// engine quits at the end of its frame and the store is closed with the level's start in it.
TEST_F(PelotonBinary, AStoppedGameExitsCleanlyWithItsProgressStored) {
  PELOTON_SKIP_WITHOUT_DISPLAY();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    execl(PELOTON_BINARY, PELOTON_BINARY, "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    // Reached only when `execl` fails. `_exit` leaves without running the exit handlers or
    // flushing the buffers inherited from the test process.
    _exit(127);
  }
  // With the parent's write end still open, `read` would never report the end of the output, and
  // the loops below would hang after the game exits.
  close(out[1]);
  // A failed check must not leave the game running.
  struct Reaper {
    pid_t pid;
    bool reaped = false;
    // Runs on an early return from a failed ASSERT too. SIGKILL cannot be ignored, and the wait
    // keeps a zombie process from staying behind.
    ~Reaper() {
      if (reaped) return;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } reaper{pid};
  // Once the level has started, its start is in the store.
  std::string text;
  std::array<char, 4096> buffer{};
  // The marker may be split between two reads, so all the text collected so far is searched each
  // time. If the output ends first, the check after the loop fails and prints it.
  while (text.find("Level start event") == std::string::npos) {
    const ssize_t n = read(out[0], buffer.data(), buffer.size());
    if (n <= 0) break;
    text.append(buffer.data(), static_cast<size_t>(n));
  }
  ASSERT_NE(text.find("Level start event"), std::string::npos) << text;
  kill(pid, SIGTERM);
  // Draining to the end of the output keeps the game from blocking on a full pipe while it shuts
  // down.
  while (read(out[0], buffer.data(), buffer.size()) > 0) {
  }
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Once waited for, the pid may be given to another process, so the reaper must no longer signal
  // it.
  reaper.reaped = true;
  // Fails if SIGTERM killed the game by its default action instead of leading to a normal exit.
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const ProcessResult dump = Peloton("prefs dump --data-dir " + dir.string());
  EXPECT_EQ(dump.status, 0);
  EXPECT_NE(dump.out.find("Release2_LevelStartsAmount_0 = 1"), std::string::npos) << dump.out;
}

}  // namespace

TEST_F(PelotonBinary, HelpVersionAndPrefsHelpPrintToStdoutAndExitZero) {
  for (const char* args : {"--help", "-h", "--version", "prefs --help", "prefs dump --help"}) {
    const ProcessResult run = Peloton(args, "");
    EXPECT_EQ(run.status, 0) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("peloton"), std::string::npos) << args;
  }
  EXPECT_NE(Peloton("--help").out.find("\n  --log-level LEVEL "), std::string::npos);
  EXPECT_EQ(Peloton("--version").out.rfind("peloton ", 0), 0u);
}

// An installed game (binary in <prefix>/games, content in <prefix>/share/peloton/content)
// reads the content beside it, not the source tree it was built from; --content still wins.
TEST_F(PelotonBinary, AnInstalledBinaryReadsTheContentBesideIt) {
  namespace fs = std::filesystem;
  const fs::path prefix = data.path / "usr";
  fs::create_directories(prefix / "games");
  const fs::path binary = prefix / "games" / "peloton";
  std::error_code ec;
  fs::create_hard_link(PELOTON_BINARY, binary, ec);  // a copy where the link cannot be made
  if (ec) fs::copy_file(PELOTON_BINARY, binary);
  const fs::path content = prefix / "share" / "peloton" / "content";
  fs::create_directories(content.parent_path());
  fs::copy(PELOTON_CONTENT_DIR, content, fs::copy_options::recursive);
  fs::remove(content / "scenes" / "Blob.json");  // only the installed copy lacks it

  const std::string run =
      binary.string() + " --scene Blob --headless --frames 5 --data-dir " + dir.string() + " 2>&1";
  FILE* pipe = popen(run.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1) << out;
  EXPECT_NE(out.find("no scene \"Blob\" in " + (content / "scenes").string()), std::string::npos)
      << out;

  const std::string overridden =
      binary.string() + " --scene Blob --headless --frames 5 --content " + PELOTON_CONTENT_DIR +
      " --data-dir " + dir.string() + " >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(overridden.c_str())), 0);
}
