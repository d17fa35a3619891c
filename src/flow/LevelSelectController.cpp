/*
 * Builds the book of level pages at start and keeps its layout fitted to the window's shape.
 * OnStart creates the buttons, centres the pages and only then binds the pager, which records the
 * page positions it finds. From then on each late frame compares the current shape with
 * `landscape_`, and a difference lays out the grids again, recentres the pages and lets the pager
 * show its page anew.
 */
#include "flow/LevelSelectController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "flow/LevelButton.h"
#include "flow/LevelSelectPager.h"
#include "gui/LumoFullscreenMask.h"
#include "helpers/Require.h"
#include "persistence/Persist.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/lumo/LumoGrid.h"
#include "platform/lumo/LumoRoot.h"

namespace {

platform::LumoGrid& GridOf(platform::GameObject& go) {
  return Lookup::Require(go.GetComponent<platform::LumoGrid>(),
                         "LumoGrid on \"" + go.name() + "\"");
}

// A copy below `parent` that keeps its world placement, at unit scale and shown (templates
// usually wait hidden in the scene).
platform::GameObject& CopyInto(const platform::GameObject& original, platform::GameObject& parent) {
  platform::GameObject& copy = platform::Instantiate(original, &parent.transform(), true);
  copy.transform().SetLocalScale(glm::vec3(1));
  copy.SetActive(true);
  return copy;
}

}  // namespace

void LevelSelectController::CreateButtons() {
  // Checked before anything is copied; OnStart also divides by this value after the buttons are
  // built.
  if (levelsPerPage < 1) throw std::invalid_argument("levelsPerPage must be 1 or more");
  platform::GameObject& book =
      Lookup::Require(platform::Engine::Get().scenes().FindObject("Book"), "scene object \"Book\"");
  const int count = levels ? levels->Length() : 0;
  // The templates are needed only when there is a level to show; without levels the book simply
  // gets no pages.
  if (count > 0) {
    Lookup::Require(levelButtonTemplate, "levelButtonTemplate");
    Lookup::Require(pageTemplate, "pageTemplate");
  }
  platform::GameObject* page = nullptr;
  int onPage = 0;
  // Recorded before the first page is made, because PerLine() reads it and FollowShape() later
  // compares against it.
  landscape_ = InLandscape();
  for (int i = 0; i < count; ++i) {
    // With 45 levels and 20 to a page, new pages start at i = 0, 20 and 40, and the last holds 5
    // buttons. A full page is laid out when its successor starts.
    if (!page || onPage == levelsPerPage) {
      if (page) GridOf(*page).Reposition();
      page = &CopyInto(*pageTemplate, book);
      GridOf(*page).maxPerLine = PerLine();
      onPage = 0;
    }
    platform::GameObject& button = CopyInto(*levelButtonTemplate, *page);
    ++onPage;
    if (auto* level = button.GetComponent<LevelButton>()) level->SetLevel(i);
  }
  // The last page is laid out too, or its buttons would all sit where they were copied.
  if (page) GridOf(*page).Reposition();
  // The book carries a grid of its own, which spreads the pages; the pager later takes these
  // places as its reference.
  GridOf(book).Reposition();
}

void LevelSelectController::OnEnable() {
  FollowShape();  // the window may have changed its shape while the screen was hidden
  // Every visit, not only the first: the screen that led here may have left the mask covering.
  Tolvane::GUI::LumoFullscreenMask::Apply(
      [](Tolvane::GUI::LumoFullscreenMask& mask) { mask.FadeOut(); }, "FullscreenMaskRoot");
}

bool LevelSelectController::InLandscape() const {
  const platform::LumoRoot* root = platform::LumoRoot::NearestTo(gameObject());
  return root && root->InLandscape(platform::Engine::Get().screenSize());
}

int LevelSelectController::PerLine() const {
  // Read from the template, not from a page, since the pages' own maxPerLine is overwritten on
  // every change of shape.
  const int portrait = pageTemplate ? GridOf(*pageTemplate).maxPerLine : 0;
  return landscape_ && landscapePerLine > 0 ? landscapePerLine : portrait;
}

const platform::Transform& CentreOf(const platform::GameObject& book,
                                    const platform::Transform& fallback) {
  const platform::Transform* parent = book.transform().parent();
  return parent ? *parent : fallback;
}

void CentreAcross(platform::Transform& page, const platform::Transform& screen) {
  // Starting with lo above hi marks "no button seen": a page without active buttons leaves them so
  // and is not moved.
  float lo = std::numeric_limits<float>::max(), hi = -lo;
  for (platform::Transform* button : page.children()) {
    if (!button->gameObject().activeSelf()) continue;
    const float x = screen.InverseTransformPoint(button->position()).x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  if (lo > hi) return;
  // Buttons spanning x = -300 to 100 in the screen's space have their middle at -100, so the page
  // shifts by 100 along that space's x axis. Both points are converted to world space first
  // because the page's world position is what changes.
  const glm::vec3 middle = screen.TransformPoint(glm::vec3((lo + hi) / 2, 0, 0));
  const glm::vec3 centre = screen.TransformPoint(glm::vec3(0));
  page.SetPosition(page.position() + (centre - middle));
}

void LevelSelectController::CentrePages() {
  platform::GameObject* book = platform::Engine::Get().scenes().FindObject("Book");
  if (!book) return;
  for (platform::Transform* page : book->transform().children())
    CentreAcross(*page, CentreOf(*book, transform()));
}

void LevelSelectController::OnLateFrame() {
  // After the frame step, in which the screen's other objects took their places for the shape.
  FollowShape();
}

void LevelSelectController::FollowShape() {
  // Runs every late frame, so an unchanged shape must end here; the grids are laid out again only
  // on a change.
  if (InLandscape() == landscape_) return;
  landscape_ = !landscape_;
  platform::GameObject* book = platform::Engine::Get().scenes().FindObject("Book");
  if (!book) return;
  for (platform::Transform* page : book->transform().children()) {
    platform::LumoGrid& grid = GridOf(page->gameObject());
    grid.maxPerLine = PerLine();
    grid.Reposition();
  }
  // Centring measures the buttons where the grids have just put them, so it follows the loop. The
  // pager comes last and places the book and its current page again.
  CentrePages();
  if (auto* pager = gameObject().GetComponent<LevelSelectPager>()) pager->Show(pager->Page());
}

void LevelSelectController::OnStart() {
  CreateButtons();
  CentrePages();
  if (auto* pager = gameObject().GetComponent<LevelSelectPager>()) {
    const int next = Tolvane::Persistence::Persist::MaxFinishedLevel() + 1;
    const int count = levels ? levels->Length() : 0;
    // With 45 levels and 20 to a page, next = 26 opens page 1. Once all are won, next = 45 is held
    // to 44 and opens page 2, the last; an empty collection gives an upper bound of 0.
    const int page = std::min(next, std::max(count - 1, 0)) / levelsPerPage;
    pager->Bind(Lookup::Require(platform::Engine::Get().scenes().FindObject("Book"),
                                "scene object \"Book\""),
                page);
  }
}
