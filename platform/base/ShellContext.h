#pragma once
// ShellContext: the shell's process-wide mutable state in one explicit object, made beside the
// Engine by main and by each test fixture (one explicit context, as Dear ImGui keeps one). Each
// layer keeps its state in a part of the context: any default-constructible type, made on first
// use by Get<T>() and destroyed with the context, so that a new context starts from nothing.
//
// Contexts nest: the newest live one is current, and its end makes the one before it current again.
// Code that runs without one (tools, plain tests) uses the process's own, which lives until exit.
//
// What stays process-wide outside any context, because the library allows one per process: the
// Mono runtime and its internal-call table (platform/script), and libcurl's global set-up.
//
// The end of a context first stops its executor (running jobs finish, queued ones are dropped and
// no thread of it remains), then destroys its parts, the newest first; a part made while others
// are destroyed is destroyed in turn.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace base {

class Executor;

class ShellContext {
 public:
  ShellContext();
  ~ShellContext();
  ShellContext(const ShellContext&) = delete;
  ShellContext& operator=(const ShellContext&) = delete;

  static ShellContext& Current();

  // Any thread. The part T of this context, made on first use.
  template <class T>
  T& Get() {
    size_t id = PartId<T>();
    if (void* part = parts_[id].load(std::memory_order_acquire)) return *static_cast<T*>(part);
    return *static_cast<T*>(Make(id, [] { return Owned(new T(), &Delete<T>); }));
  }

  // The background executor; its threads start with its first lane.
  Executor& executor();

 private:
  using Owned = std::unique_ptr<void, void (*)(void*)>;
  static constexpr size_t kMaxParts = 96;

  struct ProcessDefault {};
  explicit ShellContext(ProcessDefault);

  template <class T>
  static void Delete(void* part) {
    delete static_cast<T*>(part);
  }
  template <class T>
  static size_t PartId() {
    static const size_t id = NextPartId();
    return id;
  }
  static size_t NextPartId();
  void* Make(size_t id, Owned (*make)());

  std::recursive_mutex mutex_;
  std::atomic<void*> parts_[kMaxParts] = {};
  std::vector<std::pair<size_t, Owned>> owned_;  // in the order made
  std::unique_ptr<Executor> executor_;
  ShellContext* previous_ = nullptr;
  bool is_default_ = false;
};

}  // namespace base
