// Link sharing: the sharers by kind, the toast for a share that cannot start, and the results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/ServicesFixture.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/widgets/Toast.h"

namespace {

using namespace Script::Platform::Share;

class ShareTest : public servicestest::ServicesFixture {
 protected:
  void InitSocial() {
    sdk::Social::Init(nullptr, nullptr);
    RunFrames();
  }

  SharerBase* Facebook() { return SharerFactory::GetSharer(SharerType::facebook).value(); }

  ShareCallback Recorder(int id) {
    return [this, id](const SharedData& data) { results.push_back({id, data.code}); };
  }

  // Must follow the share with no frames in between, because the toast is first expected at its
  // starting height of -30. The 40 frames that bring it to 0 also give a share started by mistake
  // time to answer.
  void ExpectOnlyTheToast() {
    auto toast = SingletonComponent<Toast>::Instance();
    EXPECT_EQ(toast->mContent->text(), Zumrin::ArabicFixer::Fix(u"فشل المشاركة"));
    EXPECT_EQ(toast->mToast->localPosition.y, -30);
    RunFrames(40);
    EXPECT_EQ(toast->mToast->localPosition.y, 0);
    EXPECT_TRUE(sdk::Social::Record().shares.empty());
    EXPECT_TRUE(results.empty());
  }

  std::vector<std::pair<int, int>> results;  // callback, code
};

TEST_F(ShareTest, TheFactoryServesTwoSharersAndNamesTheSharerTypeOfOthers) {
  EXPECT_EQ(SharerFactory::GetSharer(SharerType::none).value(), nullptr);
  EXPECT_EQ(Facebook(), Facebook());
  EXPECT_NE(SharerFactory::GetSharer(SharerType::twitter).value(), Facebook());
  auto refused = SharerFactory::GetSharer(static_cast<SharerType>(3));
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("Parameter name: sharerType, actual value: 3"), std::string::npos);
}

TEST_F(ShareTest, AnEmptyLinkOnlyShowsTheToast) {
  InitSocial();
  // An empty link and an absent one take the same path, and Share still returns ok. The second
  // pass finds the toast back at -30, so each refusal starts it afresh.
  for (const ShareData& data : {ShareData{""}, ShareData{std::nullopt}}) {
    ASSERT_TRUE(Facebook()->Share(data, Recorder(1)).ok());
    ExpectOnlyTheToast();
  }
}

TEST_F(ShareTest, BeforeTheSocialSdkIsInitialisedAShareOnlyShowsTheToast) {
  ASSERT_TRUE(Facebook()->Share({"https://zor.example/p/1"}, Recorder(1)).ok());
  ExpectOnlyTheToast();
}

TEST_F(ShareTest, ResultsAreSuccessesUnlessCancelledOrFailed) {
  InitSocial();
  const struct {
    sdk::Answer answer;
    int code;
  } cases[] = {{sdk::Answer::Succeed, 0}, {sdk::Answer::Cancel, -1}, {sdk::Answer::Fail, -1}};
  for (const auto& c : cases) {
    results.clear();
    sdk::Social::Script().share = c.answer;
    ASSERT_TRUE(Facebook()->Share({"https://zor.example/p/1"}, Recorder(1)).ok());
    RunFrames();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second, c.code) << static_cast<int>(c.answer);
  }
  const auto record = sdk::Social::Record();
  ASSERT_EQ(record.shares.size(), 3u);
  EXPECT_EQ(record.shares[0].url, "https://zor.example/p/1");
  EXPECT_EQ(record.shares[0].title, "ShareTest");
  EXPECT_EQ(record.shares[0].description, "ShareTestB");
  EXPECT_TRUE(record.shares[0].photoUrl.empty());
  EXPECT_EQ(record.dialogModes.front(), sdk::ShareDialogMode::Automatic);
}

// The sharer keeps one callback. The second Share replaces it before frames deliver either answer,
// so both successes arrive as {2, 0} and callback 1 gets none.
TEST_F(ShareTest, TwoSharesInARowReportToTheSecondCallback) {
  InitSocial();
  ASSERT_TRUE(Facebook()->Share({"https://zor.example/p/1"}, Recorder(1)).ok());
  ASSERT_TRUE(Facebook()->Share({"https://zor.example/p/2"}, Recorder(2)).ok());
  RunFrames();
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{2, 0}, {2, 0}}));
}

TEST_F(ShareTest, ALinkThatIsNotAnAbsoluteAddressFailsAfterTheCallbackIsStored) {
  InitSocial();
  // In turn: no scheme, a bare path, a scheme starting with a digit, and a scheme with nothing
  // after it. The dialog mode is set before the address is checked, which gives four modes but no
  // share.
  for (const char* url : {"zor.example/p/1", "/p/1", "1http://x", "http:"}) {
    EXPECT_FALSE(Facebook()->Share({url}, Recorder(1)).ok()) << url;
  }
  EXPECT_TRUE(sdk::Social::Record().shares.empty());
  EXPECT_EQ(sdk::Social::Record().dialogModes.size(), 4u);
  EXPECT_TRUE(Facebook()->callback);
}

// Share reports ok although it neither stores the callback nor reaches the social SDK, so a caller
// cannot wait for a result here.
TEST_F(ShareTest, TheTwitterSharerNeverCallsBack) {
  InitSocial();
  SharerBase* twitter = SharerFactory::GetSharer(SharerType::twitter).value();
  ASSERT_TRUE(twitter->Share({"https://zor.example/p/1"}, Recorder(1)).ok());
  RunFrames();
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(twitter->callback);
  EXPECT_TRUE(sdk::Social::Record().shares.empty());
}

}  // namespace
