#pragma once
// In-process stand-in of the attribution SDK: it records its start and the events it is given, so
// that the shell runs here and tests can read what a device would have sent.

#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class AdjustEnvironment { Sandbox, Production };

struct AdjustConfig {
  std::string appToken;
  AdjustEnvironment environment = AdjustEnvironment::Production;
};

struct AdjustEvent {
  std::string eventToken;
  std::optional<double> revenue;
  std::string currency;

  void SetRevenue(double amount, std::string currency_code) {
    revenue = amount;
    currency = std::move(currency_code);
  }
};

class Adjust {
 public:
  static void Start(const AdjustConfig& config);
  static void TrackEvent(const AdjustEvent& event);

  // What the stand-in received, for tests and the terminal.
  static std::vector<AdjustConfig> Starts();
  static std::vector<AdjustEvent> TrackedEvents();
  static void Reset();
};

std::string EnvironmentName(AdjustEnvironment environment);

}  // namespace sdk
