#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/PhysicsStepper.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Pointer.h"

namespace platform {

class TweenRunner;

struct EngineOptions {
  bool headless = true;            // deterministic clock, no window
  float frameTime = 1.0f / 60.0f;  // the deterministic clock's frame length
  uint64_t seed = 1;               // seed of the shared random generator
  std::string contentDir = PELOTON_CONTENT_DIR;
};

enum class LoadMode { Single, Additive };

// A scene load in progress; `done` turns true at the end of the frame that completes it.
struct SceneLoad {
  std::string name;
  LoadMode mode = LoadMode::Single;
  bool done = false;
  int framesToWait = 0;
};

// The engine: owns the loaded scenes and runs the frame loop. One frame, in this order:
//   1. advance the clock
//   2. poll input into the pointer state
//   3. for each fixed physics step owed: physics-step hooks, then every physics world
//      (which delivers its contact and trigger hooks)
//   4. per-frame hooks, then frame-time and real-time routines, then tweens
//   5. late per-frame hooks
//   6. render (nothing when headless)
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
  // The first active object of that name over all loaded scenes, in load order, each scene
  // walked depth first from its first top-level object.
  GameObject* FindObject(const std::string& name) const;
  void ForEachActiveObject(const std::function<void(GameObject&)>& visit) const;

  // --- scenes ---
  // An empty scene added at once (for tools and tests); it becomes active if none is.
  Scene& CreateScene(const std::string& name);
  // Loads content/scenes/<name>.json at the end of this frame (single) or of the next one
  // (additive). A single load replaces every loaded scene and restarts the level clock.
  std::shared_ptr<SceneLoad> LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  // Loads at once, outside the frame loop (start of the program, tests).
  Scene& LoadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);
  // Destroys the scene's objects at the end of the frame.
  void UnloadScene(const std::string& name);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  size_t sceneCount() const { return scenes_.size(); }
  Scene& GetSceneAt(size_t index) const { return *scenes_.at(index); }
  Scene* GetSceneByName(const std::string& name) const;

  // --- the loop ---
  void RunFrame();
  void RunFrames(uint64_t frames);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs the owed start-ups, then one physics step (tests and tools).
  void StepPhysics();

  // --- routines ---
  void StartRoutine(Component& owner, Routine routine);
  void StartRoutine(Routine routine);  // owned by the engine, stops only when it ends
  void StopRoutines(Component& owner);
  size_t routineCount() const { return routines_.size(); }

  // --- input, physics, tweens ---
  PointerState& pointer() { return pointer_; }
  void SetInputSource(std::unique_ptr<InputSource> source);
  InputSource* inputSource() const { return input_.get(); }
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
  TweenRunner& tweens() { return *tweens_; }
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
  // Called at step 6 of every frame with a window (the renderer sets it).
  void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }

 private:
  friend class GameObject;
  friend class Component;

  struct RunningRoutine {
    Ref<Component> owner;
    bool hasOwner = false;
    Routine::Handle handle;
  };

  void AdvanceClock();
  void RunPhysicsStep();
  void RunPendingStarts();
  template <class Hook>
  void ForEachRunning(std::vector<Component*>& list, Hook hook);
  void MergeNewComponents();
  void CompactComponents();
  void ResumeRoutines(bool endOfFrame);
  bool Resume(RunningRoutine& r);
  void ProcessDestroys();
  void ProcessSceneLoads();
  void LoadSceneContent(const std::string& name, LoadMode mode);

  void Register(GameObject& root, Scene* scene);
  void RegisterComponent(Component& c);
  void ActivationChanged(GameObject& go, bool nowActive);
  void ComponentEnabledChanged(Component& c);
  void RunEnableHooks(std::vector<Component*>& components);
  void RunDisableHooks(std::vector<Component*>& components);
  void CallDestroyHooks(GameObject& go);
  void Unregister(Component& c);
  void DestroyAllScenes();
  void DropDestroyingComponents();

  EngineOptions options_;
  Time time_;
  double physicsAccumulator_ = 0;
  double startReal_ = 0;
  double lastReal_ = 0;
  bool quitRequested_ = false;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
  std::vector<std::string> pendingUnloads_;

  // Per step hook, the registered components whose type overrides it, sorted by (execution
  // order, creation sequence); destroyed ones become null and are compacted at frame end.
  std::vector<Component*> physicsStepList_;
  std::vector<Component*> frameList_;
  std::vector<Component*> lateFrameList_;
  std::vector<Component*> newComponents_;
  std::vector<Ref<Component>> pendingStarts_;
  uint64_t nextSequence_ = 1;

  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;

  std::vector<RunningRoutine> routines_;
  std::vector<RunningRoutine> newRoutines_;
  Routine::Handle resuming_{};
  Component* resumingOwner_ = nullptr;
  bool stopResuming_ = false;

  PointerState pointer_;
  std::unique_ptr<InputSource> input_;
  std::vector<PhysicsStepper*> steppers_;
  std::vector<std::unique_ptr<PhysicsStepper>> ownedSteppers_;
  std::unique_ptr<TweenRunner> tweens_;
  std::function<void()> render_;
  std::vector<std::unique_ptr<EngineService>> services_;
};

// Execution order of a component type (0 unless set); lower orders run first in every phase.
void SetExecutionOrder(std::type_index type, int order);
int GetExecutionOrder(std::type_index type);
template <class T>
void SetExecutionOrder(int order) {
  SetExecutionOrder(std::type_index(typeid(T)), order);
}

}  // namespace platform
