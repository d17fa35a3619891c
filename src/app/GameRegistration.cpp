#include "app/GameRegistration.h"

#include "gui/GuiRegistration.h"
#include "helpers/HelperRegistration.h"
#include "platform/content/SceneFile.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "race/ProjectLayers.h"
#include "race/RaceRegistration.h"
#include "state/StateRegistration.h"

void RegisterGameComponents() {
  platform::UseContentScenes();
  DefineProjectLayers();
  platform::RegisterPhysicsComponents();
  platform::RegisterRenderComponents();
  RegisterHelperComponents();
  RegisterRaceComponents();
  RegisterStateComponents();
  RegisterGuiComponents();
}
