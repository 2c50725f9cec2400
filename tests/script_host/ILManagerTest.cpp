// ILManager through the real runtime: loading from the "hotscriptdll" bundle, Init during a load,
// reloads with their one-frame gap, the failures of each step, and the set-up's precedence rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/CallFrame.h"
#include "platform/script/RedirectionTable.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/ScriptRef.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "tests/script_host/HostFixture.h"

namespace {

using hosttest::FixtureBytes;
using hosttest::ReloadedBytes;

constexpr const char* kProgram = "HotScript.Program";
// Marks the disposal of an old domain, so it must be absent after a first load and appear once
// after a reload.
constexpr const char* kDisposeLine = "========mAppDomain.Dispose()";
// Logged when the image itself cannot be loaded. Failures of the bundle steps must not produce it.
constexpr const char* kLoadFailed = "加载热更HotFix失败";

class ILManagerTest : public hosttest::HostFixture {};

TEST_F(ILManagerTest, InitLoadsTheBundledAssemblyAndRunsTheCallbackOnce) {
  WriteScriptBundle(FixtureBytes());
  InitCounting();
  EXPECT_TRUE(host().inited);
  // No domain to dispose on the first load: the new one exists within the Init call.
  EXPECT_TRUE(host().mAppDomain);
  // Init returns before the load is finished, so the callback can only come in a later frame.
  EXPECT_EQ(callbacks, 0);

  ASSERT_TRUE(Await([&] { return callbacks == 1; }));
  EXPECT_EQ(CallText(kProgram, "GetVersion"), u"fixture 1");
  EXPECT_TRUE(host().hotDllAb);
  EXPECT_FALSE(host().fs.empty());
  EXPECT_FALSE(log.Contains(kDisposeLine));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  // The extra frames would reveal a callback that runs a second time.
  engine.RunFrames(3);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(ILManagerTest, InitDuringALoadRunsTheNewCallbackAtOnceAndTheFirstAtTheEnd) {
  WriteScriptBundle(FixtureBytes());
  std::vector<std::string> runs;
  host().Init([&] { runs.push_back("first"); });
  host().Init([&] { runs.push_back("second"); });
  // The second callback has already run inside its own Init call, while the first still waits for
  // the load it started.
  EXPECT_EQ(runs, std::vector<std::string>{"second"});
  host().Init(nullptr);  // no callback: nothing happens

  ASSERT_TRUE(Await([&] { return runs.size() == 2; }));
  EXPECT_EQ(runs, (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(Call(kProgram, "GetVersion").Ok());
}

// Calls Init from its Update when armed and notes after each frame's routines whether the host
// has a domain.
class DomainWatch : public engine::Behaviour {
 public:
  std::function<void()> initInNextUpdate;
  std::vector<bool> hadDomain;

 protected:
  void Update() override {
    // The exchange empties the field before the call, so Init is issued in one Update only and not
    // again in each later frame.
    if (auto init = std::exchange(initInNextUpdate, nullptr)) init();
  }
  void LateUpdate() override { hadDomain.push_back(ILManager::Instance()->mAppDomain != nullptr); }
};

TEST_F(ILManagerTest, AReloadDisposesTheOldDomainLeavesOneEmptyFrameAndRunsTheNewBytes) {
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  // Holding the old domain keeps the object in existence, so it can be asked whether it is alive
  // after the host has let go of it. Its address cannot be reused either, which gives the later
  // comparison with the new domain its meaning.
  std::shared_ptr<script::ScriptDomain> old = host().mAppDomain;
  ResetHost();
  WriteScriptBundle(ReloadedBytes());

  auto watch = engine::SceneObject::Create("watch")->AddComponent<DomainWatch>();
  // Init is called from an Update so that its frame is observed to the end. The first entry of
  // hadDomain is then the frame of the call, and the expected record is false, true and true from
  // there on.
  watch->initInNextUpdate = [this] { InitCounting(); };
  ASSERT_TRUE(Await([&] { return callbacks == 2; }));

  EXPECT_EQ(log.Count(kDisposeLine), 1u);
  EXPECT_FALSE(old->IsAlive());
  std::vector<bool> frames = watch->hadDomain;
  // Stops the test before the first two entries are read if fewer frames were recorded.
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(std::count(frames.begin(), frames.end(), false), 1) << "one frame without a domain";
  EXPECT_FALSE(frames[0]) << "the frame of the Init call";
  EXPECT_TRUE(frames[1]) << "the domain exists again in the next frame";

  EXPECT_NE(host().mAppDomain, old);
  EXPECT_EQ(CallText(kProgram, "GetVersion"), u"fixture 2");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(ILManagerTest, AScriptObjectHeldAcrossAReloadIsInert) {
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  std::shared_ptr<script::ScriptDomain> old = host().mAppDomain;
  script::ScriptRef player = old->GetType("HotScript.Player").New();
  ASSERT_TRUE(player.IsLive());
  // The handle works before the reload, so the failures below are caused by the reload and not by
  // a wrong method name or wrong arguments.
  ASSERT_TRUE(old->Invoke(player, "AddScore", {1, 2}).Ok());

  ResetHost();
  ASSERT_TRUE(LoadScripts(ReloadedBytes()));
  EXPECT_FALSE(player.IsLive());
  EXPECT_FALSE(old->Invoke(player, "AddScore", {1, 2}).Ok());
  // The new domain must refuse the handle too, although it is alive itself: an object belongs to
  // the domain that made it.
  EXPECT_FALSE(host().mAppDomain->Invoke(player, "AddScore", {1, 2}).Ok());
  script::ScriptRef copy = player;  // copies of an inert handle stay inert
  EXPECT_FALSE(copy.IsLive());
  EXPECT_EQ(CallText(kProgram, "GetVersion"), u"fixture 2");
}

TEST_F(ILManagerTest, ACorruptImageLogsOneErrorAndStillRunsTheSetUpAndTheCallback) {
  // A true result already shows that the callback ran in spite of the bad image.
  ASSERT_TRUE(LoadScripts("MZ this is no assembly image"));
  EXPECT_EQ(log.Count(kLoadFailed), 1u);
  ASSERT_TRUE(host().mAppDomain);
  // The set-up ran: the binding table serves the domain.
  EXPECT_TRUE(host().mAppDomain->Redirections().Has("Engine.Debug::Log(object)"));
  // Calls by name find nothing and do nothing.
  EXPECT_EQ(Call(kProgram, "RunGame").status, script::InvokeStatus::NotFound);
  // The host's own InvokeStatic must report the same status as the call made directly on the
  // domain.
  EXPECT_EQ(host().InvokeStatic(kProgram, "RunGame").status, script::InvokeStatus::NotFound);
  EXPECT_TRUE(host().inited);
}

// What the resource folder holds when the load cannot go on.
enum class Content { NoBundle, NotAnArchive, NoAssemblyAsset };

struct MissingCase {
  const char* name;
  Content content;
  const char* logged;  // part of the logged error

  // Failure messages show the case's name in place of the struct's bytes.
  friend void PrintTo(const MissingCase& missing, std::ostream* out) { *out << missing.name; }
};

class ILManagerMissingTest : public ILManagerTest,
                             public ::testing::WithParamInterface<MissingCase> {
 protected:
  // For NoBundle neither condition holds, so nothing is written and the bundle file does not
  // exist.
  void Prepare(Content content) {
    if (content == Content::NotAnArchive) testing_support::WriteFile(BundlePath(), "not a zip");
    if (content == Content::NoAssemblyAsset) WriteBundle({{"Other.dll.bytes", "x"}});
  }
};

TEST_P(ILManagerMissingTest, StopsWithALoggedErrorAndRunsNoCallback) {
  Prepare(GetParam().content);
  InitCounting();
  // Waits for an error instead of the callback, which must not come in these cases. The five
  // further frames then give a late callback its chance to show up.
  ASSERT_TRUE(Await([&] { return !Problems().empty(); }));
  engine.RunFrames(5);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(host().inited);
  std::vector<std::string> problems = Problems();
  // Exactly one problem may name the expected asset, and other problems may stand beside it. The
  // whole list is printed on failure.
  EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                          [](const std::string& problem) {
                            return problem.find(GetParam().logged) != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(problems);
  // The load stops before there are any bytes to load, so the message for a bad image must be
  // missing.
  EXPECT_FALSE(log.Contains(kLoadFailed));
}

// The last argument takes the test names from the cases, so they read NoBundleFile and so on
// instead of plain indexes.
INSTANTIATE_TEST_SUITE_P(
    Steps, ILManagerMissingTest,
    ::testing::Values(MissingCase{"NoBundleFile", Content::NoBundle, "hotscriptdll"},
                      MissingCase{"NotAnArchive", Content::NotAnArchive, "hotscriptdll"},
                      MissingCase{"NoAssemblyAsset", Content::NoAssemblyAsset,
                                  "HotScript.dll.bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ILManagerTest, AStep3RedirectionWinsOverTheBindingTableForTheSameMethod) {
  std::vector<std::string> redirected;
  auto& helper = Vexa::Helper::RegisterCLRMethodRedirectionHelper::Instance();
  // The entry goes in before LoadScripts, because the redirections are registered on the domain
  // during the load. It has the same signature as an entry of the binding table, which makes the
  // two compete.
  helper.redirections.emplace(
      helper.redirections.begin(), "Engine.Debug::Log(object)",
      [&](script::CallFrame& frame) { redirected.push_back(frame.GetText(0)); });

  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  ASSERT_TRUE(Call(kProgram, "RunGame").Ok());
  EXPECT_EQ(redirected, std::vector<std::string>{"HotScript.Program.RunGame fixture 1"});
  // The text reached the redirection and not the log, so the bound Log did not run as well.
  EXPECT_FALSE(log.Contains("RunGame fixture 1"));
}

TEST_F(ILManagerTest, InstanceMakesOneHostKeptAcrossScenesAndIgnoresLaterOnes) {
  engine::Ref<ILManager> first = ILManager::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject()->name(), "ILManager");
  EXPECT_EQ(ILManager::Instance(), first);

  // A second host made directly as a component must not replace the one that Instance already
  // returned.
  auto later = engine::SceneObject::Create("later")->AddComponent<ILManager>();
  EXPECT_EQ(ILManager::Instance(), first);
  EXPECT_TRUE(later->IsAlive()) << "a later host is neither the instance nor destroyed";

  // The registered scene builds nothing, so a host that is still there after the change must have
  // been kept from before.
  engine::SceneManager::Register("Next", [] {});
  engine::SceneManager::LoadScene("Next");
  engine.RunFrame();
  ASSERT_TRUE(first);
  EXPECT_EQ(ILManager::Instance(), first);

  // The host is destroyed within this call, without waiting for the end of a frame, so the next
  // Instance finds none and creates a new one.
  engine::DestroyImmediate(first->gameObject());
  engine::Ref<ILManager> replacement = ILManager::Instance();
  ASSERT_TRUE(replacement);
  EXPECT_NE(replacement, first);
}

}  // namespace
