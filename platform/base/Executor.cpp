#include "platform/base/Executor.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <exception>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/ShellContext.h"

namespace base {

struct Executor::State {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::mutex mutex;
  std::vector<std::thread> threads;
  // Pending timers; destroyed before the io context, which then drops their handlers.
  std::list<asio::steady_timer> timers;
  bool timer_thread = false;
  bool stopped = false;
};

Executor::Executor() : state_(std::make_unique<State>()) {}

Executor::~Executor() {
  Stop();
}

void Executor::AddThreads(int count) {
  std::lock_guard lock(state_->mutex);
  if (state_->stopped) return;
  for (int i = 0; i < count; ++i)
    state_->threads.emplace_back([io = &state_->io] { io->run(); });
}

void Executor::Post(std::function<void()> job) {
  asio::post(state_->io, std::move(job));
}

void Executor::After(std::chrono::milliseconds delay, std::function<void()> done) {
  std::lock_guard lock(state_->mutex);
  // Timer completions get a thread of their own, so that busy lanes never delay them.
  if (!state_->timer_thread && !state_->stopped) {
    state_->timer_thread = true;
    state_->threads.emplace_back([io = &state_->io] { io->run(); });
  }
  auto timer = state_->timers.emplace(state_->timers.end(), state_->io, delay);
  timer->async_wait(
      [state = state_.get(), timer, done = std::move(done)](const std::error_code& error) {
        {
          std::lock_guard lock(state->mutex);
          state->timers.erase(timer);
        }
        if (!error) done();
      });
}

void Executor::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopped = true;
    state_->work.reset();
    state_->io.stop();
    threads.swap(state_->threads);
  }
  for (std::thread& thread : threads)
    thread.join();
}

Lane::Lane(int width)
    : executor_(ShellContext::Current().executor()), width_(width < 1 ? 1 : width) {}

void Lane::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (draining_ >= width_) return;
  ++draining_;
  // Each drain running at once holds an executor thread: the lane adds them as it first needs
  // them, so that making a wide lane costs nothing.
  if (threads_ < draining_) {
    ++threads_;
    executor_.AddThreads(1);
  }
  executor_.Post([this] { Drain(); });
}

void Lane::Drain() {
  std::unique_lock lock(mutex_);
  while (!jobs_.empty()) {
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    try {
      job();
    } catch (const std::exception& error) {
      ReportError(std::string("a background job failed: ") + error.what());
    } catch (...) {
      ReportError("a background job failed with an unknown error");
    }
    lock.lock();
  }
  --draining_;
}

}  // namespace base
