/*
 * Supplies the native side of the script tests: small functions whose results show whether values,
 * types and exceptions crossed correctly, and a slot for the last callback a script handed over.
 * The functions around that slot share one mutex, and its contents last until ClearKept is called.
 */
#include "tests/script/FixtureNatives.h"

#include <mutex>
#include <stdexcept>

#include "platform/device/TextEncoding.h"
#include "platform/script/StackTrace.h"

namespace fixture {
namespace {

std::mutex g_mutex;
script::ScriptCallback g_kept;
int g_keptCount = 0;

}  // namespace

int32_t Add(int32_t a, int32_t b) {
  return a + b;
}

std::u16string Echo(const std::u16string& text) {
  return u"echo:" + text;
}

std::string EchoUtf8(const std::string& text) {
  return "utf8:" + text;
}

int64_t Combine(int64_t value, float f, double d, bool negate) {
  // Each product is truncated on its own before adding: 0.5f gives 5 and 0.25 gives 25.
  const auto sum = value + static_cast<int64_t>(f * 10) + static_cast<int64_t>(d * 100);
  return negate ? -sum : sum;
}

std::u16string Trace() {
  return engine::Utf8ToUtf16(script::CurrentStackTrace());
}

void Throw(const std::string& message) {
  throw std::runtime_error(message);
}

std::u16string Describe(const script::ScriptRef& value) {
  return value ? engine::Utf8ToUtf16(value.Type().FullName()) : u"null";
}

script::ScriptRef Pick(const script::ScriptType& type) {
  return type.New();
}

void Keep(script::ScriptCallback callback) {
  std::lock_guard lock(g_mutex);
  g_kept = std::move(callback);
  ++g_keptCount;
}

script::ScriptCallback Kept() {
  std::lock_guard lock(g_mutex);
  // Returns a copy, so the caller can invoke the callback without holding the mutex.
  return g_kept;
}

int KeptCount() {
  std::lock_guard lock(g_mutex);
  return g_keptCount;
}

void ClearKept() {
  std::lock_guard lock(g_mutex);
  g_kept = {};
  g_keptCount = 0;
}

}  // namespace fixture
