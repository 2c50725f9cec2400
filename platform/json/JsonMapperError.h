#pragma once
// Failures inside a mapping. Both unwind the native mapping only: the script entry points turn them
// into the calling script's exception (a Json.JsonException, or the managed exception itself).

#include <cstdint>
#include <stdexcept>
#include <string>

#include <mono/metadata/object-forward.h>

namespace json {

// The JSON text or a value does not fit: malformed text, wrong kind, out of range, too deep.
class JsonMapperError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A managed call made by the mapper (a parse, a ToString, a constructor) threw; holds the managed
// exception through a GC handle while the native frames unwind.
class ManagedError {
 public:
  explicit ManagedError(MonoObject* exception);
  ManagedError(ManagedError&& other) noexcept;
  ManagedError(const ManagedError&) = delete;
  ManagedError& operator=(const ManagedError&) = delete;
  ManagedError& operator=(ManagedError&&) = delete;
  ~ManagedError();

  // The exception, for use on the C stack inside its domain.
  MonoObject* Exception() const;

 private:
  uint32_t handle_ = 0;
};

}  // namespace json
