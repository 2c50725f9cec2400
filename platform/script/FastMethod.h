#pragma once
// The cached fast path for calling one static script method many times, inside a DomainScope of
// its domain. With the JIT it calls the method's unmanaged thunk; in interpreter mode (where a
// thunk costs more than the runtime's own invoke) it invokes the cached method directly. No
// lookups and no value conversion happen per call. Exceptions are caught and logged; the result is
// then a default value.
//
//   script::FastMethod<void()> tick(type.Method("Tick", 0));
//   script::DomainScope scope(*domain);
//   for (...) tick(scope);

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include <mono/metadata/object-forward.h>

#include "platform/script/DomainScope.h"
#include "platform/script/FirstCallGuard.h"
#include "platform/script/ScriptMethod.h"

namespace script {
namespace fast_method_detail {

// Whether `method` is static with exactly the signature `typeCodes` (Mono type codes, result
// first); logs why not.
bool Fits(const ScriptMethod& method, const int* typeCodes, int count);
// The unmanaged thunk in JIT mode, null in interpreter mode.
void* Thunk(const ScriptMethod& method);
MonoObject* Invoke(MonoMethod* method, void** arguments, MonoObject** exception);
const void* Unbox(MonoObject* boxed);
void ReportException(const ScriptMethod& method, MonoObject* exception);
void ReportWrongScope(const ScriptMethod& method);

template <class T>
constexpr int TypeCode();
template <>
constexpr int TypeCode<void>() {
  return 0x01;
}
template <>
constexpr int TypeCode<bool>() {
  return 0x02;
}
template <>
constexpr int TypeCode<int32_t>() {
  return 0x08;
}
template <>
constexpr int TypeCode<int64_t>() {
  return 0x0a;
}
template <>
constexpr int TypeCode<float>() {
  return 0x0c;
}
template <>
constexpr int TypeCode<double>() {
  return 0x0d;
}

}  // namespace fast_method_detail

template <class Signature>
class FastMethod;

template <class R, class... A>
class FastMethod<R(A...)> {
 public:
  FastMethod() = default;
  explicit FastMethod(ScriptMethod method) : method_(std::move(method)) {
    static constexpr int codes[] = {fast_method_detail::TypeCode<R>(),
                                    fast_method_detail::TypeCode<A>()...};
    if (!fast_method_detail::Fits(method_, codes, static_cast<int>(sizeof...(A) + 1))) return;
    thunk_ = reinterpret_cast<Thunk>(fast_method_detail::Thunk(method_));
    state_ = method_.Owner().get();
  }
  FastMethod(const FastMethod& other)
      : method_(other.method_), thunk_(other.thunk_), state_(other.state_) {}

  explicit operator bool() const { return state_ != nullptr; }

  R operator()(const DomainScope& scope, A... arguments) const {
    if (!state_ || !scope || scope.State() != state_) {
      fast_method_detail::ReportWrongScope(method_);
      return R();
    }
    if (called_.load(std::memory_order_relaxed)) return Call(arguments...);
    FirstCallGuard first(*state_, method_.Method());
    called_.store(true, std::memory_order_relaxed);
    return Call(arguments...);
  }

 private:
  using Thunk = R (*)(A..., MonoException**);

  R Call(A... arguments) const {
    MonoObject* exception = nullptr;
    if constexpr (std::is_void_v<R>) {
      Run(exception, arguments...);
      if (exception) fast_method_detail::ReportException(method_, exception);
    } else {
      R result = Run(exception, arguments...);
      if (!exception) return result;
      fast_method_detail::ReportException(method_, exception);
      return R();
    }
  }

  R Run(MonoObject*& exception, A... arguments) const {
    if (thunk_) return thunk_(arguments..., reinterpret_cast<MonoException**>(&exception));
    void* slots[sizeof...(A) + 1] = {&arguments...};
    MonoObject* boxed = fast_method_detail::Invoke(method_.Method(), slots, &exception);
    if constexpr (std::is_void_v<R>) {
      (void)boxed;
    } else {
      return exception ? R() : *static_cast<const R*>(fast_method_detail::Unbox(boxed));
    }
  }

  ScriptMethod method_;
  Thunk thunk_ = nullptr;
  DomainState* state_ = nullptr;
  mutable std::atomic<bool> called_{false};
};

}  // namespace script
