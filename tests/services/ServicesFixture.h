#pragma once
// The services on the virtual clock with the SDK stand-ins answering through the main-thread
// queue, in the test's own shell context. After each test the log is scanned for the tokens,
// receipts and identities the stand-ins hand out: none may appear.

#include <gtest/gtest.h>

#include <string>

#include "config/App.h"
#include "framework/Loom.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/AppleSignIn.h"
#include "platform/sdk/AppsFlyer.h"
#include "platform/sdk/Firebase.h"
#include "platform/sdk/Social.h"
#include "platform/sdk/Store.h"
#include "services/MainThreadAnswers.h"
#include "services/analytic/AnalyzerFactory.h"
#include "services/authorize/AuthorFactory.h"
#include "services/pay/PayerFactory.h"
#include "services/share/SharerFactory.h"
#include "tests/services/StandInSecrets.h"
#include "tests/support/EngineFixture.h"

namespace servicestest {

class ServicesFixture : public testsupport::EngineFixture {
 protected:
  ServicesFixture() {
    services::AnswerThroughMainThreadQueue();
    Vexa::Core::Loom::Init();
    log.Clear();
  }

  void TearDown() override { ExpectNoSecretLogged(log); }

  void RunFrames(int count = 3) { engine.RunFrames(count); }
};

}  // namespace servicestest
