/*
 * Keeps the sent events in the current ShellContext, appending and reading under one mutex;
 * SentEvents returns a copy, so later sends do not change a list already handed out.
 */
#include "platform/sdk/AppsFlyer.h"

#include <mutex>

#include "platform/base/ShellContext.h"

namespace sdk {
namespace {

struct AppsFlyerRecord {
  std::mutex mutex;
  std::vector<AppsFlyerEvent> events;
};

AppsFlyerRecord& Record() {
  return base::ShellContext::Current().Get<AppsFlyerRecord>();
}

}  // namespace

void AppsFlyer::SendEvent(const std::string& name,
                          std::vector<std::pair<std::string, std::string>> values) {
  std::lock_guard lock(Record().mutex);
  Record().events.push_back({name, std::move(values)});
}

std::vector<AppsFlyerEvent> AppsFlyer::SentEvents() {
  std::lock_guard lock(Record().mutex);
  return Record().events;
}

}  // namespace sdk
