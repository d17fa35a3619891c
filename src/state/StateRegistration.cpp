/*
 * Registers the state names, two engine enums and the state components with the platform's content
 * system, tying content keys to C++ members. RegisterStateComponents is the entry point: enum
 * names go in first, then the manager and the watcher, then responses and transitions. A Field
 * call pairs a key string with a member pointer, and for bounded numbers adds the lowest and
 * highest value. The strings are part of the content format, so renaming one here breaks content
 * that still uses the old name.
 */
#include "state/StateRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"
#include "state/GameState.h"
#include "state/GameStateChangeWatcher.h"
#include "state/GameStateManager.h"
#include "state/StateFieldCodecs.h"
#include "state/responses/ActivateComponentResponse.h"
#include "state/responses/ActivateResponse.h"
#include "state/responses/LoadSceneResponse.h"
#include "state/responses/PlayParticleSystemResponse.h"
#include "state/responses/TransitionResponse.h"
#include "state/transitions/FadeTransition.h"
#include "state/transitions/LumoFadeTransition.h"
#include "state/transitions/MoveByTransition.h"
#include "state/transitions/MoveTransition.h"
#include "state/transitions/ScaleTransition.h"

using namespace Tolvane::GameStateManagement;
using namespace Tolvane::GameStateManagement::Responses;
using namespace Tolvane::GameStateManagement::Transitions;
using platform::RegisterComponent;

namespace {

// Bounds of the transitions' numbers: far past any screen or fade, yet well inside the types.
constexpr double kMaxSeconds = 600;
// Used as a symmetric range, -1e6 to 1e6, so positions and offsets may point either way.
constexpr double kMaxUnits = 1e6;  // screen positions, as the UI's own limits
// Paired with a lower bound of 0, so the range for scales leaves out negative values.
constexpr double kMaxScale = 1e3;
// Both ease parameters get the range -100 to 100 whichever ease is chosen, since the bounds are
// fixed at registration.
constexpr double kMaxEaseParameter = 100;  // amplitudes, overshoots and periods of the eases

// Builds the name table from kAllGameStates and ToString, so a state absent from that list gets no
// name here, and a change to ToString's text changes the names content must use.
void RegisterStateNames() {
  std::vector<std::pair<std::string, int>> names;
  for (GameState state : kAllGameStates)
    names.emplace_back(ToString(state), static_cast<int>(state));
  platform::RegisterEnum<GameState>(std::move(names));
}

// The transitions are the first content that names eases and scene load modes.
void RegisterEngineEnums() {
  using platform::Ease;
  // Each string stands next to its enumerator, so reordering Ease does not change what content
  // means, but a new ease needs its own row before content can name it.
  platform::RegisterEnum<Ease>({
      {"Linear", static_cast<int>(Ease::Linear)},
      {"InSine", static_cast<int>(Ease::InSine)},
      {"OutSine", static_cast<int>(Ease::OutSine)},
      {"InOutSine", static_cast<int>(Ease::InOutSine)},
      {"InQuad", static_cast<int>(Ease::InQuad)},
      {"OutQuad", static_cast<int>(Ease::OutQuad)},
      {"InOutQuad", static_cast<int>(Ease::InOutQuad)},
      {"InCubic", static_cast<int>(Ease::InCubic)},
      {"OutCubic", static_cast<int>(Ease::OutCubic)},
      {"InOutCubic", static_cast<int>(Ease::InOutCubic)},
      {"InQuart", static_cast<int>(Ease::InQuart)},
      {"OutQuart", static_cast<int>(Ease::OutQuart)},
      {"InOutQuart", static_cast<int>(Ease::InOutQuart)},
      {"InQuint", static_cast<int>(Ease::InQuint)},
      {"OutQuint", static_cast<int>(Ease::OutQuint)},
      {"InOutQuint", static_cast<int>(Ease::InOutQuint)},
      {"InExpo", static_cast<int>(Ease::InExpo)},
      {"OutExpo", static_cast<int>(Ease::OutExpo)},
      {"InOutExpo", static_cast<int>(Ease::InOutExpo)},
      {"InCirc", static_cast<int>(Ease::InCirc)},
      {"OutCirc", static_cast<int>(Ease::OutCirc)},
      {"InOutCirc", static_cast<int>(Ease::InOutCirc)},
      {"InElastic", static_cast<int>(Ease::InElastic)},
      {"OutElastic", static_cast<int>(Ease::OutElastic)},
      {"InOutElastic", static_cast<int>(Ease::InOutElastic)},
      {"InBack", static_cast<int>(Ease::InBack)},
      {"OutBack", static_cast<int>(Ease::OutBack)},
      {"InOutBack", static_cast<int>(Ease::InOutBack)},
      {"InBounce", static_cast<int>(Ease::InBounce)},
      {"OutBounce", static_cast<int>(Ease::OutBounce)},
      {"InOutBounce", static_cast<int>(Ease::InOutBounce)},
  });
  // Needed by the loadSceneMode field of LoadSceneResponse, which content sets by one of these
  // names.
  platform::RegisterEnum<platform::LoadMode>(
      {{"Single", static_cast<int>(platform::LoadMode::Single)},
       {"Additive", static_cast<int>(platform::LoadMode::Additive)}});
}

// The fields every transition has, then those of the tweened ones, in declared order.
template <class T>
platform::ComponentRegistration<T> RegisterTransition(const char* name) {
  // Keeps the registration in a local so that tweened types can add their fields before it is
  // returned, and the caller can then chain the fields of its own type.
  auto registration = RegisterComponent<T>(name)
                          .Field("duration", &Transition::duration, 0, kMaxSeconds)
                          .Field("delay", &Transition::delay, 0, kMaxSeconds)
                          .Field("prepareOnStart", &Transition::prepareOnStart);
  // Decided at compile time: for a T not derived from TweenedTransition the branch is discarded,
  // because these member pointers would not fit that type.
  if constexpr (std::is_base_of_v<TweenedTransition, T>) {
    registration.Field("ease", &TweenedTransition::ease)
        .Field("easeParameter1", &TweenedTransition::easeParameter1, -kMaxEaseParameter,
               kMaxEaseParameter)
        .Field("easeParameter2", &TweenedTransition::easeParameter2, -kMaxEaseParameter,
               kMaxEaseParameter);
  }
  return registration;
}

// The calls to RegisterTransition have already added the shared fields, so each chain lists just
// what is specific to its type. A new transition needs an entry here before content can use it.
void RegisterTransitions() {
  // Both alphas range from 0 to 1, ends included in the bounds passed.
  RegisterTransition<FadeTransition>("FadeTransition")
      .Field("initialAlpha", &FadeTransition::initialAlpha, 0, 1)
      .Field("targetAlpha", &FadeTransition::targetAlpha, 0, 1)
      .Field("setInitial", &FadeTransition::setInitial);
  RegisterTransition<LumoFadeTransition>("LumoFadeTransition")
      .Field("initialAlpha", &LumoFadeTransition::initialAlpha, 0, 1)
      .Field("targetAlpha", &LumoFadeTransition::targetAlpha, 0, 1)
      .Field("setInitial", &LumoFadeTransition::setInitial);
  // The same limits apply to both ends of the move, so a start position is held to the same range
  // as the destination.
  RegisterTransition<MoveTransition>("MoveTransition")
      .Field("to", &MoveTransition::to, -kMaxUnits, kMaxUnits)
      .Field("from", &MoveTransition::from, -kMaxUnits, kMaxUnits)
      .Field("setFromPosition", &MoveTransition::setFromPosition);
  // Only offset gets the 1e6 limits; from is registered without a range.
  RegisterTransition<MoveByTransition>("MoveByTransition")
      .Field("offset", &MoveByTransition::offset, -kMaxUnits, kMaxUnits)
      .Field("from", &MoveByTransition::from);
  // The lower bound of 0 lets a scale start from or end at nothing; the upper bound is 1000.
  RegisterTransition<ScaleTransition>("ScaleTransition")
      .Field("setInitial", &ScaleTransition::setInitial)
      .Field("initialScale", &ScaleTransition::initialScale, 0, kMaxScale)
      .Field("targetScale", &ScaleTransition::targetScale, 0, kMaxScale);
}

// Registers the components that react to a watcher on their object. They set no Order, unlike the
// manager and the watcher.
void RegisterResponses() {
  RegisterComponent<ActivateResponse>("ActivateResponse")
      .Field("deactivateOnStart", &ActivateResponse::deactivateOnStart);
  RegisterComponent<ActivateComponentResponse>("ActivateComponentResponse")
      .Field("deactivateOnStart", &ActivateComponentResponse::deactivateOnStart)
      .Field("components", &ActivateComponentResponse::components);
  // The mode is stored as an enum, so its field relies on the names that RegisterEngineEnums
  // supplies.
  RegisterComponent<LoadSceneResponse>("LoadSceneResponse")
      .Field("sceneName", &LoadSceneResponse::sceneName)
      .Field("loadSceneMode", &LoadSceneResponse::loadSceneMode)
      .Field("setSceneAsActive", &LoadSceneResponse::setSceneAsActive);
  RegisterComponent<PlayParticleSystemResponse>("PlayParticleSystemResponse")
      .Field("stopOnExitComplete", &PlayParticleSystemResponse::stopOnExitComplete)
      .Field("clear", &PlayParticleSystemResponse::clear);
  // Both fields are lists of references to Transition components, whose concrete types
  // RegisterTransitions makes loadable.
  RegisterComponent<TransitionResponse>("TransitionResponse")
      .Field("inAnimations", &TransitionResponse::inAnimations)
      .Field("outAnimations", &TransitionResponse::outAnimations);
}

}  // namespace

// Enum names are registered before the components with fields of those types, such as initialState
// and loadSceneMode; keep to that order when adding an enum.
void RegisterStateComponents() {
  RegisterStateNames();
  RegisterEngineEnums();
  // Order -900 puts the manager's creation step ahead of the watchers' at -500.
  // GameStateManager::OnCreate clears its events, so a watcher that had subscribed earlier would
  // lose its subscription and miss later switches.
  RegisterComponent<GameStateManager>("GameStateManager")
      .Field("initialState", &GameStateManager::initialState)
      .Field("stateConfigs", &GameStateManager::stateConfigs)
      .Order(-900);
  RegisterComponent<GameStateChangeWatcher>("GameStateChangeWatcher")
      .Field("nonOverridable", &GameStateChangeWatcher::nonOverridable)
      .Field("copyToChildren", &GameStateChangeWatcher::copyToChildren)
      .Field("states", &GameStateChangeWatcher::states)
      .Order(-500);
  RegisterResponses();
  RegisterTransitions();
}
