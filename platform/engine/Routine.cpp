/*
 * Notes in the coroutine's promise what each co_await waits for and the frame it began in, and
 * owns the coroutine frame until Release hands it on. The awaits always suspend, so deciding when
 * to resume is left to whoever drives the handle.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/engine/RoutineState.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  if (name && !name->empty()) Debug::LogError("routine \"" + *name + "\" failed:");
  LogCaughtException(std::current_exception());
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  suspended_frame = Engine::Current().suspensionFrame();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait_for) {
  wait = Wait::Seconds;
  suspended_frame = Engine::Current().suspensionFrame();
  // Waiting 0.5 s at engine time 10.0 gives a resume time of 10.5.
  resume_time = Engine::Current().time() + wait_for.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait_until) {
  wait = Wait::Until;
  suspended_frame = Engine::Current().suspensionFrame();
  until = std::move(wait_until.done);
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying the source keeps the frame from being destroyed twice.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
  // An expired record reads as not running.
  auto state = state_.lock();
  return state && !state->finished;
}

}  // namespace engine
