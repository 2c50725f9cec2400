#pragma once
// The three reporters: the analytics SDK (Firebase), the second attribution SDK (AppsFlyer) and
// the attribution SDK (Adjust). They run on the caller's thread.

#include <optional>
#include <string>

#include "services/analytic/AnalyzerBase.h"

namespace Script::Platform::Analytic {

// Events only once SdkController has seen the SDK's dependencies available.
class AnalyzerFirebase : public AnalyzerBase {
 public:
  void SendNormalEvent(const std::string& key) override;
  Sent SendPayEvent(const std::string&, const std::string&) override {
    return Sent::NotImplemented;
  }
  Sent SendButtonEvent(const std::string&) override { return Sent::NotImplemented; }
};

class AnalyzerAppsflyer : public AnalyzerBase {
 public:
  void SendNormalEvent(const std::string& key) override;
  Sent SendPayEvent(const std::string& currency, const std::string& price) override;
  Sent SendButtonEvent(const std::string& key) override;
};

class AnalyzerAdjust : public AnalyzerBase {
 public:
  // The attribution service's event token of the app's purchase event.
  static constexpr const char* kPurchaseEventToken = "q7h2xe";

  void SendNormalEvent(const std::string& key) override;
  Sent SendPayEvent(const std::string& currency, const std::string& price) override;
  Sent SendButtonEvent(const std::string&) override { return Sent::Ok; }
  Sent SentAdJustPayevent(const std::string& key, const std::string& currency,
                          const std::string& price);
};

// The store's price text as a single-precision number widened to double, read the same under
// every culture ("4.99" is 4.989999771118164); none when it is not a number.
std::optional<double> ParsePrice(const std::string& price);

}  // namespace Script::Platform::Analytic
