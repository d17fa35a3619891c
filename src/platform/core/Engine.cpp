#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/PhysicsStepper.h"
#include "platform/core/Random.h"
#include "platform/host/Host.h"

namespace platform {
namespace {

Engine* g_current = nullptr;

// A function-local static is built on first use, so orders can be registered from other static
// initializers whatever sequence those run in.
std::unordered_map<std::type_index, int>& ExecutionOrders() {
  static std::unordered_map<std::type_index, int> orders;
  return orders;
}

double WallClock() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed, so frame times cannot turn
  // negative.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Runs one hook; an exception is logged with its text and the loop goes on.
template <class F>
void SafeHook(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " (in " + hook + " of \"" + c.gameObject().name() + "\")");
  } catch (...) {
    Log::Error(std::string("unknown exception (in ") + hook + " of \"" + c.gameObject().name() +
               "\")");
  }
}

// The object itself is not tested, so callers check it first. An inactive child cuts off its whole
// branch, while disabled components are still collected and left to the hook runners to filter.
void CollectActiveSubtree(GameObject& go, std::vector<Component*>& out) {
  for (const auto& c : go.components()) out.push_back(c.get());
  for (Transform* child : go.transform().children())
    if (child->gameObject().activeSelf()) CollectActiveSubtree(child->gameObject(), out);
}

}  // namespace

void SetExecutionOrder(std::type_index type, int order) {
  ExecutionOrders()[type] = order;
}

int GetExecutionOrder(std::type_index type) {
  auto it = ExecutionOrders().find(type);
  return it == ExecutionOrders().end() ? 0 : it->second;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (g_current) throw std::logic_error("only one Engine may exist at a time");
  g_current = this;
  Random::Seed(options_.seed);
  startReal_ = lastReal_ = WallClock();
}

Engine::~Engine() {
  // The scenes go first, while everything their destruction hooks may reach still exists.
  scenes_.DestroyAll();
  // The raw pointers go before the steppers they point to. Owned steppers and services are then
  // destroyed last added first, so a later one may still use an earlier one, and g_current stays
  // valid until the end.
  steppers_.clear();
  while (!ownedSteppers_.empty()) ownedSteppers_.pop_back();
  while (!services_.empty()) services_.pop_back();
  g_current = nullptr;
}

Engine& Engine::Get() {
  if (!g_current) throw std::logic_error("no Engine is running");
  return *g_current;
}

Engine* Engine::Current() {
  return g_current;
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, Scene* scene) {
  return Adopt(GameObject::CreateDetached(std::move(name)), nullptr, scene);
}

// The parent's scene overrides the one passed in; without either, the active scene is used, or a
// new one when there is none. The hierarchy owns the object from the release on, until
// DestroyImmediate deletes it.
GameObject& Engine::Adopt(std::unique_ptr<GameObject> root, Transform* parent, Scene* scene) {
  if (!root) throw std::invalid_argument("root");
  if (parent) scene = parent->gameObject().scene();
  if (!scene) scene = scenes_.activeScene();
  if (!scene) scene = &scenes_.CreateScene("Untitled");
  GameObject* go = root.release();
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  } else {
    scene->AddRoot(go);
  }
  // The whole tree gets its engine, scene and sequence numbers before the first hook runs, so a
  // hook can reach its children as registered objects.
  Register(*go, scene);
  if (go->activeInHierarchy()) {
    ScratchLists<Component*>::Lease comps(componentScratch_);
    CollectActiveSubtree(*go, *comps);
    RunEnableHooks(*comps);
  }
  return *go;
}

void Engine::Register(GameObject& root, Scene* scene) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->engine_ = this;
    go->scene_ = scene;
    for (const auto& c : go->components_) RegisterComponent(*c);
    const auto& children = go->transform_.children();
    // Pushed in reverse so that the first child is popped first. A root with children A and B,
    // where A has a child C, is numbered root, A, C, B, and that order breaks ties between equal
    // execution orders.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
}

void Engine::RegisterComponent(Component& c) {
  c.sequence_ = nextSequence_++;
}

namespace {

void NullOut(std::vector<Component*>& list, const Component* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) *it = nullptr;
}

}  // namespace

// Called after OnEnable and again after OnStart. On the first activation the earlier call is
// turned down because started_ is still false; on later ones OnStart does not run again, so the
// call after OnEnable does the queuing.
void Engine::StartedRunning(Component& c) {
  if (c.joining_ || c.listedHooks_ != 0 || (c.hooks_ & kAllStepHooks) == 0) return;
  if (!c.enableHookRan_ || !c.started_ || c.destroying_) return;
  c.joining_ = true;
  joining_.push_back(&c);
}

void Engine::StoppedRunning(Component& c) {
  if (c.joining_) {
    // Leaves a null in place, which MergeJoining drops before it sorts.
    NullOut(joining_, &c);
    c.joining_ = false;
  }
  if (c.listedHooks_ & kPhysicsStepHook) physicsStepList_.Remove(c);
  if (c.listedHooks_ & kFrameHook) frameList_.Remove(c);
  if (c.listedHooks_ & kLateFrameHook) lateFrameList_.Remove(c);
  c.listedHooks_ = 0;
}

void Engine::MergeJoining() {
  if (joining_.empty()) return;
  ScratchLists<Component*>::Lease fresh(componentScratch_);
  fresh->swap(joining_);
  fresh->erase(std::remove(fresh->begin(), fresh->end(), nullptr), fresh->end());
  // Keys are unique (creation sequences are), so a plain sort orders as a stable one would,
  // without the stable sort's temporary buffer.
  std::sort(fresh->begin(), fresh->end(), HookList::RunOrder{});
  physicsStepList_.Merge(*fresh, kPhysicsStepHook);
  frameList_.Merge(*fresh, kFrameHook);
  lateFrameList_.Merge(*fresh, kLateFrameHook);
  // From here on listedHooks_ tells StoppedRunning which lists to clear. It is zero for components
  // outside the lists, which is what lets them join again.
  for (Component* c : *fresh) {
    c->joining_ = false;
    c->listedHooks_ = c->hooks_ & kAllStepHooks;
  }
}

void Engine::CompactHookLists() {
  for (HookList* list : {&physicsStepList_, &frameList_, &lateFrameList_}) list->Compact();
}

void Engine::StopFrameHook(Component& c) {
  if (!(c.hooks() & kFrameHook)) return;
  // Nulled, not erased: a frame may be walking the list. One still waiting to join is left
  // out of the merge by its cleared bit.
  if (c.listedHooks_ & kFrameHook) frameList_.Remove(c);
  c.listedHooks_ &= ~kFrameHook;
  c.hooks_ &= ~kFrameHook;
}

void Engine::RunEnableHooks(std::vector<Component*>& components) {
  std::sort(components.begin(), components.end(), HookList::RunOrder{});
  // A hook may destroy other components of this batch, so the sorted pointers are turned into Refs
  // before the first hook runs.
  ScratchLists<Ref<Component>>::Lease refs(refScratch_);
  refs->assign(components.begin(), components.end());
  for (Ref<Component>& ref : *refs) {
    Component* c = ref.get();
    if (!c || c->destroying_ || !c->owner_->activeInHierarchy()) continue;
    if (!c->created_) {
      c->created_ = true;
      SafeHook(*c, "OnCreate", [&] { c->OnCreate(); });
      // OnCreate may have destroyed the component or deactivated its object. In the second case
      // OnEnable waits for the next activation, and created_ keeps OnCreate from running twice.
      c = ref.get();
      if (!c || c->destroying_ || !c->owner_->activeInHierarchy()) continue;
    }
    if (c->enabled_ && !c->enableHookRan_) {
      // Set before the hook, so an activation change made inside OnEnable does not run it a second
      // time.
      c->enableHookRan_ = true;
      // Enabling, disabling and enabling again before the start queues the component twice;
      // RunPendingStarts skips the second entry by started_.
      if (!c->started_) pendingStarts_.push_back(ref);
      SafeHook(*c, "OnEnable", [&] { c->OnEnable(); });
      if (Component* back = ref.get()) StartedRunning(*back);
    }
  }
}

void Engine::RunDisableHooks(std::vector<Component*>& components) {
  std::sort(components.begin(), components.end(), HookList::RunOrder{});
  ScratchLists<Ref<Component>>::Lease refs(refScratch_);
  refs->assign(components.begin(), components.end());
  for (Ref<Component>& ref : *refs) {
    Component* c = ref.get();
    if (!c || !c->enableHookRan_) continue;
    // The flag, the hook lists and the routines are cleared before OnDisable, so the component no
    // longer counts as running while its own hook executes.
    c->enableHookRan_ = false;
    StoppedRunning(*c);
    routines_.Stop(*c);
    SafeHook(*c, "OnDisable", [&] { c->OnDisable(); });
  }
}

void Engine::RunEnableHooks(Component& c) {
  ScratchLists<Component*>::Lease one(componentScratch_);
  one->push_back(&c);
  RunEnableHooks(*one);
}

void Engine::ActivationChanged(GameObject& go, bool nowActive) {
  ScratchLists<Component*>::Lease comps(componentScratch_);
  CollectActiveSubtree(go, *comps);
  if (nowActive) {
    RunEnableHooks(*comps);
  } else {
    RunDisableHooks(*comps);
  }
}

void Engine::ComponentEnabledChanged(Component& c) {
  // Nothing to run yet: when the object becomes active, RunEnableHooks reads enabled_ itself.
  if (!c.created_ || !c.owner_->activeInHierarchy()) return;
  if (c.enabled_) {
    RunEnableHooks(c);
  } else {
    ScratchLists<Component*>::Lease one(componentScratch_);
    one->push_back(&c);
    RunDisableHooks(*one);
  }
}

void Engine::Destroy(GameObject& go) {
  if (go.pendingDestroy_ || go.destroying_) return;
  go.pendingDestroy_ = true;
  pendingDestroyObjects_.push_back(Ref<GameObject>(go));
}

// Unlike objects, a component may be queued twice; the second Ref is dead by the time
// ProcessDestroys reaches it.
void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  pendingDestroyComponents_.push_back(Ref<Component>(component));
}

void Engine::CallDestroyHooks(GameObject& go) {
  // Copied because a hook may change the child list. Children are told before their parent, so a
  // parent's OnDestroy runs after those below it.
  std::vector<Transform*> children = go.transform_.children();
  for (Transform* child : children) CallDestroyHooks(child->gameObject());
  std::vector<Ref<Component>> refs;
  for (const auto& c : go.components_) refs.emplace_back(c.get());
  for (Ref<Component>& ref : refs) {
    Component* c = ref.get();
    if (!c || !c->created_) continue;
    SafeHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
  }
}

void Engine::DestroyImmediate(GameObject& go) {
  if (go.destroying_) return;
  // Everything below is marked first, so that lookups made by the hooks skip it.
  std::vector<GameObject*> all{&go};
  // The vector grows while it is walked, which gathers the whole tree, parents before children.
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* child : all[i]->transform_.children()) all.push_back(&child->gameObject());
  for (GameObject* o : all) o->destroying_ = true;
  if (go.engine_ == this) {
    std::vector<Component*> comps;
    for (GameObject* o : all)
      for (const auto& c : o->components_) comps.push_back(c.get());
    // Components on inactive objects are in the list too, but are passed over because their
    // OnEnable is not in effect.
    RunDisableHooks(comps);
    CallDestroyHooks(go);
    for (Component* c : comps) {
      c->destroying_ = true;
      // Its destruction hooks may have enabled it again.
      StoppedRunning(*c);
      routines_.Stop(*c);
      c->MarkDead();
    }
  }
  // Refs must read as dead before the memory goes, and the object is unlinked from its parent or
  // scene so that neither keeps a dangling pointer.
  for (GameObject* o : all) o->MarkDead();
  if (Transform* parent = go.transform_.parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &go.transform_), siblings.end());
    go.transform_.parent_ = nullptr;
  } else if (go.scene_) {
    go.scene_->RemoveRoot(&go);
  }
  delete &go;
}

void Engine::DestroyImmediate(Component& c) {
  if (c.destroying_) return;
  // Set before the hooks, so a nested destroy returns at once and neither RunEnableHooks nor
  // StartedRunning takes the component back.
  c.destroying_ = true;
  if (c.enableHookRan_) {
    c.enableHookRan_ = false;
    StoppedRunning(c);
    routines_.Stop(c);
    SafeHook(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.created_) SafeHook(c, "OnDestroy", [&] { c.OnDestroy(); });
  // Repeated because OnDisable or OnDestroy may have started routines.
  routines_.Stop(c);
  StoppedRunning(c);
  c.MarkDead();
  GameObject& owner = *c.owner_;  // the erase below deletes the component
  auto& list = owner.components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }),
             list.end());
  // The object's contact hooks are worked out again now that this component is gone from its list.
  owner.RefreshContactHooks();
}

void Engine::ProcessDestroys() {
  // Repeats until destruction hooks queue nothing more. A Ref is empty when its target already
  // went with a parent or an earlier entry.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    // The batch is taken out (destruction hooks may queue more) into a list whose storage
    // stays with the engine.
    {
      ScratchLists<Ref<Component>>::Lease comps(refScratch_);
      comps->swap(pendingDestroyComponents_);
      for (Ref<Component>& c : *comps)
        if (c) DestroyImmediate(*c);
    }
    ScratchLists<Ref<GameObject>>::Lease objects(objectScratch_);
    objects->swap(pendingDestroyObjects_);
    for (Ref<GameObject>& go : *objects)
      if (go) DestroyImmediate(*go);
  }
}

// ---------------------------------------------------------------- scenes

void Engine::BeginSceneLoad(LoadMode mode) {
  // By index, since a service may add another from this call and the vector may then move its
  // storage.
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnSceneLoadBegin(*this, mode);
}

void Engine::AdoptSceneRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>> roots) {
  // All roots are registered before any creation hook runs, so a hook of the first root can
  // already find objects under the last.
  std::vector<GameObject*> adopted;
  for (auto& root : roots) {
    GameObject* go = root.release();
    scene.AddRoot(go);
    Register(*go, &scene);
    adopted.push_back(go);
  }
  // Creation runs for the whole scene at once, so execution order spans all its objects.
  ScratchLists<Component*>::Lease comps(componentScratch_);
  for (GameObject* go : adopted)
    if (go->activeSelf()) CollectActiveSubtree(*go, *comps);
  RunEnableHooks(*comps);
}

// ---------------------------------------------------------------- the loop

void Engine::AdvanceClock() {
  float unscaled = options_.frameTime;
  if (options_.headless || options_.fixedClock) {
    time_.realtimeSinceStartup += options_.frameTime;
  } else {
    // A browser paces the frames by its animation frames; a wait there would block the page.
    if (time_.targetFrameRate > 0 && !host::PacesFrames()) {
      const double frame = 1.0 / time_.targetFrameRate;
      const double wait = lastReal_ + frame - WallClock();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    const double now = WallClock();
    // The first frame has no frame before it: the start-up (the window, the content, the
    // first scene) is not game time, and the game's clock would start a quarter of a second
    // behind the wall, its first animations cut short. It takes one nominal frame instead.
    wallFrameSeconds_ = time_.frameCount == 0 ? options_.frameTime : now - lastReal_;
    unscaled = static_cast<float>(std::min(wallFrameSeconds_, 0.25));
    lastReal_ = now;
    time_.realtimeSinceStartup = now - startReal_;
  }
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.unscaledTime += unscaled;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;
  ++time_.frameCount;
}

template <class Hook>
void Engine::ForEachRunning(HookList& list, Hook hook) {
  MergeJoining();
  size_t i = 0;
  while (i < list.size()) {
    // Copied, because the hook may change the list and the entry is needed afterwards to find the
    // place again.
    const HookList::Entry entry = list.entry(i);
    if (!entry.component) {
      ++i;
      continue;
    }
    const uint64_t version = list.version();
    hook(*entry.component);
    // A component that came back during the hook (an effect taken from its pool) runs in
    // this walk when it comes later in the order, as it would had it never left the list.
    MergeJoining();
    // Positions may have shifted if the version changed. When a component is merged in at index 1
    // while index 3 runs, the current one moves to 4, and a plain i + 1 would run it twice.
    i = list.version() == version ? i + 1 : list.After(entry);
  }
}

void Engine::RunPendingStarts() {
  // OnStart may create objects whose components need a start as well; they are handled in this
  // same call, before the step or frame hooks that follow.
  while (!pendingStarts_.empty()) {
    ScratchLists<Component*>::Lease comps(componentScratch_);
    {
      ScratchLists<Ref<Component>>::Lease batch(refScratch_);
      batch->swap(pendingStarts_);
      for (Ref<Component>& r : *batch)
        if (Component* c = r.get()) comps->push_back(c);
    }
    std::sort(comps->begin(), comps->end(), HookList::RunOrder{});
    ScratchLists<Ref<Component>>::Lease ordered(refScratch_);
    ordered->assign(comps->begin(), comps->end());
    for (Ref<Component>& r : *ordered) {
      Component* c = r.get();
      // A component disabled before its start is dropped here. As started_ is still false,
      // RunEnableHooks queues it again when it is next enabled.
      if (!c || c->started_ || !c->enableHookRan_) continue;
      c->started_ = true;
      SafeHook(*c, "OnStart", [&] { c->OnStart(); });
      if (Component* back = r.get()) StartedRunning(*back);
    }
  }
}

// Late starts come first, so a component has had OnStart before its first physics step. The hooks
// then run ahead of the simulation, which sees the changes they made.
void Engine::RunPhysicsStep() {
  RunPendingStarts();
  ForEachRunning(physicsStepList_,
                 [](Component& c) { SafeHook(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
  // By index: a stepper may be added or removed by the hooks it runs.
  for (size_t i = 0; i < steppers_.size(); ++i) steppers_[i]->Simulate(time_.fixedDeltaTime);
}

void Engine::StepPhysics() {
  RunPhysicsStep();
}

// The frame's time, capped, goes to the physics clock. On the real clock, of the whole steps
// it then owes at most maxPhysicsStepsPerFrame run: the rest is dropped, not carried to the
// next frame (which would owe it again, and spiral), and the game's clock follows the
// physics clock, so the frame is as much shorter for every hook, tween and routine. The
// deterministic clock does not wait on the steps: its frames owe what they owe, and run it.
int Engine::PhysicsStepsToRun() {
  const double capped = std::min(time_.deltaTime, time_.maximumDeltaTime);
  physicsAccumulator_ += capped;
  int owed = 0;
  for (double left = physicsAccumulator_; left + 1e-7 >= time_.fixedDeltaTime; ++owed)
    left -= time_.fixedDeltaTime;
  lastBehindSeconds_ = 0;
  if (options_.headless || options_.fixedClock) return owed;

  const int run = std::min(owed, std::max(options_.maxPhysicsStepsPerFrame, 1));
  const double skipped = static_cast<double>(owed - run) * time_.fixedDeltaTime;
  physicsAccumulator_ -= skipped;
  const double dropped = time_.deltaTime - capped + skipped;
  if (dropped > 0) {
    time_.deltaTime = static_cast<float>(capped - skipped);
    time_.time -= dropped;
    time_.timeSinceLevelLoad -= dropped;
  }
  // The wall's frame and the float it was rounded to differ by a rounding even when uncapped.
  lastBehindSeconds_ = std::max(0.0, wallFrameSeconds_ - time_.unscaledDeltaTime);
  if (time_.timeScale > 0) lastBehindSeconds_ += dropped / time_.timeScale;
  return run;
}

void Engine::RunFrame() {
  AdvanceClock();

  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnInput(*this);

  const double physicsStart = WallClock();
  for (int owed = PhysicsStepsToRun(); owed > 0; --owed) {
    physicsAccumulator_ -= time_.fixedDeltaTime;
    RunPhysicsStep();
  }
  lastPhysicsSeconds_ = WallClock() - physicsStart;
  time_.fixedStepFraction =
      std::clamp(static_cast<float>(physicsAccumulator_ / time_.fixedDeltaTime), 0.0f, 1.0f);

  RunPendingStarts();
  ForEachRunning(frameList_, [](Component& c) { SafeHook(c, "OnFrame", [&] { c.OnFrame(); }); });
  routines_.ResumeDue(false);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnAfterFrame(*this);

  ForEachRunning(lateFrameList_,
                 [](Component& c) { SafeHook(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });

  if (!options_.headless) {
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnRender(*this);
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnPresent(*this);
  }

  ProcessDestroys();
  routines_.ResumeDue(true);
  ProcessDestroys();
  scenes_.ProcessPending();
  CompactHookLists();
}

void Engine::RunFrames(uint64_t frames) {
  // A quit request is noticed between frames; the frame that made it runs to its end.
  for (uint64_t i = 0; i < frames && !quitRequested_; ++i) RunFrame();
}

// ---------------------------------------------------------------- services and physics

EngineService& Engine::AddService(std::unique_ptr<EngineService> service) {
  if (!service) throw std::invalid_argument("service");
  services_.push_back(std::move(service));
  return *services_.back();
}

void Engine::AddPhysicsStepper(PhysicsStepper& stepper) {
  steppers_.push_back(&stepper);
}

PhysicsStepper& Engine::AddOwnedPhysicsStepper(std::unique_ptr<PhysicsStepper> stepper) {
  ownedSteppers_.push_back(std::move(stepper));
  // The second list holds a plain pointer, so owned and borrowed steppers are simulated together
  // in the order they were added.
  steppers_.push_back(ownedSteppers_.back().get());
  return *ownedSteppers_.back();
}

// Only ends the simulation calls: an owned stepper stays alive until the engine is destroyed.
void Engine::RemovePhysicsStepper(PhysicsStepper& stepper) {
  steppers_.erase(std::remove(steppers_.begin(), steppers_.end(), &stepper), steppers_.end());
}

}  // namespace platform
