#include <gtest/gtest.h>

#include "config/App.h"
#include "platform/base/ShellContext.h"
#include "platform/device/Application.h"

namespace {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Configure({"http://dev.test:1", "http://release.test:2"});
    engine::DeviceSettings device;
    device.persistentDataPath = "/data/user";
    device.streamingAssetsPath = "/app/packed";
    device.appVersion = "1.4.0";
    engine::Application::Configure(device);
  }

  base::ShellContext context;
};

TEST_F(AppTest, OneInstanceWithTheDefaults) {
  App& app = App::Instance();
  EXPECT_EQ(&app, &App::Instance());
  EXPECT_EQ(app.packageId, "kovintrelGoogle");
  EXPECT_EQ(app.packageName, "com.zor.sa");
  EXPECT_EQ(app.host, "http://dev.test:1");
  EXPECT_EQ(app.forceupdateUrl, "");
  EXPECT_EQ(app.hotupdateUrl, "");
  EXPECT_FALSE(app.isLog());
  EXPECT_FALSE(app.isDebug());
  app.packageId = PackageId::Huawei;
  App::Reset();
  EXPECT_EQ(App::Instance().packageId, PackageId::Google);
}

TEST_F(AppTest, PathsFollowTheDevice) {
  EXPECT_EQ(App::Instance().persistentAssetsPath(), "/data/user/1.4.0");
  EXPECT_EQ(App::Instance().streamingAssetsPath(), "/app/packed");
  EXPECT_EQ(App::Instance().checkVersionUrl(), "http://release.test:2/player/account/checkVersion");

  engine::DeviceSettings ios = engine::Application::settings();
  // Only platform and version change, and App is not reset, so the new results show that paths are
  // worked out on each call.
  ios.platform = engine::RuntimePlatform::IPhonePlayer;
  ios.appVersion = "1.5.0";
  engine::Application::Configure(ios);
  EXPECT_EQ(App::Instance().streamingAssetsPath(), "file:///app/packed");
  EXPECT_EQ(App::Instance().persistentAssetsPath(), "/data/user/1.5.0");
}

}  // namespace
