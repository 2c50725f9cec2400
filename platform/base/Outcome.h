#pragma once
// Outcome<T>: the result of an operation that can fail where the flow goes on: a value, or an error
// text that names what failed and with what input ("cannot open asset bundle /a/b.ab: Not a zip
// archive"). Making one logs nothing; the caller decides whether to report the error (see Fail.h).

#include <string>
#include <utility>
#include <variant>

namespace base {

// The error half of an Outcome; converts to an Outcome of any type.
struct Failure {
  std::string error;
};

inline Failure Fail(std::string error) {
  return Failure{std::move(error)};
}

template <class T>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Outcome(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  T value_or(T fallback) && { return ok() ? std::move(value()) : std::move(fallback); }

  // Empty when ok().
  const std::string& error() const {
    static const std::string kNone;
    return ok() ? kNone : std::get<1>(state_).error;
  }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;
  Outcome(Failure failure) : error_(std::move(failure.error)), ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool ok_ = true;
};

using Done = Outcome<void>;

}  // namespace base
