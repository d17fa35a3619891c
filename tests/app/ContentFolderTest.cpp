/*
 * Gives CheckContentFolder five unusable paths in a temporary folder and expects each refusal to
 * quote the path, state its own reason and name the flag; the real content folder must then be
 * accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/ScenePath.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

// A folder that holds no game content is named with what is wrong and the flag that mends
// it, before any scene is looked for.
TEST(ContentFolder, AFolderWithoutTheGameIsNamedWithTheFlagThatMendsIt) {
  TempDir root;
  fs::create_directories(root.path / "empty");
  std::ofstream(root.path / "file") << "x";
  // A symlink may point at a name that does not exist yet, so the two can be made in turn to point
  // at each other.
  fs::create_symlink(root.path / "loopB", root.path / "loopA");
  fs::create_symlink(root.path / "loopA", root.path / "loopB");
  const struct {
    const char* name;
    fs::path folder;
    const char* said;
  } cases[] = {
      {"missing", root.path / "none", "does not exist"},
      {"a file", root.path / "file", "is a file, not a folder"},
      {"no scenes", root.path / "empty", "holds no game content (no scenes/Entry.json)"},
      {"symlink loop", root.path / "loopA", "cannot be read: Too many levels of symbolic links"},
      {"over-long name", root.path / std::string(300, 'x'), "cannot be read: File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      CheckContentFolder(c.folder.string(), true);
      // Records the failure without leaving the test, so the folders after this one are still
      // tried.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("content folder \"" + c.folder.string() + "\""), std::string::npos)
          << what;
      EXPECT_NE(what.find(c.said), std::string::npos) << what;
      EXPECT_NE(what.find("--content DIR"), std::string::npos) << what;
    }
  }
  EXPECT_NO_THROW(CheckContentFolder(PELOTON_CONTENT_DIR, false));
}
