// The scripts the docs tell people to run start as they are named: a file under scripts/
// that begins with "#!" has its run bit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(Scripts, EveryScriptWithAnInterpreterLineCanBeRun) {
  namespace fs = std::filesystem;
  const fs::path scripts = fs::path(PELOTON_CONTENT_DIR).parent_path() / "scripts";
  ASSERT_TRUE(fs::is_directory(scripts));
  int seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    char head[2] = {};
    if (!in.read(head, 2) || head[0] != '#' || head[1] != '!') continue;
    ++seen;
    EXPECT_NE(entry.status().permissions() & fs::perms::owner_exec, fs::perms::none)
        << entry.path() << " starts with #! but has no run bit (chmod +x)";
  }
  EXPECT_GT(seen, 0);
}
