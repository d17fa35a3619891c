/*
 * Fills the platform's component registry with the debug tools, so that content can name a
 * component type and set its fields by the strings given here. Each registration ties a type name
 * to a chain of field names and member pointers, some with a lowest and a highest value. The
 * strings are what content spells, so a member can be renamed freely while a changed string breaks
 * the content that uses it. The inspector reads the same registry and lists fields in the order
 * registered here.
 */
#include "debugtools/DebugToolsRegistration.h"

#include "debugtools/CanvasScalerFlipper.h"
#include "debugtools/HierarchyHighlighter.h"
#include "debugtools/LumoSetSpritesAlpha.h"
#include "debugtools/SimpleCameraController.h"
#include "platform/content/ComponentRegistry.h"

namespace {

// Offsets of a test scene's camera: far beyond any scene, yet well inside a float.
constexpr double kMaxDistance = 1e6;
// Fractions of the way per frame are clamped to 0 .. 1 where they are used; a wider value in
// a file is read as the nearest end, anything past this is a typo.
constexpr double kMaxFraction = 1000;

}  // namespace

void RegisterDebugToolComponents() {
  using Tolvane::Helpers::FontStyle;
  using Tolvane::Helpers::HierarchyHighlighter;
  // Names are paired with enumerators one by one, so reordering FontStyle does not change what
  // BOLD means in content; a new enumerator needs its own entry here.
  platform::RegisterEnum<FontStyle>(
      {{"NORMAL", static_cast<int>(FontStyle::NORMAL)},
       {"BOLD", static_cast<int>(FontStyle::BOLD)},
       {"ITALIC", static_cast<int>(FontStyle::ITALIC)},
       {"BOLD_AND_ITALIC", static_cast<int>(FontStyle::BOLD_AND_ITALIC)}});

  using Tolvane::SimpleCameraController;
  platform::RegisterComponent<SimpleCameraController>("SimpleCameraController")
      .Field("camera", &SimpleCameraController::camera)
      .Field("target", &SimpleCameraController::target)
      .Field("lookAtOffset", &SimpleCameraController::lookAtOffset, -kMaxDistance, kMaxDistance)
      .Field("offset", &SimpleCameraController::offset, -kMaxDistance, kMaxDistance)
      .Field("setInstantAtStart", &SimpleCameraController::setInstantAtStart)
      .Field("lerpAmount", &SimpleCameraController::lerpAmount, -kMaxFraction, kMaxFraction)
      .Field("lerpLookPoint", &SimpleCameraController::lerpLookPoint)
      .Field("lerpLookPointAmount", &SimpleCameraController::lerpLookPointAmount, -kMaxFraction,
             kMaxFraction)
      .Field("curLookPoint", &SimpleCameraController::curLookPoint, -kMaxDistance, kMaxDistance);
  platform::RegisterComponent<Tolvane::CanvasScalerFlipper>("CanvasScalerFlipper")
      .Field("adjustEveryFrame", &Tolvane::CanvasScalerFlipper::adjustEveryFrame);
  platform::RegisterComponent<Tolvane::LumoSetSpritesAlpha>("LumoSetSpritesAlpha")
      .Field("target", &Tolvane::LumoSetSpritesAlpha::target, 0, 1);
  // The range 0 .. 1 suits float colour channels such as the default grey's 0.76; a channel
  // written on a 0 to 255 scale, say 194, lies outside it.
  platform::RegisterComponent<HierarchyHighlighter>("HierarchyHighlighter")
      .Field("HighlightChildren", &HierarchyHighlighter::HighlightChildren)
      .Field("Text_Color", &HierarchyHighlighter::Text_Color, 0, 1)
      .Field("TextStyle", &HierarchyHighlighter::TextStyle)
      .Field("Background_Color", &HierarchyHighlighter::Background_Color, 0, 1)
      .Field("Custom_Inactive_Colors", &HierarchyHighlighter::Custom_Inactive_Colors)
      .Field("Text_Color_Inactive", &HierarchyHighlighter::Text_Color_Inactive, 0, 1)
      .Field("TextStyle_Inactive", &HierarchyHighlighter::TextStyle_Inactive)
      .Field("Background_Color_Inactive", &HierarchyHighlighter::Background_Color_Inactive, 0, 1);
}
