#include "app/GameRegistration.h"

#include "gui/GuiRegistration.h"
#include "helpers/HelperRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/ProjectLayers.h"
#include "platform/render/RenderRegistration.h"
#include "race/RaceRegistration.h"
#include "state/StateRegistration.h"

void RegisterGameComponents() {
  platform::DefineProjectLayers();
  platform::RegisterPhysicsComponents();
  platform::RegisterRenderComponents();
  RegisterHelperComponents();
  RegisterRaceComponents();
  RegisterStateComponents();
  RegisterGuiComponents();
}
