/*
 * Hides the label at start and then waits for the message that fills and shows it.
 */
#include "flow/SaveFailureNotice.h"

#include "helpers/Require.h"

void SaveFailureNotice::OnStart() {
  // Requiring the label here makes a missing one fail at start, not at the first failed save.
  Lookup::Require(label, "SaveFailureNotice label").gameObject().SetActive(false);
  mediator->Subscribe<GameMessages::ProgressNotSaved>(
      {this, &SaveFailureNotice::OnProgressNotSaved});
}

std::string SaveFailureNotice::TextFor(const std::string& reason) {
  return "Progress not saved: " + reason;
}

void SaveFailureNotice::OnProgressNotSaved(const GameMessages::ProgressNotSaved& message) {
  platform::LumoLabel& text = Lookup::Require(label, "SaveFailureNotice label");
  text.text = TextFor(message.reason);
  text.gameObject().SetActive(true);
}
