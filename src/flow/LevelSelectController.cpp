#include "flow/LevelSelectController.h"

#include <stdexcept>

#include "flow/FlowLookup.h"
#include "flow/LevelButton.h"
#include "gui/LumoFullscreenMask.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/lumo/LumoGrid.h"

namespace {

platform::LumoGrid& GridOf(platform::GameObject& go) {
  return FlowLookup::Require(go.GetComponent<platform::LumoGrid>(),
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
  platform::GameObject& book = FlowLookup::Require(
      platform::Engine::Get().scenes().FindObject("Book"), "scene object \"Book\"");
  const int count = levels ? levels->Length() : 0;
  if (count > 0) {
    FlowLookup::Require(levelButtonTemplate, "levelButtonTemplate");
    FlowLookup::Require(pageTemplate, "pageTemplate");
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

void LevelSelectController::OnStart() {
  CreateButtons();
  Tolvane::GUI::LumoFullscreenMask::Apply(
      [](Tolvane::GUI::LumoFullscreenMask& mask) { mask.FadeOut(); }, "FullscreenMaskRoot");
}
