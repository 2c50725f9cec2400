/*
 * Keeps a managed exception reachable for the garbage collector through a handle that one
 * ManagedError at a time owns.
 */
#include "platform/json/JsonMapperError.h"

#include <mono/metadata/object.h>

namespace json {

ManagedError::ManagedError(MonoObject* exception) : handle_(mono_gchandle_new(exception, false)) {}

ManagedError::ManagedError(ManagedError&& other) noexcept : handle_(other.handle_) {
  // Zero marks the handle as given away, so it is freed once.
  other.handle_ = 0;
}

ManagedError::~ManagedError() {
  if (handle_) mono_gchandle_free(handle_);
}

MonoObject* ManagedError::Exception() const {
  return handle_ ? mono_gchandle_get_target(handle_) : nullptr;
}

}  // namespace json
