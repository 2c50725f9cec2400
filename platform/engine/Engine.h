#pragma once
// The engine: owns every scene object and scene, and runs the frame loop.
//
// One frame, in order: start calls of new behaviours, fixed steps (catch-up capped), per-frame
// updates, routines, late updates, end of frame (deferred destruction, queued scene load), pacing
// to the target frame rate. One engine exists at a time; tests make one per test with a
// VirtualClock and step it frame by frame.

#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace engine {

class Behaviour;
class Component;
class EngineObject;
class SceneObject;

class Engine {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3;

  explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<RealClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; there must be one.
  static Engine& Current();
  static bool Exists();

  // Code run once before the first scene loads (the main-thread queue is made there).
  void AddBeforeFirstSceneLoad(std::function<void()> hook);
  // Runs the before-first-scene hooks (once) and loads the scene at once.
  void Start(std::string_view first_scene);

  void RunFrame();
  void RunFrames(int count);
  // Runs frames until `done` returns true (tested after each frame) or `max_seconds` of engine
  // time pass; returns whether `done` was met.
  bool RunUntil(const std::function<bool()>& done, double max_seconds);
  // Runs until the application asks to quit or `max_seconds` of engine time pass (<= 0: no limit).
  void Run(double max_seconds = 0);

  Clock& clock() { return *clock_; }
  // The clock and the time scale for readers on other threads; they outlive the engine while held.
  std::shared_ptr<const Clock> sharedClock() const { return clock_; }
  std::shared_ptr<const std::atomic<float>> sharedTimeScale() const { return time_scale_; }
  double time() const { return time_; }
  float deltaTime() const { return delta_time_; }
  // The game's time scale as the shell last set it (0 while an SDK's own screen hides the game);
  // the scripts' delayed calls wait by it. A negative scale is taken as 0.
  float timeScale() const { return time_scale_->load(std::memory_order_relaxed); }
  void SetTimeScale(float scale);
  int64_t frameCount() const { return frame_count_; }
  // The frame a routine suspending now belongs to: the running frame, or between frames the last
  // one.
  int64_t suspensionFrame() const { return in_frame_ ? frame_count_ : frame_count_ - 1; }
  double realtimeSinceStartup() const { return clock_->Now() - start_time_; }

  // Device input and the random generator of this engine.
  InputState& input() { return input_; }
  std::mt19937& random() { return random_; }

  // Object registry (used by SceneObject, Component and the lookups).
  std::shared_ptr<SceneObject> NewObject(std::string name);
  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
  // The live scene object with this instance id, or null.
  SceneObject* FindObject(int64_t instance_id) const;
  void RequestDestroy(EngineObject& object);
  void DestroyNow(EngineObject& object);

  // Life-cycle plumbing for components.
  void OnComponentAttached(Component& component);
  void OnActivationChanged(SceneObject& object, bool active);
  void OnEnabledChanged(Behaviour& behaviour);

  // Routines.
  RoutineHandle StartRoutine(Behaviour& owner, std::string name, Routine routine);
  void StopRoutines(const Behaviour& owner, std::string_view name);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines(const Behaviour& owner);
  bool IsRoutineRunning(const Behaviour& owner, std::string_view name) const;

  // Scenes.
  void RegisterScene(std::string name, SceneManager::Builder builder);
  void QueueSceneLoad(std::string_view name);
  int activeSceneHandle() const { return active_scene_; }
  static constexpr int kSurvivingSceneHandle = 1;
  std::string SceneName(int handle) const;
  bool IsSceneLoaded(int handle) const;
  int AddSceneCallback(bool loaded, SceneManager::SceneCallback callback);
  void RemoveSceneCallback(int id);

 private:
  struct SceneData;
  struct SceneCallbackEntry;

  void BeginFrame();
  void RunStarts();
  void RunFixedSteps();
  void RunRoutines();
  void EndOfFrame();
  void Pace();
  template <class Hook>
  void ForEachUpdatable(Hook&& hook);

  void Resume(RoutineState& state);
  void Stop(RoutineState& state);
  void NotifyScene(bool loaded, Scene scene);
  void DestroyObjectTree(SceneObject& object);
  void DestroyComponent(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void LoadSceneNow(const std::string& name);
  void UnloadScene(int handle);
  void CompactRegistries();

  std::shared_ptr<Clock> clock_;
  std::shared_ptr<std::atomic<float>> time_scale_ = std::make_shared<std::atomic<float>>(1.0f);
  double start_time_ = 0;
  double frame_start_ = 0;
  double time_ = 0;
  double fixed_time_ = 0;
  float delta_time_ = 0;
  int64_t frame_count_ = 0;
  bool in_frame_ = false;
  InputState input_;
  std::mt19937 random_{std::random_device{}()};

  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::unordered_map<int64_t, SceneObject*> objects_by_id_;
  std::vector<Component*> updatables_;
  std::vector<std::shared_ptr<EngineObject>> pending_destroy_;
  // Destroyed objects are freed at the end of the frame, never under a running callback.
  std::vector<std::shared_ptr<EngineObject>> graveyard_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool registries_dirty_ = false;

  std::vector<SceneData> scenes_;
  std::vector<std::pair<std::string, SceneManager::Builder>> builders_;
  std::vector<SceneCallbackEntry> scene_callbacks_;
  int next_scene_handle_ = 2;
  int next_callback_id_ = 1;
  int active_scene_ = 0;
  std::string queued_scene_;
  bool scene_queued_ = false;

  std::vector<std::function<void()>> before_first_scene_;
  bool started_ = false;
};

}  // namespace engine
