// Analytics reporters: event names, parameters and revenue exactly as each SDK receives them.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "services/SdkController.h"
#include "services/analytic/Analyzers.h"
#include "tests/framework/Eventually.h"
#include "tests/services/ServicesFixture.h"

namespace {

using frameworktest::Eventually;
using namespace Script::Platform::Analytic;
using Values = std::vector<std::pair<std::string, std::string>>;

class AnalyticTest : public servicestest::ServicesFixture {
 protected:
  AnalyzerBase* Analyzer(AnalyzerType type) { return AnalyzerFactory::GetSharer(type).value(); }
};

// Sets the C library's number format to a decimal-comma locale while alive, where one exists.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
      if (std::setlocale(LC_NUMERIC, name)) break;
    }
  }
  ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(AnalyticTest, TheFactoryServesThreeReportersAndNamesTheAnalyzerTypeOfOthers) {
  EXPECT_EQ(Analyzer(AnalyzerType::none), nullptr);
  EXPECT_EQ(Analyzer(AnalyzerType::adjust), Analyzer(AnalyzerType::adjust));
  EXPECT_NE(Analyzer(AnalyzerType::firebase), Analyzer(AnalyzerType::appsflyer));
  auto refused = AnalyzerFactory::GetSharer(static_cast<AnalyzerType>(4));
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("Parameter name: analyzerType, actual value: 4"),
            std::string::npos);
}

TEST_F(AnalyticTest, TheSecondAttributionSdkGetsFixedParameterNamesAndTexts) {
  AnalyzerBase* appsflyer = Analyzer(AnalyzerType::appsflyer);
  appsflyer->SendNormalEvent("open");
  EXPECT_EQ(appsflyer->SendPayEvent("USD", "4.99"), Sent::Ok);
  EXPECT_EQ(appsflyer->SendButtonEvent("play"), Sent::Ok);
  const auto events = sdk::AppsFlyer::SentEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "open");
  EXPECT_EQ(events[0].values, (Values{{"event", "1"}}));
  EXPECT_EQ(events[1].name, "af_purchase");
  EXPECT_EQ(events[1].values,
            (Values{{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "1"}}));
  EXPECT_EQ(events[2].name, "play");
  EXPECT_EQ(events[2].values, (Values{{"af_btnclicked", "1"}}));
}

TEST_F(AnalyticTest, AttributionRevenueIsTheSinglePrecisionPriceUnderAnyLocale) {
  DecimalCommaLocale comma;
  auto* adjust = static_cast<AnalyzerAdjust*>(Analyzer(AnalyzerType::adjust));
  EXPECT_EQ(adjust->SendPayEvent("USD", "4.99"), Sent::Ok);
  EXPECT_EQ(adjust->SentAdJustPayevent("k3y9ab", "USD", "1"), Sent::Ok);
  adjust->SendNormalEvent("lvl5ok");
  EXPECT_EQ(adjust->SendButtonEvent("play"), Sent::Ok);

  const auto events = sdk::Adjust::TrackedEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].eventToken, AnalyzerAdjust::kPurchaseEventToken);
  EXPECT_EQ(events[0].revenue, 4.989999771118164);
  EXPECT_EQ(events[0].currency, "USD");
  EXPECT_EQ(events[1].eventToken, "k3y9ab");
  EXPECT_EQ(events[1].revenue, 1.0);
  EXPECT_EQ(events[2].eventToken, "lvl5ok");
  EXPECT_FALSE(events[2].revenue);

  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"AnalyzerAdjust SentAdJustPayevent : k3y9ab----USD-----1",
                                      "AnalyzerAdjust SendNormalEvent : lvl5ok"}));
}

TEST_F(AnalyticTest, APriceThatIsNoNumberTracksNothing) {
  auto* adjust = static_cast<AnalyzerAdjust*>(Analyzer(AnalyzerType::adjust));
  for (const char* price : {"", "4,99", "abc", "4.99 USD", "1e999", " "}) {
    EXPECT_EQ(adjust->SendPayEvent("USD", price), Sent::PriceNotANumber) << price;
    EXPECT_EQ(adjust->SentAdJustPayevent("k3y9ab", "USD", price), Sent::PriceNotANumber);
  }
  EXPECT_TRUE(sdk::Adjust::TrackedEvents().empty());
  EXPECT_TRUE(log.Messages().empty());
  EXPECT_EQ(ParsePrice(" 0.5 "), 0.5);
}

TEST_F(AnalyticTest, AnalyticsEventsWaitForTheDependencyCheck) {
  sdk::Firebase::Script().check = sdk::Answer::Hold;
  AnalyzerBase* firebase = Analyzer(AnalyzerType::firebase);
  firebase->SendNormalEvent("open");
  EXPECT_TRUE(log.Contains("FireBase Initialize fail"));
  EXPECT_EQ(sdk::Firebase::Checks(), 1) << "the first event made the controller";
  EXPECT_TRUE(sdk::Firebase::LoggedEvents().empty());

  sdk::Firebase::ReleaseHeld();
  ASSERT_TRUE(
      Eventually([] { return SingletonComponent<SdkController>::Instance()->isFirebaseInited(); }));
  firebase->SendNormalEvent("open");
  const auto events = sdk::Firebase::LoggedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "open");
  EXPECT_EQ(events[0].parameter, "event");
  EXPECT_EQ(events[0].value, 1.0);
  EXPECT_EQ(firebase->SendPayEvent("USD", "1"), Sent::NotImplemented);
  EXPECT_EQ(firebase->SendButtonEvent("play"), Sent::NotImplemented);
}

}  // namespace
