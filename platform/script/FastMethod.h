#pragma once
// The cached fast path for calling one static script method many times: an unmanaged thunk of the
// method, called directly inside a DomainScope of its domain. Exceptions are caught by the thunk
// and logged; the result is then a default value.
//
//   script::FastMethod<void()> tick(type.Method("Tick", 0));
//   script::DomainScope scope(*domain);
//   for (...) tick(scope);

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include <mono/metadata/object-forward.h>

#include "platform/script/DomainScope.h"
#include "platform/script/ScriptMethod.h"

namespace script {
namespace fast_method_detail {

// Null unless `method` is static and its signature is exactly `typeCodes` (Mono type codes:
// result first); logs why not.
void* Thunk(const ScriptMethod& method, const int* typeCodes, int count);
void ReportException(const ScriptMethod& method, MonoException* exception);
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
    thunk_ = reinterpret_cast<Thunk>(
        fast_method_detail::Thunk(method_, codes, static_cast<int>(sizeof...(A) + 1)));
    state_ = method_.Owner().get();
  }

  explicit operator bool() const { return thunk_ != nullptr; }

  R operator()(const DomainScope& scope, A... arguments) const {
    if (!thunk_ || !scope || scope.State() != state_) {
      fast_method_detail::ReportWrongScope(method_);
      return R();
    }
    MonoException* exception = nullptr;
    if constexpr (std::is_void_v<R>) {
      thunk_(arguments..., &exception);
      if (exception) fast_method_detail::ReportException(method_, exception);
    } else {
      R result = thunk_(arguments..., &exception);
      if (exception) {
        fast_method_detail::ReportException(method_, exception);
        return R();
      }
      return result;
    }
  }

 private:
  using Thunk = R (*)(A..., MonoException**);

  ScriptMethod method_;
  Thunk thunk_ = nullptr;
  const DomainState* state_ = nullptr;
};

}  // namespace script
