#pragma once

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "race/LevelCollection.h"

// The level select screen: at start-up it fills the scene object "Book" with pages of level
// buttons, one button per template of `levels`, `levelsPerPage` to a page, and uncovers the
// screen. A button template that carries a LevelButton is told its level index, so it can
// show its number, its state (done, current, locked), and play its level. Each page's
// buttons are then centred across the screen (a short last page too), and a
// LevelSelectPager on the same object, if any, shows the page of the next level to play.
// Every later showing uncovers it again.
//
// While the widget root lays a landscape window out, each page's grid holds
// `landscapePerLine` buttons to a line (0: as many as the page template's grid); the pages
// are laid out again whenever the window changes between the two shapes.
class LevelSelectController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> levelButtonTemplate;
  platform::Ref<platform::GameObject> pageTemplate;
  platform::Asset<LevelCollection> levels;
  int levelsPerPage = 20;
  int landscapePerLine = 0;

  void CreateButtons();
  void OnEnable() override;
  // Moves each page of the book sideways so that its buttons stand centred on the origin
  // of the book's parent (the screen's middle, or where a landscape layout puts the book).
  void CentrePages();
  void OnStart() override;
  void OnLateFrame() override;

 private:
  bool InLandscape() const;
  // Lays the pages out again when the window has changed between portrait and landscape.
  void FollowShape();
  int PerLine() const;

  bool landscape_ = false;
};

// Moves `page` sideways so that its active buttons stand centred on the origin of `screen`.
void CentreAcross(platform::Transform& page, const platform::Transform& screen);
// What a book's pages are centred on: the book's parent, or `fallback` for a book at the top.
const platform::Transform& CentreOf(const platform::GameObject& book,
                                    const platform::Transform& fallback);
