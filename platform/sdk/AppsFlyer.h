#pragma once
// In-process stand-in of the second attribution SDK: records the events it is given, with their
// string parameters in the order given.

#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct AppsFlyerEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;
};

class AppsFlyer {
 public:
  static void SendEvent(const std::string& name,
                        std::vector<std::pair<std::string, std::string>> values);

  static std::vector<AppsFlyerEvent> SentEvents();
};

}  // namespace sdk
