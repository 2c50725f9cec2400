/*
 * Checks which URLs the application agrees to open and which platforms count as editor runs. Both
 * tests drive static functions, so settings and opened URLs are shared state rather than part of
 * an object.
 */
#include <gtest/gtest.h>

#include "platform/device/Application.h"
#include "platform/device/Debug.h"

namespace {

using engine::Application;

TEST(ApplicationTest, OpensOnlyWebAndStoreUrls) {
  engine::LogCapture log;
  for (const char* url : {"https://play.example/app", "http://x.test",
                          "market://details?id=com.zor.sa", "itms-apps://apps.apple.com/app/id1"}) {
    EXPECT_TRUE(Application::OpenURL(url)) << url;
  }
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "intent://x"}) {
    EXPECT_FALSE(Application::OpenURL(url)) << url;
  }
  // One line for each refusal, the empty string included.
  EXPECT_EQ(log.Count("refused to open URL"), 4u);
  // Refused URLs are not recorded: of the 8 tried, the 4 accepted ones remain.
  EXPECT_EQ(Application::OpenedUrls().size(), 4u);
}

TEST(ApplicationTest, EditorPlatformsAreEditorRuns) {
  engine::DeviceSettings settings;
  for (auto [platform, editor] : {std::pair{engine::RuntimePlatform::OSXEditor, true},
                                  {engine::RuntimePlatform::WindowsEditor, true},
                                  {engine::RuntimePlatform::IPhonePlayer, false},
                                  {engine::RuntimePlatform::Android, false},
                                  {engine::RuntimePlatform::OtherDevice, false}}) {
    // Only the platform changes between rounds, so it alone decides the answer.
    settings.platform = platform;
    Application::Configure(settings);
    EXPECT_EQ(Application::isEditor(), editor);
  }
}

}  // namespace
