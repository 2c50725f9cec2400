#pragma once
// The factories' shared parts: the provider made on first request and kept in its slot, and the
// failure for a key that a factory does not serve (an argument-out-of-range error of the factory's
// parameter with the rejected value).

#include <memory>
#include <string>

#include "platform/base/Outcome.h"

namespace services {

template <class T, class Base>
Base* Cached(std::unique_ptr<Base>& slot) {
  if (!slot) slot = std::make_unique<T>();
  return slot.get();
}

inline base::Failure ArgumentOutOfRange(const std::string& parameter, const std::string& value) {
  return base::Fail("Specified argument was out of the range of valid values. Parameter name: " +
                    parameter + ", actual value: " + value);
}

}  // namespace services
