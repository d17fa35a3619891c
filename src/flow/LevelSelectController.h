#pragma once

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "race/LevelCollection.h"

// The level select screen: at start-up it fills the scene object "Book" with pages of level
// buttons, one button per template of `levels`, `levelsPerPage` to a page, and uncovers the
// screen. A button template that carries a LevelButton is told its level index, so it can
// show its number, its lock, and play its level. Every later showing uncovers it again.
class LevelSelectController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> levelButtonTemplate;
  platform::Ref<platform::GameObject> pageTemplate;
  platform::Asset<LevelCollection> levels;
  int levelsPerPage = 20;

  void CreateButtons();
  void OnEnable() override;
  void OnStart() override;
};
