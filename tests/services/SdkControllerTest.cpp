// The service start-up controller: the analytics SDK's dependency check and the social SDK.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "services/SdkController.h"
#include "tests/services/ServicesFixture.h"

namespace {

class SdkControllerTest : public servicestest::ServicesFixture {
 protected:
  engine::Ref<SdkController> Controller() {
    auto controller = SingletonComponent<SdkController>::Instance();
    sdk::Firebase::Settle();
    RunFrames();
    return controller;
  }
};

TEST_F(SdkControllerTest, AvailableDependenciesSetTheFlag) {
  EXPECT_TRUE(Controller()->isFirebaseInited());
  EXPECT_EQ(log.Count("Firebase init success"), 1u);
}

TEST_F(SdkControllerTest, UnavailableDependenciesAreLoggedWithTheStatusName) {
  sdk::Firebase::Script().status = sdk::DependencyStatus::UnavailableMissing;
  EXPECT_FALSE(Controller()->isFirebaseInited());
  EXPECT_EQ(log.Count("Firebase init fail,Could not resolve all Firebase dependencies: "
                      "UnavailableMissing"),
            1u);
}

TEST_F(SdkControllerTest, ACheckThatEndsInAnErrorLogsNothing) {
  sdk::Firebase::Script().check = sdk::Answer::Fail;
  EXPECT_FALSE(Controller()->isFirebaseInited());
  EXPECT_EQ(log.Count("Firebase init"), 0u);
}

TEST_F(SdkControllerTest, TheSocialSdkIsInitialisedOnceAndItsScreensPauseTheGame) {
  Controller();
  auto record = sdk::Social::Record();
  EXPECT_EQ(record.initializations, 1);
  EXPECT_EQ(record.activations, 1);
  sdk::Social::HideGame(false);
  RunFrames();
  EXPECT_EQ(engine.timeScale(), 0);
  sdk::Social::HideGame(true);
  RunFrames();
  EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(SdkControllerTest, AFailedSocialInitialisationIsLogged) {
  sdk::Social::Script().initialize = sdk::Answer::Fail;
  Controller();
  EXPECT_TRUE(log.Contains("Facebook init fail"));
  EXPECT_EQ(sdk::Social::Record().activations, 0);
}

TEST_F(SdkControllerTest, ADuplicateRunsBothStepsAndRemovesItselfLeavingTheFlagAlone) {
  sdk::Firebase::Script().check = sdk::Answer::Succeed;
  auto first = Controller();
  ASSERT_TRUE(first->isFirebaseInited());
  sdk::Firebase::Script().status = sdk::DependencyStatus::UnavailableOther;
  auto object = engine::SceneObject::Create("Second");
  auto second = object->AddComponent<SdkController>();
  sdk::Firebase::Settle();
  RunFrames();
  EXPECT_FALSE(object);
  EXPECT_EQ(SingletonComponent<SdkController>::Instance(), first);
  EXPECT_TRUE(first->isFirebaseInited());
  EXPECT_EQ(sdk::Firebase::Checks(), 2);
  EXPECT_EQ(sdk::Social::Record().activations, 2) << "initialised already: activation only";
}

}  // namespace
