/*
 * Ties the names used in content to the presentation classes, and each listed key to the public
 * member it fills. Two numbers after a member are its lowest and highest value. Such bounds
 * concern one key alone, so a rule between two keys has to be kept by the component itself.
 */
#include "presentation/LookRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoWidget.h"
#include "presentation/CameraAspectFit.h"
#include "presentation/CameraKick.h"
#include "presentation/CameraSmoothing.h"
#include "presentation/FogSettings.h"
#include "presentation/GateFeedback.h"
#include "presentation/RaceHud.h"
#include "presentation/SpawnBounce.h"

void RegisterLookComponents() {
  constexpr double kFarthest = 1e5;  // far beyond any track, well inside a float
  // A start of 180 and an end of 50 both lie within these bounds; FogSettings::OnEnable is what
  // refuses such a pair.
  platform::RegisterComponent<FogSettings>("FogSettings")
      .Field("startDistance", &FogSettings::startDistance, 0, kFarthest)
      .Field("endDistance", &FogSettings::endDistance, 0, kFarthest);
  platform::RegisterComponent<SpawnBounce>("SpawnBounce")
      .Field("fromScale", &SpawnBounce::fromScale, 0, 1)
      .Field("duration", &SpawnBounce::duration, 0, 10);
  // Its steps put the camera back where the last step left it, so they come before the
  // steps of whatever moves the camera (execution order 0 by default).
  platform::RegisterComponent<CameraSmoothing>("CameraSmoothing").Order(-100);
  platform::RegisterComponent<RaceHud>("RaceHud")
      .Field("carsObject", &RaceHud::carsObject)
      .Field("badge", &RaceHud::badge)
      .Field("progressBack", &RaceHud::progressBack)
      .Field("progressFill", &RaceHud::progressFill)
      .Field("moneyLabel", &RaceHud::moneyLabel)
      .Field("badgeHeight", &RaceHud::badgeHeight, -100, 100)
      .Field("badgeMargin", &RaceHud::badgeMargin, 0, 1000);
  // Zero is usable for flashSeconds because OnFrame divides by at least 0.001. A mergeSeconds of 0
  // gives each spawn message its own "+N", as no age is below 0; one longer than popupSeconds adds
  // nothing, since the label is gone by then. A negative riseMetres makes the text sink.
  platform::RegisterComponent<GateFeedback>("GateFeedback")
      .Field("effectsObject", &GateFeedback::effectsObject)
      .Field("flashEffect", &GateFeedback::flashEffect)
      .Field("flashColor", &GateFeedback::flashColor, 0, 1)
      .Field("flashSeconds", &GateFeedback::flashSeconds, 0, 10)
      .Field("flashGrowth", &GateFeedback::flashGrowth, 0, 10)
      .Field("popupColor", &GateFeedback::popupColor, 0, 1)
      .Field("startHeight", &GateFeedback::startHeight, -100, 100)
      .Field("popupFontSize", &GateFeedback::popupFontSize, 1, 2000)
      .Field("popupReferenceDistance", &GateFeedback::popupReferenceDistance, 0, 1000)
      .Field("popupSeconds", &GateFeedback::popupSeconds, 0.01, 10)
      .Field("riseMetres", &GateFeedback::riseMetres, -100, 100)
      .Field("mergeSeconds", &GateFeedback::mergeSeconds, 0, 10);
  platform::RegisterComponent<CameraKick>("CameraKick")
      .Field("cameraObject", &CameraKick::cameraObject)
      .Field("gatherSeconds", &CameraKick::gatherSeconds, 0, 10)
      .Field("metresPerCar", &CameraKick::metresPerCar, 0, 100)
      .Field("maxMetres", &CameraKick::maxMetres, 0, 100);
  // The angles end at 170 degrees, short of 180, where the tangent of the half angle has no finite
  // value. The lower bound of designAspect keeps that ratio above zero.
  platform::RegisterComponent<CameraAspectFit>("CameraAspectFit")
      .Field("portraitFieldOfView", &CameraAspectFit::portraitFieldOfView, 1, 170)
      .Field("designAspect", &CameraAspectFit::designAspect, 0.05, 20)
      .Field("widthShare", &CameraAspectFit::widthShare, 0, 1)
      .Field("maxFieldOfView", &CameraAspectFit::maxFieldOfView, 1, 170);
}
