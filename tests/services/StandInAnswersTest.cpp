// The stand-ins' answers as the command line sets them by name, and a delayed answer, which comes
// on the main thread once its delay has passed on the engine's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ScriptedAnswers.h"
#include "services/pay/PayerIAP.h"
#include "tests/services/ServicesFixture.h"

namespace {

using namespace Script::Platform::Pay;

class StandInAnswersTest : public servicestest::ServicesFixture {};

TEST_F(StandInAnswersTest, AnswersAreSetByRequestName) {
  const struct {
    const char* assignment;
    // A reference into the live script, so reading it after Apply shows the new answer.
    sdk::Answer& slot;
    sdk::Answer answer;
  } cases[] = {
      {"store.core=fail", sdk::Store::Script().core, sdk::Answer::Fail},
      {"store.initialize=hold", sdk::Store::Script().initialize, sdk::Answer::Hold},
      {"store.purchase=cancel", sdk::Store::Script().purchase, sdk::Answer::Cancel},
      {"social.initialize=delay", sdk::Social::Script().initialize, sdk::Answer::Delay},
      {"social.login=fail", sdk::Social::Script().login, sdk::Answer::Fail},
      {"social.share=cancel", sdk::Social::Script().share, sdk::Answer::Cancel},
      {"firebase.check=hold", sdk::Firebase::Script().check, sdk::Answer::Hold},
      {"apple.login=delay", sdk::AppleSignIn::Script().login, sdk::Answer::Delay},
  };
  for (const auto& c : cases) {
    auto scripted = sdk::ParseScriptedAnswer(c.assignment);
    ASSERT_TRUE(scripted) << c.assignment;
    sdk::Apply(*scripted);
    EXPECT_EQ(c.slot, c.answer) << c.assignment;
  }
  // In turn: no equals sign, an unknown answer, an unknown request, no request, no answer, and a
  // name in the wrong case.
  for (const char* bad : {"store.purchase", "store.purchase=later", "store.refund=fail", "=fail",
                          "store.purchase=", "Store.Purchase=fail"}) {
    EXPECT_FALSE(sdk::ParseScriptedAnswer(bad)) << bad;
  }
}

TEST_F(StandInAnswersTest, ADelayedPurchaseSucceedsOnceTheDelayHasPassed) {
  std::vector<PayedData> records;
  PayerBase* payer =
      PayerFactory::GetPayer([&](const PayedData& data) { records.push_back(data); }).value();
  payer->Init(ProductIdLists{{std::vector<std::string>{"gem_1"}}});
  RunFrames();
  // Set after the frames that follow Init, so the delay applies to the purchase alone. At 60
  // frames a second, 20 frames reach 0.33 s, short of 0.5, and 40 reach 0.67.
  sdk::SetAnswerDelay(0.5);
  sdk::Store::Script().purchase = sdk::Answer::Delay;
  payer->Pay("gem_1", nullptr);
  engine.RunFrames(20);  // a third of a second
  EXPECT_TRUE(records.empty());
  engine.RunFrames(20);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, 0);
}

}  // namespace
