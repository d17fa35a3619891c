/*
 * Derives each level's state from the stored progress on demand, so nothing here has to be kept in
 * step with the store. SetLevel paints that state once, while Play works it out again at the tap
 * before asking for the reload.
 */
#include "flow/LevelButton.h"

#include <string>

#include "flow/EntryReload.h"
#include "flow/GamePlayController.h"
#include "persistence/Persist.h"
#include "platform/lumo/LumoButton.h"

using Tolvane::Persistence::Persist;

void LevelButton::OnCreate() {
  // Copies of the template come here too, so every copy hooks its own button.
  if (auto* button = gameObject().GetComponent<platform::LumoButton>()) {
    // The listener holds a Ref, not a bare `this`, so a click that comes after this component is
    // gone does nothing.
    button->AddClickListener([self = platform::Ref<LevelButton>(this)] {
      if (LevelButton* live = self.get()) live->Play();
    });
  }
}

bool LevelButton::Locked() const {
  return progress() == Progress::Locked;
}

LevelButton::Progress LevelButton::progress() const {
  const int next = Persist::MaxFinishedLevel() + 1;
  // With MaxFinishedLevel() at 4, next is 5: index 4 is Done, 5 Current, 6 Locked. The initial -1
  // counts as Locked, so a button never given a level cannot be played.
  if (levelIndex_ < 0 || levelIndex_ > next) return Progress::Locked;
  return levelIndex_ == next ? Progress::Current : Progress::Done;
}

void LevelButton::SetLevel(int levelIndex) {
  levelIndex_ = levelIndex;
  const Progress state = progress();
  const bool locked = state == Progress::Locked;
  if (auto* text = label.get()) text->text = std::to_string(levelIndex + 1);
  if (auto* mark = lockedMark.get()) mark->SetActive(locked);
  if (auto* mark = doneMark.get()) mark->SetActive(state == Progress::Done);
  if (auto* mark = currentMark.get()) mark->SetActive(state == Progress::Current);
  if (auto* button = gameObject().GetComponent<platform::LumoButton>())
    button->interactable = !locked;
}

bool LevelButton::Play() {
  // Checked before the index is written, or a second tap would change the level of a reload
  // already on its way.
  if (Locked() || EntryReload::IsPending()) return false;
  // The level the entry scene opened ends as an exit when the reload leaves it.
  GamePlayController::requestedLevelIndex = levelIndex_;
  return EntryReload::Request(Tolvane::GameStateManagement::GameState::GAME__WAITING);
}
