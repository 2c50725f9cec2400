/*
 * Keeps the queue, the component and the worker count in one state object per shell context, which
 * the static methods look up on each call. Callers append actions from their own thread; Update,
 * on the main thread, stamps the frame time and then runs what is due. A background run takes a
 * slot before it is posted, and RunAction gives the slot back once the action has ended.
 */
#include "framework/Loom.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/Executor.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Vexa::Core {
namespace {

[[maybe_unused]] const bool kScriptsNameIt =
    engine::ComponentTypes::Register<Loom>("Vexa.Core.Loom", /*addable=*/false);

struct LoomState {
  MainThreadQueue queue;
  // The engine's frame clock may only be read on the main thread; other threads use the time of
  // the last frame the queue ran in.
  std::atomic<double> last_frame_time{0};
  std::atomic<std::thread::id> main_thread{};
  std::atomic<int> max_threads{6};
  std::atomic<int> num_threads{0};
  engine::Ref<Loom> current;
  std::once_flag workers_made;
  std::unique_ptr<base::Lane> workers;
};

LoomState& State() {
  return base::ShellContext::Current().Get<LoomState>();
}

base::Lane& Workers() {
  LoomState& state = State();
  // The size is taken at the first background run: with a cap of 6 and 4 processors it is 6. A
  // later change of maxThreads moves only the slot limit.
  std::call_once(state.workers_made, [&] {
    state.workers = std::make_unique<base::Lane>(
        std::max(state.max_threads.load(), engine::SystemInfo::processorCount()));
  });
  return *state.workers;
}

}  // namespace

int Loom::MaxThreads::load() const {
  return State().max_threads.load();
}

Loom::MaxThreads& Loom::MaxThreads::operator=(int value) {
  State().max_threads = value;
  return *this;
}

int Loom::numThreads() {
  return State().num_threads.load();
}

void Loom::Init() {
  LoomState& state = State();
  if (state.current) return;
  maxThreads = engine::SystemInfo::processorCount();
  engine::Debug::Log("Loom ProcessorCount, " + std::to_string(maxThreads.load()));
  state.main_thread = std::this_thread::get_id();
  state.last_frame_time = engine::Time::timeAsDouble();
  engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Loom");
  state.current = object->AddComponent<Loom>();
  object->SurviveSceneLoads();
}

engine::Ref<Loom> Loom::Current() {
  return State().current;
}

double Loom::FrameTimeNow() {
  LoomState& state = State();
  // Before Init, main_thread matches no running thread, so the stored time is used, which starts
  // at 0: a 2 s delay queued then is due at 2.
  if (std::this_thread::get_id() == state.main_thread.load() && engine::Engine::Exists())
    return engine::Time::timeAsDouble();
  return state.last_frame_time.load();
}

void Loom::QueueOnMainThread(QueuedAction action, float time) {
  if (time > 0) {
    State().queue.QueueDelayed(std::move(action), FrameTimeNow() + time);
  } else {
    State().queue.Queue(std::move(action));
  }
}

void Loom::Update() {
  LoomState& state = State();
  double now = engine::Time::timeAsDouble();
  state.last_frame_time = now;
  state.queue.RunDue(now);
}

void Loom::RunAsync(QueuedAction a) {
  ClaimWorkerSlot();
  Workers().Post([action = std::make_shared<QueuedAction>(std::move(a))] { RunAction(*action); });
}

void Loom::ClaimWorkerSlot() {
  LoomState& state = State();
  int running = state.num_threads.load();
  while (true) {
    if (running >= state.max_threads.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // A failed exchange also reloads running, so the cap is tested again. Checking and adding as
      // one step keeps two callers that both see 5 of 6 from both going ahead.
      running = state.num_threads.load();
    } else if (state.num_threads.compare_exchange_weak(running, running + 1)) {
      return;
    }
  }
}

void Loom::RunAction(QueuedAction& action) {
  // The guard keeps a throwing action from skipping the decrement, which would lose the slot for
  // good.
  engine::RunGuarded(action);
  --State().num_threads;
}

}  // namespace Vexa::Core
