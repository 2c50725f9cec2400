/*
 * Finds the text of a caught exception by throwing it again into typed handlers, then logs it.
 */
#include "platform/engine/Guard.h"

#include <stdexcept>

namespace engine {

void LogCaughtException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogException(e.what());
  } catch (...) {
    Debug::LogException("unknown error");
  }
}

}  // namespace engine
