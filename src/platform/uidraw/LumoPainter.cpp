/*
 * Paints the widgets of the active roots in one back-to-front pass. PaintLumo takes the roots in
 * creation order, Collect flattens their object trees into one list of sortable items, and
 * PaintWidget hands each sorted item to the UiPainter according to its concrete type. The visit
 * counter runs on from root to root, so at equal depths a later root lands on top.
 */
#include "platform/uidraw/LumoPainter.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Engine.h"
#include "platform/input/PressRouter.h"
#include "platform/lumo/LumoAtlasSprite.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoPressLayer.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "platform/uidraw/LabelText.h"
#include "platform/uidraw/SpriteAtlas.h"
#include "platform/uidraw/UiPainter.h"

namespace platform {
namespace {

// Keys compare left to right: (1, 0, 3) paints over (0, 50, 9), because panel depth outranks
// widget depth.
struct Item {
  std::tuple<int, int, int> key;  // panel depth, widget depth, visit order: as hit-tested
  const LumoWidget* widget;
};

// The same walk as the press layer's: pre-order over active objects, roots below a root
// walked on their own.
void Collect(const GameObject& go, const LumoPanel* panel, int& visited, std::vector<Item>& out) {
  // A panel on this object governs the object's own widgets and its subtree, until a deeper panel
  // takes over.
  if (const LumoPanel* own = go.GetComponent<LumoPanel>()) panel = own;
  // Counted per object, not per widget: widgets of equal depth on one object tie, and the stable
  // sort then keeps their component order.
  const int order = visited++;
  // A disabled panel silences only the widgets it governs. The walk still goes down, since an
  // enabled panel further below may have widgets to draw.
  if (!panel || panel->enabled())
    for (const LumoWidget* widget : go.GetComponents<LumoWidget>())
      if (widget->isActiveAndEnabled())
        out.push_back({{panel ? panel->depth : 0, widget->depth, order}, widget});
  for (const Transform* child : go.transform().children()) {
    const GameObject& c = child->gameObject();
    // A nested root comes from RootsInOrder by itself, so entering it here would list its widgets
    // twice.
    if (c.activeSelf() && !c.GetComponent<LumoRoot>()) Collect(c, panel, visited, out);
  }
}

std::vector<const LumoRoot*> RootsInOrder(Engine& engine) {
  std::vector<const LumoRoot*> roots;
  PressRouter* router = engine.FindService<PressRouter>();
  if (!router) return roots;  // no root has ever been enabled
  for (const Ref<LumoRoot>& r : router->GetOrAddLayer<LumoPressLayer>().roots())
    if (r && r->isActiveAndEnabled()) roots.push_back(r.get());
  std::stable_sort(roots.begin(), roots.end(), [](const LumoRoot* a, const LumoRoot* b) {
    return a->creationSequence() < b->creationSequence();
  });
  return roots;
}

void PaintAtlasSprite(const LumoAtlasSprite& sprite, const ScreenRect& rect, glm::vec4 color,
                      UiPainter& painter) {
  const GameObject& owner = sprite.gameObject();
  if (sprite.atlas.empty()) {
    painter.ReportOnce(owner, "has no atlas");
    return;
  }
  Asset<SpriteAtlas> atlas;
  // Caught here so that an atlas that fails to load costs only this sprite and the remaining
  // widgets still get painted.
  try {
    atlas = LoadAsset<SpriteAtlas>(sprite.atlas);
  } catch (const std::exception& e) {
    painter.ReportOnce(owner, std::string("cannot show its atlas: ") + e.what());
    return;
  }
  // Points into the atlas's own map, so `atlas` has to stay in scope until the draw below.
  const glm::ivec4* part = atlas->Find(sprite.spriteName);
  if (!part) {
    painter.ReportOnce(owner, "names sprite \"" + sprite.spriteName + "\", which " + sprite.atlas +
                                  " does not have");
    return;
  }
  painter.DrawImage(atlas->texture(), *part, rect, color, owner);
}

void PaintWidget(const LumoWidget& widget, UiPainter& painter) {
  const auto rect = widget.PixelRect(painter.screen());
  if (!rect) return;
  const glm::vec4 color(glm::vec3(widget.color), widget.FinalAlpha());
  if (color.a <= 0) return;
  const GameObject& owner = widget.gameObject();
  if (const auto* label = dynamic_cast<const LumoLabel*>(&widget)) {
    painter.DrawText(label->text, LabelWeight(*label), LabelLineHeight(*label, painter.screen()),
                     *rect, label->alignment, color, owner);
  } else if (const auto* texture = dynamic_cast<const LumoTextureSprite*>(&widget)) {
    painter.DrawImage(texture->texture, glm::ivec4(0), *rect, color, owner);
  } else if (const auto* sprite = dynamic_cast<const LumoAtlasSprite*>(&widget)) {
    PaintAtlasSprite(*sprite, *rect, color, painter);
  }
}

}  // namespace

void PaintLumo(Engine& engine, UiPainter& painter) {
  std::vector<Item> items;
  int visited = 0;
  for (const LumoRoot* root : RootsInOrder(engine)) {
    const Transform* above = root->transform().parent();
    // The walk starts at the root, so a panel above it has to be looked up and passed in.
    Collect(root->gameObject(), above ? LumoPanel::NearestTo(above->gameObject()) : nullptr,
            visited, items);
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.key < b.key; });
  for (const Item& item : items) PaintWidget(*item.widget, painter);
}

}  // namespace platform
