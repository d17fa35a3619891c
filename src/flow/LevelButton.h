#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoLabel.h"

// One button of the level select. It shows its level's number; a level past the next unwon
// one (index > MaxFinishedLevel + 1) is locked: the lock mark shows and a tap does nothing.
// A tap on an unlocked level plays it: the level is handed to the next gameplay controller
// and the entry scene reloads into the waiting state.
class LevelButton : public platform::Component {
 public:
  platform::Ref<platform::LumoLabel> label;        // shows the level number
  platform::Ref<platform::GameObject> lockedMark;  // shown only while the level is locked

  // Set by the level select when it creates the button.
  void SetLevel(int levelIndex);
  int LevelIndex() const { return levelIndex_; }
  bool Locked() const;
  // What a tap does; false when nothing happened (locked, no level, a reload pending).
  bool Play();

  void OnCreate() override;

 private:
  int levelIndex_ = -1;
};
