// Logins: the providers by kind, the social-network login and sign in with Apple on its polling
// thread.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/Eventually.h"
#include "tests/services/ServicesFixture.h"

namespace {

using frameworktest::Eventually;
using namespace Script::Platform::Authorize;

struct Login {
  LoginType type;
  AuthorizedData data;
  std::thread::id thread;
  int callback;
};

class AuthorizeTest : public servicestest::ServicesFixture {
 protected:
  AuthorBase* Author(LoginType type) { return AuthorFactory::GetAuthor(type).value(); }

  // A callback that notes its logins under the number `id`. The journal outlives the test's
  // members: the polling thread stops only with the test's context.
  LoginCallback Recorder(int id) {
    return [journal = journal, id](LoginType type, const AuthorizedData& data) {
      std::lock_guard lock(journal->mutex);
      journal->logins.push_back({type, data, std::this_thread::get_id(), id});
    };
  }

  size_t Count() {
    std::lock_guard lock(journal->mutex);
    return journal->logins.size();
  }

  struct Journal {
    std::mutex mutex;
    std::vector<Login> logins;
  };
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::vector<Login>& logins = journal->logins;
  std::mutex& mutex = journal->mutex;
};

TEST_F(AuthorizeTest, TheFactoryServesThreeProvidersAndNamesTheLoginTypeOfOthers) {
  EXPECT_EQ(Author(LoginType::none), nullptr);
  EXPECT_EQ(Author(LoginType::guest), nullptr);
  EXPECT_EQ(Author(LoginType::apple), Author(LoginType::apple));
  EXPECT_NE(Author(LoginType::facebook), Author(LoginType::huawei));
  for (int value : {5, 6, -1, 99}) {
    auto refused = AuthorFactory::GetAuthor(static_cast<LoginType>(value));
    ASSERT_FALSE(refused.ok()) << value;
    EXPECT_NE(
        refused.error().find("Parameter name: loginType, actual value: " + std::to_string(value)),
        std::string::npos);
  }
  EXPECT_EQ(sdk::AppleSignIn::Record().managers, 0) << "no manager before the first login";
}

TEST_F(AuthorizeTest, AFacebookLoginAsksForThePermissionsAndReportsTheToken) {
  ASSERT_TRUE(Author(LoginType::facebook)->Authorize(Recorder(1)).ok());
  EXPECT_EQ(Count(), 0u) << "the SDK answers in a later frame";
  RunFrames();
  ASSERT_EQ(Count(), 1u);
  EXPECT_EQ(logins[0].type, LoginType::facebook);
  EXPECT_EQ(logins[0].data.code, 0);
  EXPECT_EQ(logins[0].data.userId, "10001");
  EXPECT_EQ(logins[0].data.token, "EAAB-social-token");
  EXPECT_EQ(logins[0].data.gender, 0);
  EXPECT_FALSE(logins[0].data.name);
  EXPECT_EQ(logins[0].thread, std::this_thread::get_id());
  EXPECT_EQ(sdk::Social::Record().logins,
            (std::vector<std::vector<std::string>>{{"public_profile", "email"}}));

  // Already logged in: the finish step runs before Authorize returns, with no SDK login.
  ASSERT_TRUE(Author(LoginType::facebook)->Authorize(Recorder(2)).ok());
  ASSERT_EQ(Count(), 2u);
  EXPECT_EQ(logins[1].callback, 2);
  EXPECT_EQ(sdk::Social::Record().logins.size(), 1u);

  Author(LoginType::facebook)->CancelAuthorize();
  EXPECT_EQ(sdk::Social::Record().logouts, 1);
}

TEST_F(AuthorizeTest, OverlappingFacebookLoginsBothReportToTheLatestCallback) {
  for (sdk::Answer answer : {sdk::Answer::Cancel, sdk::Answer::Fail}) {
    sdk::Social::Script().login = answer;
    logins.clear();
    Author(LoginType::facebook)->Authorize(Recorder(1)).ok();
    Author(LoginType::facebook)->Authorize(Recorder(2)).ok();
    RunFrames();
    ASSERT_EQ(Count(), 2u);
    for (const Login& login : logins) {
      EXPECT_EQ(login.callback, 2);
      EXPECT_EQ(login.data.code, -1);
      EXPECT_EQ(login.data.error, "Facebook login failed");
      EXPECT_FALSE(login.data.token);
    }
  }
}

TEST_F(AuthorizeTest, AppleLoginsReportOnOnePollingThreadEachToItsOwnCallback) {
  AuthorBase* apple = Author(LoginType::apple);
  sdk::AppleSignIn::Script().login = sdk::Answer::Hold;
  ASSERT_TRUE(apple->Authorize(Recorder(1)).ok());
  sdk::AppleSignIn::Script().login = sdk::Answer::Cancel;
  ASSERT_TRUE(apple->Authorize(Recorder(2)).ok());
  ASSERT_TRUE(Eventually([&] { return Count() == 1; }));
  sdk::AppleSignIn::ReleaseHeld();
  ASSERT_TRUE(Eventually([&] { return Count() == 2; }));

  std::lock_guard lock(mutex);
  const Login& failed = logins[0];
  EXPECT_EQ(failed.callback, 2);
  EXPECT_EQ(failed.data.code, -1);
  EXPECT_EQ(failed.data.error, "IOS login failed Canceled");
  const Login& signedIn = logins[1];
  EXPECT_EQ(signedIn.callback, 1);
  EXPECT_EQ(signedIn.type, LoginType::apple);
  EXPECT_EQ(signedIn.data.code, 0);
  EXPECT_EQ(signedIn.data.userId, "001234.apple-user");
  EXPECT_EQ(signedIn.data.token, "YXBwbGUtaWRlbnRpdHktdG9rZW4=");
  EXPECT_FALSE(signedIn.data.name);
  EXPECT_FALSE(signedIn.data.icon);
  EXPECT_NE(signedIn.thread, std::this_thread::get_id());
  EXPECT_EQ(signedIn.thread, failed.thread);

  const auto record = sdk::AppleSignIn::Record();
  EXPECT_EQ(record.managers, 1);
  EXPECT_EQ(record.updateThreads.size(), 1u);
  ASSERT_EQ(record.logins.size(), 2u);
  EXPECT_EQ(record.logins[0].options,
            sdk::LoginOptions::IncludeEmail | sdk::LoginOptions::IncludeFullName);
  EXPECT_TRUE(record.logins[0].nonce.empty());
}

TEST_F(AuthorizeTest, AThrowingLoginCallbackIsLoggedAndThePollingGoesOn) {
  AuthorBase* apple = Author(LoginType::apple);
  ASSERT_TRUE(apple
                  ->Authorize([](LoginType, const AuthorizedData&) {
                    throw std::runtime_error("script handler broke");
                  })
                  .ok());
  ASSERT_TRUE(Eventually([&] { return log.Contains("script handler broke"); }));
  ASSERT_TRUE(apple->Authorize(Recorder(2)).ok());
  EXPECT_TRUE(Eventually([&] { return Count() == 1; }));
}

TEST_F(AuthorizeTest, APlatformWithoutSignInRefusesTheCallAndKeepsTheManager) {
  sdk::AppleSignIn::Script().supported = false;
  EXPECT_FALSE(Author(LoginType::apple)->Authorize(Recorder(1)).ok());
  EXPECT_EQ(sdk::AppleSignIn::Record().managers, 1);
  sdk::AppleSignIn::Script().supported = true;
  ASSERT_TRUE(Author(LoginType::apple)->Authorize(Recorder(2)).ok());
  EXPECT_TRUE(Eventually([&] { return Count() == 1; }));
  EXPECT_EQ(sdk::AppleSignIn::Record().managers, 1);
}

TEST_F(AuthorizeTest, TheHuaweiProviderNeverCallsBack) {
  ASSERT_TRUE(Author(LoginType::huawei)->Authorize(Recorder(1)).ok());
  Author(LoginType::huawei)->CancelAuthorize();
  Author(LoginType::apple)->CancelAuthorize();
  RunFrames();
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(sdk::Social::Record().logouts, 0);
}

}  // namespace
