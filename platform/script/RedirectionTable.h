#pragma once
// The per-domain dispatch table of bound members. Every internal call of the bindings goes through
// it, and both the shell's redirections and the generated bindings register here: the first
// registration for a member wins, later ones are ignored, and a registration for a member that is
// not bound anywhere is ignored. A generic member can be redirected in its open form
// ("X::Pick<T>()") or per type argument ("X::Pick<HotScript.Player>()", Mono's type name); a call
// looks up the open form first, then the closed one.

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <mono/metadata/object.h>

#include "platform/script/BindingTable.h"

namespace script {

class CallFrame;

using Redirection = std::function<void(CallFrame& frame)>;

class RedirectionTable {
 public:
  RedirectionTable();
  RedirectionTable(const RedirectionTable&) = delete;
  RedirectionTable& operator=(const RedirectionTable&) = delete;

  // Returns whether `handler` now serves `method`.
  bool Register(std::string_view method, Redirection handler);
  bool Has(std::string_view method) const;

  // The handler for a call of `method` (with the type argument of a generic call), or null.
  const Redirection* Find(const BoundMethod& method, MonoReflectionType* typeArgument) const;

 private:
  bool RegisterOpen(uint32_t slot, Redirection handler);
  bool RegisterClosed(uint32_t slot, std::string typeArgument, Redirection handler);

  size_t capacity_;
  std::unique_ptr<std::atomic<const Redirection*>[]> open_;
  mutable std::mutex mutex_;
  std::deque<Redirection> handlers_;  // stable storage behind open_ and closed_
  std::map<std::pair<uint32_t, std::string>, const Redirection*, std::less<>> closed_;
  std::atomic<bool> hasClosed_{false};
};

}  // namespace script
