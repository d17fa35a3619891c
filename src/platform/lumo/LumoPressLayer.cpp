#include "platform/lumo/LumoPressLayer.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/PressRouter.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoWidget.h"

namespace platform {
namespace {

bool TakesPresses(const GameObject& go) {
  const LumoWidget* widget = go.GetComponent<LumoWidget>();
  if (!widget || !widget->isActiveAndEnabled()) return false;
  for (const LumoEvents* e : go.GetComponents<LumoEvents>())
    if (e->isActiveAndEnabled()) return true;
  for (const LumoButton* b : go.GetComponents<LumoButton>())
    if (b->isActiveAndEnabled()) return true;
  return false;
}

struct Search {
  glm::vec2 point;
  glm::ivec2 screen;
  GameObject* top = nullptr;
  std::tuple<int, int, int> topKey{};  // panel depth, widget depth, visit order
  int visited = 0;
};

// Pre-order over the active subtree, so a later object wins a tie of depths. A root below
// this one is searched on its own, with its own scale.
void Visit(GameObject& go, const LumoPanel* panel, Search& search) {
  if (const LumoPanel* own = go.GetComponent<LumoPanel>()) panel = own;
  const int order = search.visited++;
  if ((!panel || panel->enabled()) && TakesPresses(go)) {
    const LumoWidget& widget = *go.GetComponent<LumoWidget>();
    const auto rect = widget.PixelRect(search.screen);
    const std::tuple key{panel ? panel->depth : 0, widget.depth, order};
    if (rect && rect->Contains(search.point) && (!search.top || key > search.topKey)) {
      search.top = &go;
      search.topKey = key;
    }
  }
  for (const Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.activeSelf() && !c.GetComponent<LumoRoot>()) Visit(c, panel, search);
  }
}

template <class T>
std::vector<Ref<T>> EnabledOf(const GameObject& go) {
  std::vector<Ref<T>> out;
  for (T* c : go.GetComponents<T>())
    if (c->isActiveAndEnabled()) out.emplace_back(c);
  return out;
}

}  // namespace

LumoPressLayer& LumoPressLayer::Of(Engine& engine) {
  return PressRouter::Of(engine).GetOrAddLayer<LumoPressLayer>();
}

void LumoPressLayer::Add(LumoRoot& root) {
  for (const Ref<LumoRoot>& known : roots_)
    if (known.get() == &root) return;
  roots_.emplace_back(root);
}

GameObject* LumoPressLayer::HitTest(glm::vec2 position, glm::ivec2 screenSize) {
  std::erase_if(roots_, [](const Ref<LumoRoot>& r) { return !r; });
  // Roots in creation order, so of two equal elements under different roots the later
  // created one is on top, as within one root.
  std::vector<LumoRoot*> roots;
  for (const Ref<LumoRoot>& r : roots_)
    if (r->isActiveAndEnabled()) roots.push_back(r.get());
  std::stable_sort(roots.begin(), roots.end(), [](const LumoRoot* a, const LumoRoot* b) {
    return a->creationSequence() < b->creationSequence();
  });
  Search search{position, screenSize};
  for (LumoRoot* root : roots) {
    const Transform* above = root->transform().parent();
    Visit(root->gameObject(), above ? LumoPanel::NearestTo(above->gameObject()) : nullptr, search);
  }
  return search.top;
}

void LumoPressLayer::Press(GameObject& target) {
  for (const Ref<LumoEvents>& e : EnabledOf<LumoEvents>(target))
    if (e) e->Press();
}

void LumoPressLayer::Release(GameObject& target, bool over) {
  // Taken before any handler runs: a handler may disable or destroy the others.
  const auto handlers = EnabledOf<LumoEvents>(target);
  const auto buttons = EnabledOf<LumoButton>(target);
  for (const Ref<LumoEvents>& e : handlers)
    if (e) e->Release();
  if (!over) return;
  for (const Ref<LumoButton>& b : buttons)
    if (b && b->isActiveAndEnabled() && b->interactable) b->Click();
}

}  // namespace platform
