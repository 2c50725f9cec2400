/*
 * Stores handlers by member slot and finds the one for a call. Registration resolves a textual key
 * to a slot and, for a closed generic, a type argument; writers share one mutex. Calls read the
 * open-form array without locking and take the mutex only when a generic call has to search the
 * closed forms.
 */
#include "platform/script/RedirectionTable.h"

#include <mono/metadata/reflection.h>

#include "platform/script/Marshal.h"
#include "platform/script/MethodCatalog.h"

namespace script {

// The slot count is taken once here, so members bound later get slots beyond capacity_, which
// Register refuses and Find answers with null.
RedirectionTable::RedirectionTable()
    : capacity_(MethodCatalog::Size()),
      open_(std::make_unique<std::atomic<const Redirection*>[]>(capacity_)) {
  for (size_t i = 0; i < capacity_; ++i)
    open_[i].store(nullptr, std::memory_order_relaxed);
}

bool RedirectionTable::Register(std::string_view method, Redirection handler) {
  const auto resolved = MethodCatalog::Resolve(method);
  if (!resolved || !handler || resolved->slot >= capacity_) return false;
  if (resolved->typeArgument.empty()) return RegisterOpen(resolved->slot, std::move(handler));
  return RegisterClosed(resolved->slot, resolved->typeArgument, std::move(handler));
}

bool RedirectionTable::RegisterOpen(uint32_t slot, Redirection handler) {
  std::lock_guard lock(mutex_);
  if (open_[slot].load(std::memory_order_relaxed)) return false;
  handlers_.push_back(std::move(handler));
  // The handler is in the deque before its address is published, and push_back on a deque does not
  // move existing elements. The release store therefore hands lock-free readers a complete object
  // at a stable address.
  open_[slot].store(&handlers_.back(), std::memory_order_release);
  return true;
}

bool RedirectionTable::RegisterClosed(uint32_t slot, std::string typeArgument,
                                      Redirection handler) {
  std::lock_guard lock(mutex_);
  auto key = std::make_pair(slot, std::move(typeArgument));
  if (closed_.count(key)) return false;
  handlers_.push_back(std::move(handler));
  closed_.emplace(std::move(key), &handlers_.back());
  hasClosed_.store(true, std::memory_order_release);
  return true;
}

bool RedirectionTable::Has(std::string_view method) const {
  const auto resolved = MethodCatalog::Resolve(method);
  if (!resolved || resolved->slot >= capacity_) return false;
  if (resolved->typeArgument.empty()) return open_[resolved->slot].load() != nullptr;
  std::lock_guard lock(mutex_);
  return closed_.count(std::make_pair(resolved->slot, resolved->typeArgument)) > 0;
}

const Redirection* RedirectionTable::Find(const BoundMethod& method,
                                          MonoReflectionType* typeArgument) const {
  if (method.slot >= capacity_) return nullptr;
  if (const Redirection* open = open_[method.slot].load(std::memory_order_acquire)) return open;
  // hasClosed_ spares generic calls the type-name string and the lock while no closed form is
  // registered.
  if (!method.genericParameter || !typeArgument || !hasClosed_.load(std::memory_order_acquire)) {
    return nullptr;
  }
  const std::string argument = TypeName(mono_reflection_type_get_type(typeArgument));
  std::lock_guard lock(mutex_);
  auto it = closed_.find(std::make_pair(method.slot, argument));
  return it == closed_.end() ? nullptr : it->second;
}

}  // namespace script
