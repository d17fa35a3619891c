/*
 * Writes a menu scene as JSON into a temporary folder, loads it through the engine and checks that
 * the component fields arrive as written. Component types are registered first, because the scene
 * refers to them by name, and both scene files exist before the engine that reads them is built. A
 * few frames then run, so the checks see the result of start-up and of entering the initial state
 * as well as the parsed values. References are checked by address against the objects found in the
 * loaded scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "messaging/Mediator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/AlphaGroup.h"
#include "state/GameStateChangeWatcher.h"
#include "state/GameStateManager.h"
#include "state/StateRegistration.h"
#include "state/responses/ActivateComponentResponse.h"
#include "state/responses/ActivateResponse.h"
#include "state/responses/LoadSceneResponse.h"
#include "state/responses/PlayParticleSystemResponse.h"
#include "state/responses/TransitionResponse.h"
#include "state/transitions/FadeTransition.h"
#include "state/transitions/MoveByTransition.h"
#include "state/transitions/ScaleTransition.h"
#include "support/TempDir.h"

namespace {

using namespace Tolvane::GameStateManagement;
using namespace Tolvane::GameStateManagement::Responses;
using namespace Tolvane::GameStateManagement::Transitions;

// A menu screen as a designer writes it: every state component and its fields by name, and
// references between them.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Mediator", "components": [{"type": "Mediator"}]},
  {"name": "GameStateManager", "components": [{"type": "GameStateManager",
      "initialState": "MAIN_MENU", "stateConfigs": [{"state": "MAIN_MENU", "hideTimeout": 0.25}]}]},
  {"name": "Menu", "components": [
      {"type": "GameStateChangeWatcher", "states": ["MAIN_MENU", 600], "copyToChildren": true},
      {"type": "ActivateResponse", "deactivateOnStart": false},
      {"type": "ActivateComponentResponse", "components": ["Menu/Logo", null]},
      {"type": "LoadSceneResponse", "sceneName": "MenuBackdrop", "loadSceneMode": "Additive",
       "setSceneAsActive": true},
      {"type": "TransitionResponse", "inAnimations": [{"object": "Menu", "component": "FadeTransition"}],
       "outAnimations": [{"object": "Menu/Logo", "component": "ScaleTransition"}]},
      {"type": "AlphaGroup"},
      {"type": "FadeTransition", "duration": 0.3, "delay": 0.1, "ease": "OutBack",
       "easeParameter1": 2.0, "easeParameter2": 0.5, "initialAlpha": 0.2, "targetAlpha": 0.9,
       "setInitial": false, "prepareOnStart": true}],
   "children": [
      {"name": "Logo", "components": [
          {"type": "GameStateChangeWatcher", "states": ["SHOP"], "nonOverridable": true},
          {"type": "ParticleSystem", "playOnAwake": false},
          {"type": "PlayParticleSystemResponse", "stopOnExitComplete": true, "clear": false},
          {"type": "ScaleTransition", "setInitial": false, "initialScale": 0.5, "targetScale": 2},
          {"type": "MoveByTransition", "offset": [0, 2, 0], "from": true}]}]}]})";

TEST(StateContent, AMenuSceneReadsEveryStateComponentField) {
  RegisterStateComponents();
  platform::UseContentScenes();
  platform::RegisterRenderComponents();
  platform::RegisterComponent<Tolvane::Mediator>("Mediator");
  platform::RegisterComponent<platform::AlphaGroup>("AlphaGroup");
  // This value is static and outlives a single test, so one left by an earlier test is dropped
  // before the scene's manager starts in MAIN_MENU.
  GameStateManager::forceNextInitialState.reset();
  TempDir content;
  std::filesystem::create_directories(content.path / "scenes");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the engine reads it.
  std::ofstream(content.path / "scenes" / "Menu.json") << kMenuScene;
  // The backdrop has no objects but must exist: the menu's LoadSceneResponse asks for it once
  // MAIN_MENU is entered.
  std::ofstream(content.path / "scenes" / "MenuBackdrop.json") << R"({"objects": []})";
  platform::EngineOptions options;
  options.contentDir = content.path.string();
  platform::Engine engine(options);
  // Capturing starts before the load, so errors from reading the scene count as well as those from
  // the frames after it.
  platform::LogCapture log;
  engine.scenes().LoadSceneNow("Menu");
  engine.RunFrames(3);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);

  platform::GameObject& menu = *engine.scenes().FindObject("Menu");
  platform::GameObject& logo = *engine.scenes().FindObject("Logo");
  auto& watcher = *menu.GetComponent<GameStateChangeWatcher>();
  // The scene gives one state by name and one as the number 600, and both forms end up as enum
  // values in the same list.
  EXPECT_EQ(*watcher.states,
            (std::vector<GameState>{GameState::MAIN_MENU, GameState::LEVEL_SELECT}));
  EXPECT_TRUE(watcher.inThisState);
  // Menu sets copyToChildren, so without nonOverridable this list would be replaced by the
  // parent's two states.
  EXPECT_EQ(*logo.GetComponent<GameStateChangeWatcher>()->states,
            (std::vector<GameState>{GameState::SHOP}))
      << "nonOverridable keeps its own list";

  auto& components = *menu.GetComponent<ActivateComponentResponse>();
  // The null in the scene keeps its slot: the list has two entries, with the reference to
  // Menu/Logo at index 0 and an empty one at index 1. The size is asserted because the next checks
  // index into the list.
  ASSERT_EQ(components.components.size(), 2u);
  EXPECT_EQ(&components.components[0]->gameObject(), &logo);
  EXPECT_FALSE(components.components[1]);
  EXPECT_FALSE(menu.GetComponent<ActivateResponse>()->deactivateOnStart);
  EXPECT_TRUE(LoadSceneResponse::IsSceneLoaded("MenuBackdrop"));
  EXPECT_EQ(engine.scenes().activeScene()->name(), "MenuBackdrop");

  auto& fade = *menu.GetComponent<FadeTransition>();
  EXPECT_EQ(fade.ease, platform::Ease::OutBack);
  EXPECT_EQ(fade.easeParameter1, 2.0f);
  EXPECT_EQ(fade.targetAlpha, 0.9f);
  EXPECT_TRUE(fade.prepareOnStart);
  auto& transitions = *menu.GetComponent<TransitionResponse>();
  ASSERT_EQ(transitions.inAnimations.size(), 1u);
  // A transition reference names both object and component type. The type matters on Logo, which
  // carries a ScaleTransition and a MoveByTransition.
  EXPECT_EQ(transitions.inAnimations[0].get(), &fade);
  EXPECT_EQ(transitions.outAnimations[0].get(), logo.GetComponent<ScaleTransition>());
  // The scene writes this as the integer 2, which must still be read into a float field.
  EXPECT_EQ(logo.GetComponent<ScaleTransition>()->targetScale, 2.0f);
  EXPECT_TRUE(logo.GetComponent<PlayParticleSystemResponse>()->stopOnExitComplete);
  EXPECT_EQ(logo.GetComponent<MoveByTransition>()->offset, glm::vec3(0, 2, 0));
}

}  // namespace
