/*
 * Carries actions to the main thread through one shared queue, which Update empties of due work
 * each frame, and background work to a thread pool behind a counter of claimed slots. Init records
 * the main thread and the first frame time, which the delay calculation relies on.
 */
#include "framework/Loom.h"

#include <algorithm>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <string>
#include <thread>

#include "platform/device/Application.h"
#include "platform/device/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Vexa::Core {
namespace {

// The engine's frame clock may only be read on the main thread; other threads use the time of the
// last frame the queue ran in.
std::atomic<double> last_frame_time{0};
std::atomic<std::thread::id> main_thread{};

asio::thread_pool& WorkerPool() {
  // Sized once, on the first RunAsync; later changes to maxThreads move the cap but not the thread
  // count.
  static asio::thread_pool pool(static_cast<std::size_t>(
      std::max(Loom::maxThreads.load(), engine::SystemInfo::processorCount())));
  return pool;
}

}  // namespace

void Loom::Init() {
  if (current_) return;
  maxThreads = engine::SystemInfo::processorCount();
  engine::Debug::Log("Loom ProcessorCount, " + std::to_string(maxThreads.load()));
  main_thread = std::this_thread::get_id();
  last_frame_time = engine::Time::timeAsDouble();
  engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Loom");
  current_ = object->AddComponent<Loom>();
  object->SurviveSceneLoads();
}

engine::Ref<Loom> Loom::Current() {
  return current_;
}

MainThreadQueue& Loom::Queue() {
  // Never destroyed: threads may still queue while the process exits.
  static MainThreadQueue& queue = *new MainThreadQueue;
  return queue;
}

double Loom::FrameTimeNow() {
  // Before Init no thread matches, so the time is 0 and a 2 second delay falls due at frame time
  // 2.
  if (std::this_thread::get_id() == main_thread.load() && engine::Engine::Exists())
    return engine::Time::timeAsDouble();
  return last_frame_time.load();
}

void Loom::QueueOnMainThread(QueuedAction action, float time) {
  if (time > 0) {
    Queue().QueueDelayed(std::move(action), FrameTimeNow() + time);
  } else {
    Queue().Queue(std::move(action));
  }
}

void Loom::Update() {
  double now = engine::Time::timeAsDouble();
  last_frame_time = now;
  Queue().RunDue(now);
}

void Loom::RunAsync(QueuedAction a) {
  // Claimed before posting, so the count includes work still waiting in the pool.
  ClaimWorkerSlot();
  asio::post(WorkerPool(), [action = std::move(a)]() mutable { RunAction(action); });
}

void Loom::ClaimWorkerSlot() {
  int running = num_threads_.load();
  while (true) {
    if (running >= maxThreads.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      running = num_threads_.load();
    } else if (num_threads_.compare_exchange_weak(running, running + 1)) {
      return;
    }
  }
}

void Loom::RunAction(QueuedAction& action) {
  engine::RunGuarded(action);
  // Gives back the slot claimed in RunAsync; without this, callers at the cap would wait forever.
  --num_threads_;
}

}  // namespace Vexa::Core
