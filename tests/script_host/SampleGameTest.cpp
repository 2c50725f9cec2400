// The sample game as the launcher hands over to it: "RunGame" logs, shows its Arabic greeting on
// the shell's toast and asks the app to quit about two seconds later; its "PlaySound" serves the
// shell's press-scale buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/device/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/PointerEvents.h"
#include "tests/script_host/HostFixture.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/UButton.h"

namespace {

class SampleGameTest : public hosttest::HostFixture {};

TEST_F(SampleGameTest, RunGameGreetsWithAToastAndQuitsAfterAboutTwoSeconds) {
  WriteScriptBundle(hosttest::SampleBytes());
  double started = -1;
  host().Init([&] {
    started = engine.time();
    host().InvokeStatic("HotScript.Program", "RunGame");
  });
  ASSERT_TRUE(Await([&] { return started >= 0; }));
  EXPECT_EQ(log.Count("HotScript: RunGame"), 1u);

  ASSERT_TRUE(SingletonComponent<Toast>::IsBuild());
  engine::Ref<Toast> toast = SingletonComponent<Toast>::Instance();
  ASSERT_TRUE(toast->mContent);
  EXPECT_EQ(toast->mContent->text(),
            Zumrin::ArabicFixer::Fix(u"\u0645\u0631\u062d\u0628\u0627 \u0628\u0643 \u0641\u064a "
                                     u"\u0627\u0644\u0644\u0639\u0628\u0629"));

  engine.RunFrames(30);  // the strip has slid in
  EXPECT_NE(toast->mToast->localScale.x, 0);
  EXPECT_GT(toast->mCg->alpha(), 0);
  engine.RunFrames(80);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  engine.Run(5);
  ASSERT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_NEAR(engine.time() - started, 2.0, 2.0 / 60) << "120 frames at 60 frames per second";
  EXPECT_EQ(log.Count("HotScript: quitting"), 1u);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(SampleGameTest, AButtonClickPlaysTheSampleGamesSound) {
  ASSERT_TRUE(LoadScripts(hosttest::SampleBytes()));
  auto button = engine::SceneObject::Create("Button");
  button->AddComponent<UButton>()->IsClick = false;
  engine.RunFrame();
  uikit::ExecutePointerEvent(*button, uikit::PointerEventType::Click);
  EXPECT_EQ(log.Count("HotScript: PlaySound btn_back"), 1u);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
