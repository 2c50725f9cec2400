#pragma once
// The services that scripts create as objects or find on scene objects (adverts, push messages,
// web views), on the virtual clock, with the SDK stand-ins answering through the main-thread
// queue. After each test the log is scanned for the registration tokens the push stand-in hands
// out and for the login redirect's token: none may appear.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/Loom.h"
#include "services/MainThreadAnswers.h"
#include "tests/support/EngineFixture.h"

namespace services2test {

inline constexpr const char* kSecrets[] = {"fcm-registration-token", "oauth_verifier=V3R1F13R",
                                           "oauth_token=T0K3N"};

class ObjectServicesFixture : public testsupport::EngineFixture {
 protected:
  ObjectServicesFixture() {
    services::AnswerThroughMainThreadQueue();
    Vexa::Core::Loom::Init();
    log.Clear();
  }

  void TearDown() override {
    for (const auto& message : log.Messages()) {
      for (const char* secret : kSecrets)
        EXPECT_EQ(message.find(secret), std::string::npos) << "logged a secret: " << message;
    }
  }

  void RunFrames(int count = 3) { engine.RunFrames(count); }

  bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace services2test
