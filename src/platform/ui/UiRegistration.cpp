/*
 * Registers each UI component under the name and fields that content uses, with a numeric range
 * for the numeric fields. Callback lists are not registered, so listeners have to be added from
 * code.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/AlphaGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace platform {
namespace {

// Sort orders and layout values far beyond any screen, yet well inside the types.
constexpr double kMaxOrder = 1e6;
// At this size a float still steps by 1/16 of a unit, so positions keep sub-unit precision.
constexpr double kMaxUnits = 1e6;

}  // namespace

void RegisterUiComponents() {
  RegisterEnum<CanvasScaleMode>(
      {{"ConstantPixelSize", static_cast<int>(CanvasScaleMode::ConstantPixelSize)},
       {"ScaleWithScreenSize", static_cast<int>(CanvasScaleMode::ScaleWithScreenSize)}});

  RegisterComponent<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder, -kMaxOrder, kMaxOrder);
  // The lower bounds of scaleFactor and referenceResolution lie above zero, the value at which
  // ScaleFactorFor falls back to 1.
  RegisterComponent<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor, 0.01, 100)
      .Field("referenceResolution", &CanvasScaler::referenceResolution, 1, 100000)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, 0, 1);
  // Anchors from 0 to 1 keep the region inside the parent; position and size take both signs, as a
  // negative sizeDelta insets the element.
  RegisterComponent<UiRect>("UiRect")
      .Field("anchorMin", &UiRect::anchorMin, 0, 1)
      .Field("anchorMax", &UiRect::anchorMax, 0, 1)
      .Field("pivot", &UiRect::pivot, 0, 1)
      .Field("anchoredPosition", &UiRect::anchoredPosition, -kMaxUnits, kMaxUnits)
      .Field("sizeDelta", &UiRect::sizeDelta, -kMaxUnits, kMaxUnits);
  RegisterComponent<AlphaGroup>("AlphaGroup").Field("alpha", &AlphaGroup::alpha, 0, 1);
  RegisterComponent<UiImage>("UiImage").Field("color", &UiImage::color, 0, 1);
  RegisterComponent<Button>("Button").Field("interactable", &Button::interactable);
  RegisterComponent<PointerEvents>("PointerEvents");
}

}  // namespace platform
