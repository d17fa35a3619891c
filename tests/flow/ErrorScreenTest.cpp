#include "flow/ErrorScreen.h"

#include <gtest/gtest.h>

namespace {

struct WrapCase {
  const char* text;
  size_t width;
  const char* wrapped;
};

// Labels break lines only at '\n': the reason is broken before each word that would run past
// the line, a word longer than a line keeps a line of its own, and its own breaks stay.
TEST(ErrorScreenWrap, BreaksBeforeTheWordThatWouldOverflow) {
  const WrapCase cases[] = {
      {"", 10, ""},
      {"short", 10, "short"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"a verylongwordindeed b", 6, "a\nverylongwordindeed\nb"},
      {"first line\nsecond", 40, "first line\nsecond"},
      {"exactly ten", 11, "exactly ten"},
  };
  for (const WrapCase& c : cases)
    EXPECT_EQ(ErrorScreen::WrapWords(c.text, c.width), c.wrapped) << '"' << c.text << '"';
}

}  // namespace
