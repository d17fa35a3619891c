/*
 * Registers the toolkit's component types by name, together with their fields and the numeric
 * limits of those fields. Enumerations go first, then the components. Widget types pass through
 * one shared helper that lists the common widget fields, and those with fields of their own add
 * them to what it returns.
 */
#include "platform/lumo/LumoRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/lumo/LumoAtlasSprite.h"
#include "platform/lumo/LumoButton.h"
#include "platform/lumo/LumoEvents.h"
#include "platform/lumo/LumoGrid.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoLandscapePlace.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "platform/lumo/LumoWidget.h"

namespace platform {
namespace {

// Depths and layout values far beyond any screen, yet well inside the types.
constexpr double kMaxDepth = 1e6;
constexpr double kMaxUnits = 1e6;

// Every widget type carries the widget's own fields first, in declared order.
template <class W>
ComponentRegistration<W> RegisterWidget(const char* name) {
  auto registration = RegisterComponent<W>(name);
  registration.Field("depth", &LumoWidget::depth, -kMaxDepth, kMaxDepth)
      .Field("size", &LumoWidget::size, 0, kMaxUnits)
      .Field("pivot", &LumoWidget::pivot, 0, 1)
      .Field("color", &LumoWidget::color, 0, 1)
      .Field("anchorToScreen", &LumoWidget::anchorToScreen)
      .Field("anchorMin", &LumoWidget::anchorMin, 0, 1)
      .Field("anchorMax", &LumoWidget::anchorMax, 0, 1)
      .Field("offsetMin", &LumoWidget::offsetMin, -kMaxUnits, kMaxUnits)
      .Field("offsetMax", &LumoWidget::offsetMax, -kMaxUnits, kMaxUnits);
  // Returned so that the caller can chain the type's own fields after the shared ones, as
  // LumoLabel does with its text.
  return registration;
}

}  // namespace

void RegisterLumoComponents() {
  RegisterEnum<LumoGridArrangement>(
      {{"Horizontal", static_cast<int>(LumoGridArrangement::Horizontal)},
       {"Vertical", static_cast<int>(LumoGridArrangement::Vertical)}});
  RegisterEnum<LumoTextAlignment>({{"Left", static_cast<int>(LumoTextAlignment::Left)},
                                   {"Center", static_cast<int>(LumoTextAlignment::Center)},
                                   {"Right", static_cast<int>(LumoTextAlignment::Right)}});

  // The height starts at 1 because PixelsPerUnit divides by it; the landscape size may be 0 0,
  // which keeps the root on virtualHeight in any window.
  RegisterComponent<LumoRoot>("LumoRoot")
      .Field("virtualHeight", &LumoRoot::virtualHeight, 1, 100000)
      .Field("landscapeVirtualSize", &LumoRoot::landscapeVirtualSize, 0, 100000);
  // Position may be negative, being relative to the parent; size 0 0 leaves the widget's own size
  // alone.
  RegisterComponent<LumoLandscapePlace>("LumoLandscapePlace")
      .Field("position", &LumoLandscapePlace::position, -kMaxUnits, kMaxUnits)
      .Field("size", &LumoLandscapePlace::size, 0, kMaxUnits);
  // Negative depths are allowed, so a panel can go below those at the default 0.
  RegisterComponent<LumoPanel>("LumoPanel")
      .Field("alpha", &LumoPanel::alpha, 0, 1)
      .Field("depth", &LumoPanel::depth, -kMaxDepth, kMaxDepth);
  // The plain widget is registered too: its rectangle is enough to take presses once a LumoEvents
  // or LumoButton is on the same object.
  RegisterWidget<LumoWidget>("LumoWidget");
  RegisterWidget<LumoLabel>("LumoLabel")
      .Field("text", &LumoLabel::text)
      .Field("fontSize", &LumoLabel::fontSize, 1, 1000)
      .Field("alignment", &LumoLabel::alignment)
      .Field("bold", &LumoLabel::bold);
  RegisterWidget<LumoTextureSprite>("LumoTextureSprite")
      .Field("texture", &LumoTextureSprite::texture);
  RegisterWidget<LumoAtlasSprite>("LumoAtlasSprite")
      .Field("atlas", &LumoAtlasSprite::atlas)
      .Field("spriteName", &LumoAtlasSprite::spriteName);
  RegisterComponent<LumoGrid>("LumoGrid")
      .Field("arrangement", &LumoGrid::arrangement)
      .Field("cellWidth", &LumoGrid::cellWidth, 0, kMaxUnits)
      .Field("cellHeight", &LumoGrid::cellHeight, 0, kMaxUnits)
      .Field("maxPerLine", &LumoGrid::maxPerLine, 0, 10000);
  RegisterComponent<LumoEvents>("LumoEvents");
  // With interactable false the button still takes the press, but its release does not click it.
  RegisterComponent<LumoButton>("LumoButton").Field("interactable", &LumoButton::interactable);
}

}  // namespace platform
