#pragma once
// The analytics family's key and base: one event of the reporter's SDK per call, with fixed
// parameter names and values.

#include <string>

namespace Script::Platform::Analytic {

enum class AnalyzerType { none = 0, firebase = 1, appsflyer = 2, adjust = 3 };

// What became of a call; the two refusals reach the scripts as exceptions.
enum class Sent { Ok, NotImplemented, PriceNotANumber };

class AnalyzerBase {
 public:
  virtual ~AnalyzerBase() = default;
  virtual void SendNormalEvent(const std::string& key) = 0;
  virtual Sent SendPayEvent(const std::string& currency, const std::string& price) = 0;
  virtual Sent SendButtonEvent(const std::string& key) = 0;
};

}  // namespace Script::Platform::Analytic
