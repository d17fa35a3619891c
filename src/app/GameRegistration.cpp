/*
 * Gathers the registration functions of the platform layer and of the game's own modules behind
 * one call, so that an engine started afterwards can build the objects its scenes and levels name.
 * The function takes no engine and returns nothing: what it sets up is process-wide, and both the
 * game's start-up and the level lint call it before an engine of theirs starts.
 */
#include "app/GameRegistration.h"

#include "debugtools/DebugToolsRegistration.h"
#include "flow/FlowRegistration.h"
#include "flow/SaveNoticeRegistration.h"
#include "flow/StatsRegistration.h"
#include "gui/GuiRegistration.h"
#include "helpers/HelperRegistration.h"
#include "messaging/Mediator.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/content/SceneFile.h"
#include "platform/gfx/GfxRegistration.h"
#include "platform/lumo/LumoRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics2d/Physics2DRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "platform/uidraw/UiDrawRegistration.h"
#include "presentation/EffectsRegistration.h"
#include "presentation/LookRegistration.h"
#include "presentation/PresentationRegistration.h"
#include "presentation/SoundRegistration.h"
#include "prototype/PrototypeRegistration.h"
#include "prototype/PrototypeWarpRegistration.h"
#include "publisher/PublisherRegistration.h"
#include "race/ProjectLayers.h"
#include "race/RaceRegistration.h"
#include "settings/SettingsRegistration.h"
#include "state/StateRegistration.h"

// Layers come first, then the platform's modules, then the game's. A module that adds component
// types needs its own call in this list, or content that names those types finds nothing
// registered under them.
void RegisterGameComponents() {
  platform::UseContentScenes();
  DefineProjectLayers();
  platform::RegisterPhysicsComponents();
  platform::RegisterPhysics2DComponents();
  platform::RegisterRenderComponents();
  platform::RegisterGfxComponents();
  platform::RegisterAudioComponents();
  platform::RegisterUiComponents();
  platform::RegisterLumoComponents();
  platform::RegisterUiDrawComponents();
  RegisterHelperComponents();
  RegisterRaceComponents();
  RegisterStateComponents();
  RegisterGuiComponents();
  RegisterPublisherComponents();
  RegisterPresentationComponents();
  RegisterEffectComponents();
  RegisterSoundComponents();
  RegisterLookComponents();
  RegisterFlowStats();
  RegisterFlowSaveNotice();
  RegisterFlowComponents();
  RegisterSettingsComponents();
  RegisterPrototypeComponents();
  RegisterDebugToolComponents();
  RegisterPrototypeWarpComponents();
  // The bus comes up before everything that looks for it in its creation step.
  platform::SetExecutionOrder<Tolvane::Mediator>(-1000);
}
