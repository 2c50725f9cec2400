// The shell's bindings as scripts call them, on a domain loaded by the host: the main-thread queue,
// a script callback run from another thread, App's members, ConstMgr.NullObjects, the toast, the
// launcher's Reload and quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/LauncherScene.h"
#include "config/App.h"
#include "framework/SingletonComponent.h"
#include "platform/device/Application.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Scene.h"
#include "platform/script/CallFrame.h"
#include "platform/script/ScriptCallback.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "tests/script_host/HostFixture.h"
#include "ui/widgets/Toast.h"

namespace {

constexpr const char* kCalls = "HostProbe.Calls";

class BindingsTest : public hosttest::HostFixture {
 protected:
  // A failed load is fatal here, so the test body is skipped instead of calling into missing
  // scripts.
  void SetUp() override { ASSERT_TRUE(LoadScripts(hosttest::ProbeBytes())); }

  // Returns the script's count of actions run, or -1 if the call failed, so that a failure cannot
  // pass for a count of 0.
  int Ran() {
    auto result = Call(kCalls, "Ran");
    return result.Ok() ? std::get<int32_t>(result.value) : -1;
  }
  // A call that fails gives false, the same as a script that answers false.
  bool CallBool(const char* method) {
    auto result = Call(kCalls, method);
    return result.Ok() && std::get<bool>(result.value);
  }
};

TEST_F(BindingsTest, QueuedScriptActionsRunOnTheMainThreadInALaterFrame) {
  ASSERT_TRUE(Call(kCalls, "QueueCount").Ok());
  // The call has only queued the action; it takes a frame of the engine to run it.
  EXPECT_EQ(Ran(), 0);
  engine.RunFrame();
  EXPECT_EQ(Ran(), 1);

  ASSERT_TRUE(Call(kCalls, "QueueCountAfter", {1.0f}).Ok());
  engine.RunFrames(30);
  EXPECT_EQ(Ran(), 1) << "half a second is not yet due";
  // With the 30 frames before, this makes 61, at 60 frames a second just past the delay of 1
  // second.
  engine.RunFrames(31);
  EXPECT_EQ(Ran(), 2);
  EXPECT_TRUE(log.Contains("HostProbe: ran 2"));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(BindingsTest, ANullScriptActionFailsLoggedWhenItsTurnComes) {
  ASSERT_TRUE(Call(kCalls, "QueueNull").Ok());
  // Queuing null is accepted without complaint; the error is logged when the next frame takes the
  // entry from the queue.
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  engine.RunFrame();
  std::vector<std::string> problems = Problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("the queued action is empty"), std::string::npos) << problems[0];
  ASSERT_TRUE(Call(kCalls, "QueueCount").Ok());
  engine.RunFrame();
  EXPECT_EQ(Ran(), 1) << "the queue goes on";
}

// Loads the probe with a step-3 redirection that keeps the script's queued actions instead of
// queuing them, so the test can call one from a thread of its own.
class CallbackThreadTest : public BindingsTest {
 protected:
  void SetUp() override {
    // The redirection has to be in place before the base SetUp loads the scripts. It replaces the
    // queuing, so no frame will run these actions and a test must invoke them itself.
    auto& helper = Vexa::Helper::RegisterCLRMethodRedirectionHelper::Instance();
    helper.redirections.emplace_back("Vexa.Core.Loom::QueueOnMainThread(System.Action)",
                                     [this](script::CallFrame& frame) {
                                       // The lock keeps the list intact whichever thread the
                                       // script queues from; argument 0 is the action.
                                       std::lock_guard lock(mutex);
                                       kept.push_back(frame.GetCallback(0));
                                     });
    BindingsTest::SetUp();
  }

  std::mutex mutex;
  // Belongs to the test and not to the host, so the callbacks outlast ResetHost and can be tried
  // after a reload.
  std::vector<script::ScriptCallback> kept;
};

TEST_F(CallbackThreadTest, AScriptCallbackRunsOnAStdThread) {
  ASSERT_TRUE(Call(kCalls, "QueueCount").Ok());
  ASSERT_EQ(kept.size(), 1u);
  script::InvokeResult result;
  std::thread worker([&] { result = kept[0].Invoke(); });
  // Joining first makes the worker's write to result visible here.
  worker.join();
  EXPECT_TRUE(result.Ok());
  // No frame has run, so the count of 1 comes from the worker thread's call.
  EXPECT_EQ(Ran(), 1);
  EXPECT_TRUE(log.Contains("HostProbe: ran 1"));

  ResetHost();  // after a reload the kept callback is inert, from any thread
  ASSERT_TRUE(LoadScripts(hosttest::ProbeBytes()));
  std::thread late([&] { result = kept[0].Invoke(); });
  late.join();
  EXPECT_FALSE(result.Ok());
  // The reloaded scripts start counting from 0, and the old callback has not run anything in them.
  EXPECT_EQ(Ran(), 0);
}

TEST_F(BindingsTest, AppMembersReadAndWriteTheShellsConfiguration) {
  App& app = App::Instance();
  app.packageId = "kovintrelHuawei";
  app.host = "http://game.test";
  app.hotupdateUrl = "http://cdn.test/res.7";
  app.forceupdateUrl = "http://store.test/app";
  app.setIsLog(true);
  const std::string path = app.persistentAssetsPath();
  // The path is widened byte by byte, one UTF-16 unit each, which equals the script's text as long
  // as the path is ASCII.
  EXPECT_EQ(CallText(kCalls, "ReadApp"),
            std::u16string(path.begin(), path.end()) +
                u"|True|kovintrelHuawei|http://game.test|http://cdn.test/res.7|"
                u"http://store.test/app");

  // The four values differ from one another, so a binding that writes to the wrong member shows up
  // below.
  ASSERT_TRUE(Call(kCalls, "WriteApp", {u"kovintrelIOS", u"h", u"c.9", u"s"}).Ok());
  EXPECT_EQ(app.packageId, "kovintrelIOS");
  EXPECT_EQ(app.host, "h");
  EXPECT_EQ(app.hotupdateUrl, "c.9");
  EXPECT_EQ(app.forceupdateUrl, "s");
  EXPECT_TRUE(CallBool("SameAppEveryRead"));
}

TEST_F(BindingsTest, ConstMgrNullObjectsIsOneSharedEmptyArray) {
  EXPECT_TRUE(CallBool("NullObjectsShared"));
}

TEST_F(BindingsTest, ToastShowReachesTheShellsToast) {
  // Text outside ASCII shows that the characters cross from script to shell unchanged.
  ASSERT_TRUE(Call(kCalls, "Toast", {u"\u0633\u0644\u0627\u0645"}).Ok());
  // Checked before Instance is called, so that Instance can have no part in the toast being there.
  ASSERT_TRUE(SingletonComponent<Toast>::IsBuild());
  engine::Ref<Toast> toast = SingletonComponent<Toast>::Instance();
  ASSERT_TRUE(toast->mContent);
  EXPECT_EQ(toast->mContent->text(), u"\u0633\u0644\u0627\u0645");
}

TEST_F(BindingsTest, ApplicationQuitAsksTheAppToQuit) {
  // Checked first, so that the request seen below is the script's doing.
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  ASSERT_TRUE(Call(kCalls, "Quit").Ok());
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(BindingsTest, CheckUpdateReloadReachesTheLauncherOfTheScene) {
  EXPECT_FALSE(CallBool("HasLauncher"));

  App::Instance().setIsLog(true);  // the launcher's wake-up applies it to the engine log
  // The launcher's callback writes here by reference, so the list must outlive the launcher, which
  // is destroyed further down.
  std::vector<LauncherState> states;
  app::RegisterLauncherScene([&](CheckUpdate& launcher) {
    launcher.onStateChanged = [&](LauncherState s) { states.push_back(s); };
  });
  engine.Start(app::kLauncherScene);
  engine.RunFrames(3);
  ASSERT_TRUE(CallBool("HasLauncher"));
  // The launcher's wake-up cleared it; as after its hand-over, the scripts count as requested.
  host().inited = true;
  // Drops the states of the normal start, so that the front entry is the first one the reload
  // causes.
  states.clear();

  ASSERT_TRUE(Call(kCalls, "ReloadLauncher").Ok());
  EXPECT_FALSE(host().inited) << "the launcher's reload marks the scripts for a fresh load";
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), LauncherState::Reloading);

  // Destroyed at once and not at the end of a frame, since the next line already expects the
  // lookup to find nothing.
  engine::DestroyImmediate(app::FindLauncher()->gameObject());
  EXPECT_FALSE(CallBool("HasLauncher"));
  // With the launcher gone, the script's call still succeeds and the reload ends in a log line
  // instead of an exception.
  EXPECT_TRUE(Call(kCalls, "ReloadKeptLauncher").Ok());
  EXPECT_TRUE(log.Contains("CheckUpdate.Reload: no launcher in the loaded scenes"));
}

}  // namespace
