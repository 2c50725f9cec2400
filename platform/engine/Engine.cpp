/*
 * Drives the frame loop and everything whose life hangs on it: scene objects, component hooks,
 * routines and scenes. A component enters the update list when attached, wakes with its object,
 * gets its start call in a later pass and is then updated each frame while active. Hooks may
 * create, destroy or switch objects at any moment, so loops run by index or over copies, and dead
 * objects stay in memory until the end of the frame. The registries are compacted there, just
 * before that memory is released.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/base/Fail.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Guard.h"
#include "platform/engine/HierarchyEpoch.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {
// Set by the constructor and cleared last in the destructor, so objects being freed can still
// reach the engine.
Engine* current_engine = nullptr;
constexpr int kInitialSceneHandle = 2;
}  // namespace

// Entries are kept after unloading with loaded set to false, so the name of an old scene can still
// be looked up.
struct Engine::SceneData {
  int handle;
  std::string name;
  bool loaded;
};

// Here loaded selects the event: true for scene loads, false for unloads.
struct Engine::SceneCallbackEntry {
  int id;
  bool loaded;
  SceneManager::SceneCallback callback;
};

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
  assert(!current_engine && "one engine at a time");
  current_engine = this;
  start_time_ = frame_start_ = clock_->Now();
  scenes_.push_back({kSurvivingSceneHandle, "DontDestroyOnLoad", true});
  scenes_.push_back({kInitialSceneHandle, "", true});
  active_scene_ = kInitialSceneHandle;
  next_scene_handle_ = kInitialSceneHandle + 1;
}

// A NaN scale also fails the comparison and becomes 0.
void Engine::SetTimeScale(float scale) {
  time_scale_->store(scale > 0 ? scale : 0.0f, std::memory_order_relaxed);
}

// Tears down without sending disable or destroy messages. Objects and their components are all
// marked dead before the registry lets go of the first one.
Engine::~Engine() {
  routines_.clear();
  for (auto& object : objects_) {
    object->MarkDestroyed();
    for (auto& component : object->components_)
      component->MarkDestroyed();
  }
  objects_.clear();
  objects_by_id_.clear();
  pending_destroy_.clear();
  graveyard_.clear();
  current_engine = nullptr;
}

Engine& Engine::Current() {
  assert(current_engine && "no engine is running");
  return *current_engine;
}

bool Engine::Exists() {
  return current_engine != nullptr;
}

// ---- frame loop ----

void Engine::AddBeforeFirstSceneLoad(std::function<void()> hook) {
  before_first_scene_.push_back(std::move(hook));
}

void Engine::Start(std::string_view first_scene) {
  // A later call skips the hooks and just loads the scene, so a hook added after the first Start
  // doesn't run.
  if (!started_) {
    started_ = true;
    for (auto& hook : before_first_scene_)
      RunGuarded(hook);
  }
  LoadSceneNow(std::string(first_scene));
}

// The frame number rises only after the end-of-frame work, so a routine that suspends during
// destruction or a scene load still belongs to this frame.
void Engine::RunFrame() {
  in_frame_ = true;
  BeginFrame();
  RunStarts();
  RunFixedSteps();
  ForEachUpdatable([](Component& component) { component.Update(); });
  RunRoutines();
  ForEachUpdatable([](Component& component) { component.LateUpdate(); });
  EndOfFrame();
  ++frame_count_;
  in_frame_ = false;
  Pace();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i)
    RunFrame();
}

// At least one frame runs even with max_seconds at 0, unless quitting was already requested; in
// that case only the condition is tested.
bool Engine::RunUntil(const std::function<bool()>& done, double max_seconds) {
  double deadline = time_ + max_seconds;
  while (!Application::IsQuitRequested()) {
    RunFrame();
    if (done()) return true;
    if (time_ >= deadline) return false;
  }
  return done();
}

void Engine::Run(double max_seconds) {
  double deadline = time_ + max_seconds;
  while (!Application::IsQuitRequested() && (max_seconds <= 0 || time_ < deadline))
    RunFrame();
  // The copy holds a reference to each object, so quit handlers may create or destroy objects
  // during the loop.
  for (const auto& object : std::vector(objects_))
    object->SendMessage(message::kOnApplicationQuit);
}

void Engine::BeginFrame() {
  double now = clock_->Now();
  // The first frame has no predecessor and gets 0. After a stall of 2 s, time_ advances by only
  // 1/3 s, which limits the fixed steps to about 17.
  double delta = frame_count_ == 0 ? 0.0 : std::min(now - frame_start_, double(kMaximumDeltaTime));
  frame_start_ = now;
  delta_time_ = static_cast<float>(delta);
  time_ += delta;
}

void Engine::Pace() {
  int target = Application::targetFrameRate();
  double interval = target > 0 ? 1.0 / target : clock_->UnpacedInterval();
  // The wait is measured from the start of the frame, so work counts towards the interval: at a
  // target of 50, a frame that took 5 ms waits another 15 ms.
  if (interval > 0) clock_->SleepUntil(frame_start_ + interval);
}

template <class Hook>
void Engine::ForEachUpdatable(Hook&& hook) {
  // Components added during this pass wait for their start call in the next frame.
  size_t count = updatables_.size();
  // Hooks may append to the list and move its storage, hence the index. Nothing is removed from it
  // before the end of the frame, so destroyed components are still met here and must be skipped.
  for (size_t i = 0; i < count; ++i) {
    Component* component = updatables_[i];
    if (!component->IsAlive() || !component->started_ || !component->IsUpdatable()) continue;
    if (!component->owner_->activeInHierarchy()) continue;
    RunGuarded([&] { hook(*component); });
  }
}

void Engine::RunStarts() {
  size_t count = updatables_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = updatables_[i];
    if (!component->IsAlive() || component->started_ || !component->awoken_ ||
        !component->IsUpdatable())
      continue;
    if (!component->owner_->activeInHierarchy()) continue;
    // Set before the call, so Start isn't repeated when it fails.
    component->started_ = true;
    RunGuarded([component] { component->Start(); });
  }
}

void Engine::RunFixedSteps() {
  // The remainder carries over: with time_ at 0.05, steps run for 0.02 and 0.04, and the last 0.01
  // waits for a later frame.
  while (fixed_time_ + kFixedDeltaTime <= time_) {
    fixed_time_ += kFixedDeltaTime;
    ForEachUpdatable([](Component& component) { component.FixedUpdate(); });
  }
}

void Engine::EndOfFrame() {
  // Destroy hooks may ask for further destruction. Those requests land in the emptied list and are
  // handled in the same frame.
  while (!pending_destroy_.empty()) {
    auto batch = std::move(pending_destroy_);
    pending_destroy_.clear();
    for (auto& object : batch)
      DestroyNow(*object);
  }
  if (scene_queued_) {
    // Cleared before loading, so a scene queued by the builder or a callback is kept for the end
    // of the next frame.
    scene_queued_ = false;
    LoadSceneNow(std::exchange(queued_scene_, {}));
  }
  // The update list holds raw pointers, so dead entries must leave it before the graveyard frees
  // them.
  CompactRegistries();
  graveyard_.clear();
}

// ---- objects ----

std::shared_ptr<SceneObject> Engine::NewObject(std::string name) {
  auto object = std::make_shared<SceneObject>();
  object->name_ = std::move(name);
  object->scene_handle_ = active_scene_;
  objects_.push_back(object);
  objects_by_id_.emplace(object->InstanceId(), object.get());
  object->Attach(std::make_shared<Transform>());
  return object;
}

SceneObject* Engine::FindObject(int64_t instance_id) const {
  // Entries are erased on destruction, so an object waiting in the graveyard is no longer found.
  auto found = objects_by_id_.find(instance_id);
  return found == objects_by_id_.end() ? nullptr : found->second;
}

void Engine::OnComponentAttached(Component& component) {
  // Transforms stay out of the update list and so get no wake-up, start or update calls.
  if (dynamic_cast<Transform*>(&component)) return;
  updatables_.push_back(&component);
  if (component.owner_->activeInHierarchy()) Activate(component);
}

// Awake runs once in a component's life, even for a disabled behaviour; the enable message goes
// out each time it becomes active. Conditions are tested after Awake because that hook may destroy
// or disable the component or switch its object off.
void Engine::Activate(Component& component) {
  if (!component.awoken_) {
    component.awoken_ = true;
    RunGuarded([&] { component.Awake(); });
  }
  if (component.IsAlive() && component.IsUpdatable() && !component.enable_sent_ &&
      component.owner_->activeInHierarchy()) {
    component.enable_sent_ = true;
    RunGuarded([&] { component.Receive(message::kOnEnable, {}); });
  }
}

void Engine::Deactivate(Component& component) {
  if (component.enable_sent_) {
    // Cleared first, so a handler that triggers another deactivation doesn't cause a second
    // disable message.
    component.enable_sent_ = false;
    RunGuarded([&] { component.Receive(message::kOnDisable, {}); });
  }
  // Routines stop when the object goes inactive or the component is destroyed. Disabling only the
  // behaviour takes the path through OnEnabledChanged and leaves them running.
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) StopAllRoutines(*behaviour);
}

void Engine::OnActivationChanged(SceneObject& object, bool active) {
  BumpHierarchyEpoch();
  auto keep = object.shared_from_this();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    std::shared_ptr<Component> component = object.components_[i];
    if (!component->IsAlive() || component.get() == object.transform_) continue;
    if (active) {
      Activate(*component);
    } else {
      Deactivate(*component);
    }
    if (object.activeInHierarchy() != active) return;  // a callback switched it back
  }
  for (Transform* child : std::vector(object.transform_->children_)) {
    SceneObject& child_object = *child->owner_;
    // A child switched off by itself is inactive whatever its parent does, so its whole subtree is
    // skipped.
    if (child_object.IsAlive() && child_object.active_self_)
      OnActivationChanged(child_object, active);
  }
}

void Engine::OnEnabledChanged(Behaviour& behaviour) {
  if (behaviour.enabled()) {
    Activate(behaviour);
  } else if (behaviour.enable_sent_) {
    behaviour.enable_sent_ = false;
    RunGuarded([&] { behaviour.Receive(message::kOnDisable, {}); });
  }
}

// The object stays alive and keeps getting updates until the end of the frame; repeated requests
// are ignored.
void Engine::RequestDestroy(EngineObject& object) {
  if (!object.IsAlive() || object.IsBeingDestroyed()) return;
  object.MarkDestroyRequested();
  pending_destroy_.push_back(object.shared_from_this());
}

void Engine::DestroyNow(EngineObject& object) {
  if (!object.IsAlive()) return;
  if (auto* scene_object = dynamic_cast<SceneObject*>(&object)) {
    DestroyObjectTree(*scene_object);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    FAIL_COND_MSG(dynamic_cast<Transform*>(component),
                  "a Transform cannot be destroyed on its own; destroy its scene object \"" +
                      component->Name() + "\"");
    DestroyComponent(*component);
    // The graveyard takes its share before the detach, so the component outlives any hook of its
    // own still on the call stack.
    graveyard_.push_back(component->shared_from_this());
    component->owner_->Detach(*component);
  }
}

// Sends disable, then destroy, and marks the component dead only afterwards, so both handlers
// still see it alive. One that never woke gets no destroy message.
void Engine::DestroyComponent(Component& component) {
  auto keep = component.shared_from_this();
  bool awoken = component.awoken_;
  Deactivate(component);
  if (awoken) RunGuarded([&] { component.Receive(message::kOnDestroy, {}); });
  component.MarkDestroyed();
  registries_dirty_ = true;
}

// Children go first, then the components, and the transform last, so destroy handlers can still
// use their object's position in the hierarchy.
void Engine::DestroyObjectTree(SceneObject& object) {
  auto keep = object.shared_from_this();
  for (Transform* child : std::vector(object.transform_->children_)) {
    if (child->owner_->IsAlive()) DestroyObjectTree(*child->owner_);
  }
  for (size_t i = 0; i < object.components_.size(); ++i) {
    std::shared_ptr<Component> component = object.components_[i];
    if (component->IsAlive() && component.get() != object.transform_) DestroyComponent(*component);
  }
  object.transform_->DetachFromParent();
  object.transform_->MarkDestroyed();
  object.MarkDestroyed();
  objects_by_id_.erase(object.InstanceId());
  BumpHierarchyEpoch();
  auto held = std::find(objects_.begin(), objects_.end(), keep);
  // A destroy handler may have destroyed this same object already, in which case it is gone from
  // the registry.
  if (held != objects_.end()) {
    graveyard_.push_back(std::move(*held));
    objects_.erase(held);
  }
  registries_dirty_ = true;
}

void Engine::CompactRegistries() {
  if (!registries_dirty_) return;
  registries_dirty_ = false;
  std::erase_if(updatables_, [](Component* component) { return !component->IsAlive(); });
  std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Behaviour& owner, std::string name, Routine routine) {
  // Release hands the coroutine to this function, so the refusal path below has to destroy it.
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  SceneObject* object = owner.gameObject().get();
  if (!owner.IsAlive() || !object || !object->activeInHierarchy()) {
    Debug::LogError("routine \"" + name + "\" couldn't be started because \"" + owner.Name() +
                    "\" is inactive");
    handle.destroy();
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->owner = &owner;
  state->name = std::move(name);
  handle.promise().name = &state->name;
  // Registered before the first resume, so the routine can be found and stopped from its own body.
  // That first stretch runs at once, before the handle is returned.
  routines_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

// The running flag keeps Stop from freeing a coroutine that is still executing. If it was stopped
// meanwhile, finished is already set and its frame is released here.
void Engine::Resume(RoutineState& state) {
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.finished || state.handle.done()) {
    state.finished = true;
    state.ReleaseFrame();
    registries_dirty_ = true;
  }
}

void Engine::RunRoutines() {
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> state = routines_[i];
    if (state->finished) continue;
    Routine::promise_type& promise = state->handle.promise();
    // A routine that suspended in frame 7 continues in frame 8 at the earliest, even if its wait
    // is already over.
    if (promise.suspended_frame >= frame_count_) continue;
    bool due = true;
    if (promise.wait == Routine::Wait::Seconds) {
      due = time_ >= promise.resume_time;
    } else if (promise.wait == Routine::Wait::Until) {
      due = false;
      // A condition that fails ends its routine rather than being tried again each frame.
      if (!RunGuarded([&] { due = promise.until(); })) {
        Stop(*state);
        continue;
      }
    }
    if (due) Resume(*state);
  }
}

void Engine::Stop(RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  registries_dirty_ = true;
  if (!state.running)
    state.ReleaseFrame();  // a routine stopping itself is released when it suspends
}

// Stops all routines of this owner with that name. Releasing a frame runs destructors of its
// locals, which may change the list, so each state is held by its own reference.
void Engine::StopRoutines(const Behaviour& owner, std::string_view name) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> state = routines_[i];
    if (state->owner == &owner && state->name == name) Stop(*state);
  }
}

void Engine::StopRoutine(const RoutineHandle& handle) {
  if (auto state = handle.state().lock()) Stop(*state);
}

void Engine::StopAllRoutines(const Behaviour& owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> state = routines_[i];
    if (state->owner == &owner) Stop(*state);
  }
}

bool Engine::IsRoutineRunning(const Behaviour& owner, std::string_view name) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& state) {
    return state->owner == &owner && state->name == name && !state->finished;
  });
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneManager::Builder builder) {
  builders_.emplace_back(std::move(name), std::move(builder));
}

// There is one slot: a second request in the same frame replaces the first.
void Engine::QueueSceneLoad(std::string_view name) {
  queued_scene_ = std::string(name);
  scene_queued_ = true;
}

std::string Engine::SceneName(int handle) const {
  for (const auto& scene : scenes_) {
    if (scene.handle == handle) return scene.name;
  }
  return {};
}

bool Engine::IsSceneLoaded(int handle) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [handle](const SceneData& scene) {
    return scene.handle == handle && scene.loaded;
  });
}

int Engine::AddSceneCallback(bool loaded, SceneManager::SceneCallback callback) {
  int id = next_callback_id_++;
  scene_callbacks_.push_back({id, loaded, std::move(callback)});
  return id;
}

void Engine::RemoveSceneCallback(int id) {
  std::erase_if(scene_callbacks_, [id](const SceneCallbackEntry& entry) { return entry.id == id; });
}

void Engine::NotifyScene(bool loaded, Scene scene) {
  // Callbacks may add or remove entries during the round. The copy means that one removed now is
  // still called this time, and one added now waits for the next event.
  for (const auto& entry : std::vector(scene_callbacks_)) {
    if (entry.loaded == loaded) RunGuarded([&] { entry.callback(scene); });
  }
}

void Engine::LoadSceneNow(const std::string& name) {
  auto builder = std::find_if(builders_.begin(), builders_.end(),
                              [&](const auto& entry) { return entry.first == name; });
  FAIL_COND_MSG(builder == builders_.end(),
                "scene \"" + name + "\" cannot be loaded: no scene of that name is registered");
  // The unnamed initial scene is unloaded here too, so the first scene loaded gets handle 3.
  for (const SceneData& scene : std::vector(scenes_)) {
    if (scene.loaded && scene.handle != kSurvivingSceneHandle) UnloadScene(scene.handle);
  }
  int handle = next_scene_handle_++;
  scenes_.push_back({handle, name, true});
  // Set before the builder runs, because new objects take the active scene's handle.
  active_scene_ = handle;
  RunGuarded(builder->second);
  NotifyScene(true, Scene(handle));
}

void Engine::UnloadScene(int handle) {
  for (const auto& object : std::vector(objects_)) {
    // Only roots are picked, since children go down with their tree. The alive test skips objects
    // that a handler destroyed earlier in this loop.
    if (object->IsAlive() && object->scene_handle_ == handle && !object->transform_->parent_) {
      DestroyObjectTree(*object);
    }
  }
  for (SceneData& scene : scenes_) {
    if (scene.handle == handle) scene.loaded = false;
  }
  NotifyScene(false, Scene(handle));
}

}  // namespace engine
