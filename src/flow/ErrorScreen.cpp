/*
 * Wraps a failure reason to the label's line length and shows it, with a button that reloads the
 * entry scene into the main menu.
 */
#include "flow/ErrorScreen.h"

#include "flow/EntryReload.h"
#include "helpers/Require.h"
#include "platform/core/GameObject.h"

std::string ErrorScreen::WrapWords(const std::string& text, size_t lineChars) {
  std::string out;
  size_t lineLength = 0;
  size_t start = 0;
  while (start < text.size()) {
    if (text[start] == '\n') {
      out += '\n';
      lineLength = 0;
      ++start;
      continue;
    }
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    const size_t word = end - start;
    // The 1 is the space that would join the word: with lineChars 10, "aaa bbbb" reaches 8 and
    // adding "cccc" would make 13, so "cccc" starts a new line.
    if (lineLength > 0 && lineLength + 1 + word > lineChars) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out.append(text, start, word);
    lineLength += word;
    // A space is consumed here, while a newline is left for the next round, which copies it and
    // resets the line length.
    start = end < text.size() && text[end] == ' ' ? end + 1 : end;
  }
  return out;
}

void ErrorScreen::Show(const std::string& reason) {
  gameObject().SetActive(true);
  Lookup::Require(message.get(), "message of scene object \"" + gameObject().name() + "\"").text =
      WrapWords(reason, kLineChars);
}

void ErrorScreen::ToMainMenu() {
  EntryReload::Request(Tolvane::GameStateManagement::GameState::MAIN_MENU);
}

void ErrorScreen::OnCreate() {
  auto& button = Lookup::Require(menuButton.get(),
                                 "menuButton of scene object \"" + gameObject().name() + "\"");
  button.AddClickListener([self = platform::Ref<ErrorScreen>(this)] {
    if (ErrorScreen* live = self.get()) live->ToMainMenu();
  });
}
