/*
 * Turns the calls of the common analyzer interface into events of three SDKs. Adjust needs the
 * price as a number, so both of its pay calls go through TrackRevenue and ParsePrice; AppsFlyer
 * takes the price as text, and Firebase serves normal events only.
 */
#include "services/analytic/Analyzers.h"

#include <charconv>
#include <cmath>

#include "platform/device/Debug.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/AppsFlyer.h"
#include "platform/sdk/Firebase.h"
#include "services/SdkController.h"

namespace Script::Platform::Analytic {
namespace {

using engine::Debug;

// Tracks an attribution event of `token` with the price as revenue; nothing when it is no number.
Sent TrackRevenue(const std::string& token, const std::string& currency, const std::string& price) {
  // Parsed before the event is built, so a bad price tracks nothing.
  const std::optional<double> revenue = ParsePrice(price);
  if (!revenue) return Sent::PriceNotANumber;
  sdk::AdjustEvent event{token, {}, {}};
  event.SetRevenue(*revenue, currency);
  sdk::Adjust::TrackEvent(event);
  return Sent::Ok;
}

}  // namespace

std::optional<double> ParsePrice(const std::string& price) {
  // Leading and trailing blanks are allowed, as in a number parse of the class library.
  const size_t first = price.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = price.find_last_not_of(" \t\r\n");
  // std::from_chars accepts no leading plus, so one is skipped. For " +4.99 " first is 1 and last
  // is 5, and the range parsed is "4.99".
  const char* begin = price.data() + first + (price[first] == '+' ? 1 : 0);
  const char* end = price.data() + last + 1;
  float value = 0;
  const auto [rest, error] = std::from_chars(begin, end, value, std::chars_format::general);
  // The number must fill the range: "4.99 USD" and "4,99" stop early and are refused. "1e39" is
  // out of range for a float, and "inf" or "nan" would parse, hence the finite test.
  if (error != std::errc() || rest != end || !std::isfinite(value)) return std::nullopt;
  return static_cast<double>(value);
}

void AnalyzerFirebase::SendNormalEvent(const std::string& key) {
  // An event sent before the dependency check has succeeded is dropped, not queued.
  if (!SingletonComponent<SdkController>::Instance()->isFirebaseInited()) {
    Debug::Log("FireBase Initialize fail");
    return;
  }
  sdk::Firebase::LogEvent(key, "event", 1.0);
}

void AnalyzerAppsflyer::SendNormalEvent(const std::string& key) {
  sdk::AppsFlyer::SendEvent(key, {{"event", "1"}});
}

Sent AnalyzerAppsflyer::SendPayEvent(const std::string& currency, const std::string& price) {
  // The price is passed on unparsed, so this reporter never answers PriceNotANumber.
  sdk::AppsFlyer::SendEvent(
      "af_purchase", {{"af_currency", currency}, {"af_revenue", price}, {"af_quantity", "1"}});
  return Sent::Ok;
}

Sent AnalyzerAppsflyer::SendButtonEvent(const std::string& key) {
  sdk::AppsFlyer::SendEvent(key, {{"af_btnclicked", "1"}});
  return Sent::Ok;
}

void AnalyzerAdjust::SendNormalEvent(const std::string& key) {
  Debug::Log("AnalyzerAdjust SendNormalEvent : " + key);
  sdk::Adjust::TrackEvent(sdk::AdjustEvent{key, {}, {}});
}

Sent AnalyzerAdjust::SendPayEvent(const std::string& currency, const std::string& price) {
  return TrackRevenue(kPurchaseEventToken, currency, price);
}

Sent AnalyzerAdjust::SentAdJustPayevent(const std::string& key, const std::string& currency,
                                        const std::string& price) {
  // Tracks under the caller's token instead of kPurchaseEventToken.
  const Sent sent = TrackRevenue(key, currency, price);
  if (sent == Sent::Ok) {
    Debug::Log("AnalyzerAdjust SentAdJustPayevent : " + key + "----" + currency + "-----" + price);
  }
  return sent;
}

}  // namespace Script::Platform::Analytic
