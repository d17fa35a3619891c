#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ContentLocation.h"
#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookList.h"
#include "platform/core/PhysicsStepper.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ScratchLists.h"
#include "platform/core/Time.h"

namespace platform {

struct EngineOptions {
  bool headless = true;  // deterministic clock, no window
  // With a window too, every frame is frameTime long whatever the wall clock says: a
  // screenshot after N frames shows the same moment of the game on any machine.
  bool fixedClock = false;
  float frameTime = 1.0f / 60.0f;  // the deterministic clock's frame length
  // On the real clock, the most physics steps one frame runs. A frame that owes more (its
  // steps cost more than the time they cover) lets the game's clock fall behind the wall
  // instead: the game plays slower, smoothly, rather than spiralling into ever longer frames
  // of catch-up. The deterministic clock runs every step it owes (it does not wait on them).
  int maxPhysicsStepsPerFrame = 8;
  uint64_t seed = 1;  // seed of the shared random generator
  std::string contentDir = DefaultContentDir();
};

// The engine: owns the loaded scenes and runs the frame loop. One frame, in this order:
//   1. advance the clock
//   2. input: the services' input step (pointer state, UI presses)
//   3. for each fixed physics step owed: physics-step hooks, then every physics world
//      (which delivers its contact and trigger hooks)
//   4. per-frame hooks, then frame-time and real-time routines, then the services'
//      after-frame step (tweens)
//   5. late per-frame hooks
//   6. render: the services' render step (nothing when headless)
//   7. end of frame: deferred destructions, end-of-frame routines, scene loads and unloads
// Start-up hooks that are owed run before step 3's first physics step and before step 4.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process; Get throws when there is none.
  static Engine& Get();
  static Engine* Current();

  const EngineOptions& options() const { return options_; }
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale; }
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  // The screen (or window) in pixels; the input source reports it every frame.
  glm::ivec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

  // --- objects ---
  // A new empty active object at the top of `scene` (the active scene when null).
  GameObject& CreateObject(std::string name, Scene* scene = nullptr);
  // Takes a detached object tree into a scene, under `parent` when given; creation and
  // enable hooks run for everything in it that is active, then start-up is owed.
  GameObject& Adopt(std::unique_ptr<GameObject> root, Transform* parent = nullptr,
                    Scene* scene = nullptr);
  // Deferred to the end of the frame: disable, then destruction hooks, children first.
  void Destroy(GameObject& go);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& go);
  void DestroyImmediate(Component& component);
  // The component's OnFrame is not called again: for a hook with nothing to do for the rest
  // of the run (what only shows, in a headless run), so that a crowd of such components
  // costs no frame a visit each. Safe from inside any hook, its own included.
  void StopFrameHook(Component& component);

  // --- scenes and routines ---
  SceneManager& scenes() { return scenes_; }
  const SceneManager& scenes() const { return scenes_; }
  RoutineRunner& routines() { return routines_; }

  // --- the loop ---
  void RunFrame();
  void RunFrames(uint64_t frames);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs the owed start-ups, then one physics step (tests and tools).
  void StepPhysics();
  // Wall-clock seconds the last frame spent in its physics steps (hooks and worlds).
  double lastPhysicsSeconds() const { return lastPhysicsSeconds_; }
  // Wall-clock seconds of the last frame the game's clock did not follow: past the cap on a
  // frame's time, and the steps beyond maxPhysicsStepsPerFrame (0 while the game keeps up).
  double lastBehindSeconds() const { return lastBehindSeconds_; }

  // --- physics ---
  void AddPhysicsStepper(PhysicsStepper& stepper);
  void RemovePhysicsStepper(PhysicsStepper& stepper);
  // The engine keeps the stepper until it is destroyed, after every scene is gone (so the
  // components that leave a physics world on their destruction still find it).
  PhysicsStepper& AddOwnedPhysicsStepper(std::unique_ptr<PhysicsStepper> stepper);
  template <class T>
  T* FindPhysicsStepper() const {
    for (const auto& s : ownedSteppers_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // --- services ---
  // Takes a service into the frame loop; services run in the order they were added.
  EngineService& AddService(std::unique_ptr<EngineService> service);
  template <class T>
  T* FindService() const {
    for (const auto& s : services_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // The service of type T, added (default-constructed) the first time it is asked for.
  template <class T>
  T& GetOrAddService() {
    if (T* t = FindService<T>()) return *t;
    return static_cast<T&>(AddService(std::make_unique<T>()));
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  void AdvanceClock();
  int PhysicsStepsToRun();
  void RunPhysicsStep();
  void RunPendingStarts();
  template <class Hook>
  void ForEachRunning(HookList& list, Hook hook);
  // A component runs (its step hooks are called) from the end of its start-up for as long as
  // it stays enabled on an active object; these keep the hook lists to the running ones.
  void StartedRunning(Component& c);
  void StoppedRunning(Component& c);
  void MergeJoining();
  void CompactHookLists();
  void ProcessDestroys();
  // A single scene load restarts the level clock; the scene's objects join it here.
  void RestartLevelClock() { time_.timeSinceLevelLoad = 0; }
  // Tells the services that a scene's objects are about to be built.
  void BeginSceneLoad(LoadMode mode);
  void AdoptSceneRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>> roots);

  void Register(GameObject& root, Scene* scene);
  void RegisterComponent(Component& c);
  void ActivationChanged(GameObject& go, bool nowActive);
  void ComponentEnabledChanged(Component& c);
  void RunEnableHooks(std::vector<Component*>& components);
  void RunDisableHooks(std::vector<Component*>& components);
  // The enable steps for one component (added at run time, or enabled again).
  void RunEnableHooks(Component& c);
  void CallDestroyHooks(GameObject& go);

  EngineOptions options_;
  Time time_;
  double physicsAccumulator_ = 0;
  double startReal_ = 0;
  double lastReal_ = 0;
  bool quitRequested_ = false;
  double lastPhysicsSeconds_ = 0;
  double lastBehindSeconds_ = 0;
  double wallFrameSeconds_ = 0;  // the real clock's last frame before any cap
  glm::ivec2 screenSize_{1080, 1920};

  // Per step hook, the running components whose type overrides it. Those that start
  // running wait in `joining_` until the next walk over a list, or the end of the hook that
  // started them.
  HookList physicsStepList_;
  HookList frameList_;
  HookList lateFrameList_;
  std::vector<Component*> joining_;
  std::vector<Ref<Component>> pendingStarts_;
  uint64_t nextSequence_ = 1;

  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;

  // Storage of the working lists of the enable, disable, start-up, merge and destroy passes,
  // kept from one frame to the next: objects that come and go all the time (pooled cars and
  // effects) then cost those passes no allocation.
  ScratchLists<Component*> componentScratch_;
  ScratchLists<Ref<Component>> refScratch_;
  ScratchLists<Ref<GameObject>> objectScratch_;

  RoutineRunner routines_{time_};
  std::vector<PhysicsStepper*> steppers_;
  std::vector<std::unique_ptr<PhysicsStepper>> ownedSteppers_;
  std::vector<std::unique_ptr<EngineService>> services_;
  SceneManager scenes_{*this};
};

// Execution order of a component type (0 unless set); lower orders run first in every phase.
void SetExecutionOrder(std::type_index type, int order);
int GetExecutionOrder(std::type_index type);
template <class T>
void SetExecutionOrder(int order) {
  SetExecutionOrder(std::type_index(typeid(T)), order);
}

}  // namespace platform
