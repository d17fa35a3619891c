#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoLabel.h"

// One button of the level select. It shows its level's number and where the player stands
// with it: done (won: index <= MaxFinishedLevel), current (the next to play: index ==
// MaxFinishedLevel + 1) or locked (past that one); the mark of its state shows, the others
// hide. A tap on a locked level does nothing; a tap on another plays it: the level is
// handed to the next gameplay controller and the entry scene reloads into the waiting state.
class LevelButton : public platform::Component {
 public:
  enum class Progress { Done, Current, Locked };

  platform::Ref<platform::LumoLabel> label;         // shows the level number
  platform::Ref<platform::GameObject> lockedMark;   // shown only while the level is locked
  platform::Ref<platform::GameObject> doneMark;     // shown only once the level is won
  platform::Ref<platform::GameObject> currentMark;  // shown only on the next level to play

  // Set by the level select when it creates the button.
  void SetLevel(int levelIndex);
  int LevelIndex() const { return levelIndex_; }
  bool Locked() const;
  Progress progress() const;
  // What a tap does; false when nothing happened (locked, no level, a reload pending).
  bool Play();

  void OnCreate() override;

 private:
  int levelIndex_ = -1;
};
