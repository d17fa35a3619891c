#include "flow/LevelSelectController.h"

#include <stdexcept>

#include "flow/LevelButton.h"
#include "gui/LumoFullscreenMask.h"
#include "helpers/Require.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/lumo/LumoGrid.h"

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
  if (levelsPerPage < 1) throw std::invalid_argument("levelsPerPage must be 1 or more");
  platform::GameObject& book =
      Lookup::Require(platform::Engine::Get().scenes().FindObject("Book"), "scene object \"Book\"");
  const int count = levels ? levels->Length() : 0;
  if (count > 0) {
    Lookup::Require(levelButtonTemplate, "levelButtonTemplate");
    Lookup::Require(pageTemplate, "pageTemplate");
  }
  platform::GameObject* page = nullptr;
  int onPage = 0;
  for (int i = 0; i < count; ++i) {
    if (!page || onPage == levelsPerPage) {
      if (page) GridOf(*page).Reposition();
      page = &CopyInto(*pageTemplate, book);
      onPage = 0;
    }
    platform::GameObject& button = CopyInto(*levelButtonTemplate, *page);
    ++onPage;
    if (auto* level = button.GetComponent<LevelButton>()) level->SetLevel(i);
  }
  // The last page is laid out too, or its buttons would all sit where they were copied.
  if (page) GridOf(*page).Reposition();
  GridOf(book).Reposition();
}

void LevelSelectController::OnEnable() {
  // Every visit, not only the first: the screen that led here may have left the mask covering.
  Tolvane::GUI::LumoFullscreenMask::Apply(
      [](Tolvane::GUI::LumoFullscreenMask& mask) { mask.FadeOut(); }, "FullscreenMaskRoot");
}

void LevelSelectController::OnStart() {
  CreateButtons();
  Tolvane::GUI::LumoFullscreenMask::Apply(
      [](Tolvane::GUI::LumoFullscreenMask& mask) { mask.FadeOut(); }, "FullscreenMaskRoot");
}
