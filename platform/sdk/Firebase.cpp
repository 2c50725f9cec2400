/*
 * Answers dependency checks on worker threads and records logged events. A check reads the script
 * once, then either starts a worker or is parked until ReleaseHeld starts one. Workers stay in the
 * shared state until Settle or the state's destructor joins them.
 */
#include "platform/sdk/Firebase.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

using Continuation = std::function<void(const DependencyCheck&)>;

struct FirebaseState {
  std::mutex mutex;
  FirebaseScript script;
  std::vector<FirebaseEvent> events;
  std::vector<std::pair<Continuation, DependencyCheck>> held;
  std::vector<std::thread> workers;
  int checks = 0;

  ~FirebaseState() { JoinWorkers(); }

  void JoinWorkers() {
    std::vector<std::thread> running;
    {
      std::lock_guard lock(mutex);
      running.swap(workers);
    }
    // Joined without the mutex, since a continuation may call LogEvent or another method that
    // locks it and the join would then never end.
    for (std::thread& worker : running)
      worker.join();
  }
};

FirebaseState& State() {
  return base::ShellContext::Current().Get<FirebaseState>();
}

void RunOnWorker(Continuation continuation, DependencyCheck check, double wait = 0) {
  std::lock_guard lock(State().mutex);
  State().workers.emplace_back([continuation = std::move(continuation), check, wait] {
    // The delay is slept on the worker, so the caller returns at once.
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    continuation(check);
  });
}

}  // namespace

std::string StatusName(DependencyStatus status) {
  // Indexed by the enum's value, so the names must keep the order of DependencyStatus.
  static constexpr const char* kNames[] = {
      "Available",           "UnavailableDisabled",   "UnavailableInvalid",
      "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
      "UnavailableUpdating", "UnavailableOther"};
  return kNames[static_cast<int>(status)];
}

void Firebase::CheckAndFixDependenciesAsync(Continuation continuation) {
  DependencyCheck check;
  Answer mode;
  {
    std::lock_guard lock(State().mutex);
    ++State().checks;
    mode = State().script.check;
    check.status = State().script.status;
    // A faulted check still carries the scripted status, so continuations must test `faulted`
    // first.
    check.faulted = mode == Answer::Fail || mode == Answer::Cancel;
    if (mode == Answer::Hold) {
      State().held.emplace_back(std::move(continuation), check);
      return;
    }
  }
  // Outside the block above because RunOnWorker locks the same mutex.
  RunOnWorker(std::move(continuation), check, WaitOf(mode));
}

void Firebase::LogEvent(const std::string& name, const std::string& parameter, double value) {
  std::lock_guard lock(State().mutex);
  State().events.push_back({name, parameter, value});
}

FirebaseScript& Firebase::Script() {
  return State().script;
}

std::vector<FirebaseEvent> Firebase::LoggedEvents() {
  std::lock_guard lock(State().mutex);
  return State().events;
}

int Firebase::Checks() {
  std::lock_guard lock(State().mutex);
  return State().checks;
}

void Firebase::ReleaseHeld() {
  std::vector<std::pair<Continuation, DependencyCheck>> held;
  {
    std::lock_guard lock(State().mutex);
    held.swap(State().held);
  }
  // Held checks keep the status read when they were requested, even if the script has changed
  // since.
  for (auto& [continuation, check] : held)
    RunOnWorker(std::move(continuation), check);
}

void Firebase::Settle() {
  State().JoinWorkers();
}

}  // namespace sdk
