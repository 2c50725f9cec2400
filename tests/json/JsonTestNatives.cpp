#include "tests/json/JsonTestNatives.h"

#include <mutex>

namespace jsontest {
namespace {

std::mutex g_mutex;
script::ScriptCallback g_kept;

}  // namespace

void Keep(script::ScriptCallback callback) {
  std::lock_guard lock(g_mutex);
  g_kept = std::move(callback);
}

script::ScriptCallback Kept() {
  std::lock_guard lock(g_mutex);
  return g_kept;
}

void ClearKept() {
  std::lock_guard lock(g_mutex);
  g_kept = {};
}

}  // namespace jsontest
