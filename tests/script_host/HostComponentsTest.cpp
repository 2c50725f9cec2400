// The host's steps 2 and 10 (adaptor registration, the life-cycle scheduler's start) and the
// platform notices of AppActivityManager, through the real runtime.
#include <gtest/gtest.h>

#include <string>

#include "framework/ComponentAdapter.h"
#include "framework/LifeCycleMgr.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/AdaptorRegistry.h"
#include "platform/script/ScriptDomain.h"
#include "script_host/AppActivityManager.h"
#include "script_host/bindings/LoadInterpreter.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "tests/script_host/HostFixture.h"

namespace {

using hosttest::FixtureBytes;

constexpr const char* kProgram = "HotScript.Program";

class HostComponentsTest : public hosttest::HostFixture {
 protected:
  engine::Ref<engine::SceneObject> notices = engine::SceneObject::Create("AppActivity");
  engine::Ref<AppActivityManager> activity = notices->AddComponent<AppActivityManager>();
};

TEST_F(HostComponentsTest, EverySetUpRegistersBothAdaptorsAndBindsTheScheduler) {
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  auto* helper = &Vexa::Helper::RegisterCrossBindingAdaptorHelper::Instance();
  EXPECT_EQ(host().mAppDomain->Adaptors().Count(), 2u);
  auto manager = Vexa::Core::LifeCycleMgr::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->gameObject()->name(), "LifeCycleMgr");
  EXPECT_TRUE(manager->gameObject()->survivesSceneLoad());

  ResetHost();
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  // The same helper registers again, on the new domain; the one manager is bound to it.
  EXPECT_EQ(&Vexa::Helper::RegisterCrossBindingAdaptorHelper::Instance(), helper);
  EXPECT_EQ(host().mAppDomain->Adaptors().Count(), 2u);
  EXPECT_TRUE(Vexa::Core::LifeCycleMgr::Instance() == manager);
}

TEST_F(HostComponentsTest, AScriptComponentOfTheLoadedScriptsGetsItsFrames) {
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  script::ScriptDomain& domain = *host().mAppDomain;
  auto adaptor = engine::SceneObject::Create("hero")->AddComponent<ComponentAdapter::Adaptor>();
  adaptor->SetILInstance(domain.GetType("HotScript.Lifecycle").New());
  adaptor->SetAppDomain(host().mAppDomain);
  adaptor->Awake();
  auto trace = [&] { return CallText("HotScript.Trace", "Take"); };
  EXPECT_EQ(trace(), u"Awake a");
  engine.RunFrame();
  EXPECT_EQ(trace(), u"");
  engine.RunFrame();
  EXPECT_EQ(trace(), u"Start a|Late a");
  engine.RunFrame();
  EXPECT_NE(trace().find(u"Update a|Late a"), std::u16string::npos);
}

TEST_F(HostComponentsTest, NoticesReachTheScriptsOnlyOnceTheyAreRequested) {
  notices->SendMessage("ToBackgroundByAndroid");  // before Init: nothing, and no host is loaded
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  notices->SendMessage("ToDeskByAndroid");
  activity->ToBackgroundByIOS();
  notices->SendMessage("ToDeskByIOS");
  EXPECT_EQ(CallText(kProgram, "Notices"), u"ToDeskByAndroid;ToBackgroundByIOS;ToDeskByIOS;");
}

TEST_F(HostComponentsTest, NoticeAfterACorruptImageDoesNothing) {
  ASSERT_TRUE(LoadScripts("not an assembly"));
  const size_t loadProblems = Problems().size();
  notices->SendMessage("ToBackgroundByAndroid");
  EXPECT_TRUE(host().inited);
  EXPECT_EQ(Problems().size(), loadProblems);
}

TEST_F(HostComponentsTest, SampleSetUpRegistersTheHelpersOnADomain) {
  auto domain = script::ScriptDomain::Create();
  LoadInterpreter::InitializeInterpreter(*domain);
  EXPECT_EQ(domain->Adaptors().Count(), 2u);
  domain->Dispose();
}

}  // namespace
