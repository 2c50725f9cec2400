#include "platform/base/ShellContext.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/Executor.h"
#include "platform/base/Log.h"

namespace base {
namespace {

std::atomic<ShellContext*> current{nullptr};
std::atomic<size_t> next_part_id{0};

}  // namespace

ShellContext::ShellContext() : previous_(current.load(std::memory_order_acquire)) {
  // Console output belongs to the terminal the process runs in, not to the game: keep it as it was.
  bool console = Log::IsConsoleEnabled();
  current.store(this, std::memory_order_release);
  Log::SetConsoleEnabled(console);
}

ShellContext::ShellContext(ProcessDefault) : is_default_(true) {}

ShellContext::~ShellContext() {
  if (executor_) executor_->Stop();
  std::unique_lock lock(mutex_);
  while (!owned_.empty()) {
    auto [id, part] = std::move(owned_.back());
    owned_.pop_back();
    parts_[id].store(nullptr, std::memory_order_release);
    lock.unlock();
    part.reset();
    lock.lock();
  }
  lock.unlock();
  executor_.reset();
  if (!is_default_) current.store(previous_, std::memory_order_release);
}

ShellContext& ShellContext::Current() {
  if (ShellContext* context = current.load(std::memory_order_acquire)) return *context;
  // Never destroyed: threads may still use it while the process exits.
  static ShellContext* process = new ShellContext(ProcessDefault{});
  return *process;
}

Executor& ShellContext::executor() {
  std::lock_guard lock(mutex_);
  if (!executor_) executor_ = std::make_unique<Executor>();
  return *executor_;
}

size_t ShellContext::NextPartId() {
  size_t id = next_part_id.fetch_add(1);
  if (id >= kMaxParts) {
    std::fprintf(stderr, "ShellContext: more than %zu kinds of parts; raise kMaxParts\n",
                 kMaxParts);
    std::abort();
  }
  return id;
}

void* ShellContext::Make(size_t id, Owned (*make)()) {
  std::lock_guard lock(mutex_);
  if (void* part = parts_[id].load(std::memory_order_acquire)) return part;
  Owned part = make();
  void* raw = part.get();
  owned_.emplace_back(id, std::move(part));
  parts_[id].store(raw, std::memory_order_release);
  return raw;
}

}  // namespace base
