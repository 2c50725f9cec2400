#pragma once
// Routines: multi-frame work written as C++ coroutines and driven by the engine once per frame.
//
//   engine::Routine Blink(Ref<SceneObject> target) {
//     for (;;) {
//       target->SetActive(!target->activeSelf());
//       co_await engine::WaitForSeconds{0.5f};
//     }
//   }
//   behaviour->StartRoutine("Blink", Blink(target));
//
// A routine's first step runs inside the start call. Write routines as functions or member
// functions whose parameters are taken by value: a lambda's captures do not live as long as its
// coroutine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Resume in the next frame.
struct NextFrame {};
// Resume in the first frame whose time is at least `seconds` later.
struct WaitForSeconds {
  float seconds = 0;
};
// Resume in the first later frame in which `done()` returns true (tested once per frame).
struct WaitUntil {
  std::function<bool()> done;
};

// Resume in the first later frame in which `operation->IsDone()`; the operation is kept alive
// while the routine waits.
template <class Operation>
WaitUntil WaitUntilDone(std::shared_ptr<Operation> operation) {
  return WaitUntil{[operation = std::move(operation)] { return operation->IsDone(); }};
}
template <class Operation>
WaitUntil WaitUntilDone(const Operation* operation) {
  return WaitUntil{[operation] { return operation->IsDone(); }};
}

class Routine {
 public:
  enum class Wait { None, NextFrame, Seconds, Until };

  struct promise_type {
    Wait wait = Wait::None;
    double resume_time = 0;
    int64_t suspended_frame = 0;
    std::function<bool()> until;
    const std::string* name = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForSeconds wait);
    std::suspend_always await_transform(WaitUntil wait);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct RoutineState;

// Names one started routine; tells whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
