#pragma once

#include <string>

#include "messaging/GameMessages.h"
#include "messaging/MediatorKinetra.h"
#include "platform/lumo/LumoLabel.h"

// Tells the player on screen that the end of the level just played could not be stored, and
// why: when the game posts ProgressNotSaved, `label` gets the text and its object (kept
// hidden until then) is shown over whatever end screen is up. It stays until the scene
// reloads for the next level; the next ending that stores hides nothing, as a new scene has
// a new notice.
class SaveFailureNotice : public Tolvane::MediatorKinetra {
 public:
  platform::Ref<platform::LumoLabel> label;

  void OnStart() override;
  static std::string TextFor(const std::string& reason);

 private:
  void OnProgressNotSaved(const GameMessages::ProgressNotSaved& message);
};
