// The adverts' and push stand-ins' answers as the command line sets them by name, and a delayed
// push task, which ends on the main thread once its delay has passed on the engine's clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/sdk/AppLovin.h"
#include "platform/sdk/Firebase.h"
#include "platform/sdk/FirebaseMessaging.h"
#include "platform/sdk/ScriptedAnswers.h"
#include "services/push/FirebaseMessageManager.h"
#include "tests/services2/ObjectServicesFixture.h"

namespace {

using sdk::Answer;

class StandInAnswersTest : public services2test::ObjectServicesFixture {};

TEST_F(StandInAnswersTest, AdsAndPushAnswersAreSetByRequestName) {
  const struct {
    const char* assignment;
    std::function<Answer()> slot;
    Answer answer;
  } cases[] = {
      {"ads.load=fail", [] { return sdk::AppLovin::Script().load; }, Answer::Fail},
      {"ads.show=cancel", [] { return sdk::AppLovin::Script().show; }, Answer::Cancel},
      {"push.task=delay", [] { return sdk::FirebaseMessaging::Script().tasks; }, Answer::Delay},
  };
  for (const auto& c : cases) {
    auto scripted = sdk::ParseScriptedAnswer(c.assignment);
    ASSERT_TRUE(scripted) << c.assignment;
    sdk::Apply(*scripted);
    EXPECT_EQ(c.slot(), c.answer) << c.assignment;
  }
  EXPECT_EQ(sdk::AppLovin::Script().load, Answer::Fail) << "setting the show kept the load";
  EXPECT_FALSE(sdk::ParseScriptedAnswer("ads.click=fail"));
}

TEST_F(StandInAnswersTest, ADelayedPushTaskEndsOnceTheDelayHasPassed) {
  FirebaseMessageManager manager;
  sdk::Firebase::Settle();
  RunFrames();
  sdk::SetAnswerDelay(0.5);
  sdk::Apply(*sdk::ParseScriptedAnswer("push.task=delay"));
  log.Clear();
  manager.FirebaseDeleteTokenAsync();
  engine.RunFrames(20);  // a third of a second
  EXPECT_FALSE(log.Contains("DeleteTokenAsync completed"));
  engine.RunFrames(20);
  EXPECT_TRUE(log.Contains("DeleteTokenAsync completed"));
}

}  // namespace
