/*
 * Checks how DefaultDataDir picks its folder from XDG_DATA_HOME and HOME, with a scope guard that
 * changes the variables and puts the previous state back afterwards.
 */
#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may no longer be valid after setenv.
    // An empty optional means the variable was unset, which differs from being set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(DefaultDataDir, FollowsXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/player");
  struct Case {
    const char* xdg;
    const char* expected;
  };
  // Only an absolute XDG_DATA_HOME counts: unset, empty and relative values all fall back to
  // .local/share under HOME.
  for (const Case& c :
       {Case{"/data", "/data/peloton"}, Case{nullptr, "/home/player/.local/share/peloton"},
        Case{"", "/home/player/.local/share/peloton"},
        Case{"relative/dir", "/home/player/.local/share/peloton"}}) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(platform::DefaultDataDir(), std::filesystem::path(c.expected))
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DefaultDataDir, WithoutXdgDataHomeOrHomeThrows) {
  ScopedEnv home("HOME", nullptr);
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_THROW(platform::DefaultDataDir(), std::runtime_error);
}
