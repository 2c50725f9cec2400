// Domains: load/unload cycles, unique image names, corrupt images, the gate and dispose rules.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/script/BindingTable.h"
#include "platform/script/CallFrame.h"
#include "platform/script/DomainScope.h"
#include "platform/script/RedirectionTable.h"
#include "platform/script/Runtime.h"
#include "platform/script/ScriptDomain.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::InvokeStatus;
using script::ScriptDomain;
using script_test::FixtureImage;
using script_test::LoadedDomain;
using script_test::ReloadedImage;

// Asks the loaded Program for its version text. A result that is not a string gives an empty one,
// so a failed call ends as a failed expectation and not as an exception from std::get.
std::u16string VersionOf(const ScriptDomain& domain) {
  auto result = domain.Invoke("HotScript.Program", "GetVersion");
  EXPECT_EQ(result.status, InvokeStatus::Ok);
  auto* text = std::get_if<std::u16string>(&result.value);
  return text ? *text : u"";
}

TEST(DomainTest, LoadRunDisposeCyclesStartFreshEachTime) {
  engine::LogCapture log;
  // The capture lives outside the loop and gathers one RunGame line per cycle, hence the count of
  // 5 at the end. A static counter that survived a domain would make Runs return 2 in the second
  // cycle.
  for (int cycle = 0; cycle < 5; ++cycle) {
    auto domain = LoadedDomain();
    ASSERT_TRUE(domain);
    EXPECT_EQ(domain->Invoke("HotScript.Program", "RunGame").status, InvokeStatus::Ok);
    auto runs = domain->Invoke("HotScript.Program", "Runs");
    EXPECT_EQ(std::get<int32_t>(runs.value), 1) << "static fields start fresh with every domain";
    domain->Dispose();
    EXPECT_FALSE(domain->IsAlive());
  }
  EXPECT_EQ(log.Count("HotScript.Program.RunGame fixture 1"), 5u);
}

TEST(DomainTest, TwoLiveDomainsWithTheSameImageStayApart) {
  auto first = LoadedDomain();
  auto second = LoadedDomain();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Serial(), second->Serial());
  // Two runs against one make the counters tell the domains apart; shared statics would show 3 in
  // both.
  first->Invoke("HotScript.Program", "RunGame");
  first->Invoke("HotScript.Program", "RunGame");
  second->Invoke("HotScript.Program", "RunGame");
  EXPECT_EQ(std::get<int32_t>(first->Invoke("HotScript.Program", "Runs").value), 2);
  EXPECT_EQ(std::get<int32_t>(second->Invoke("HotScript.Program", "Runs").value), 1);
  first->Dispose();  // unloading one must not disturb the other's image
  EXPECT_EQ(second->Invoke("HotScript.Program", "RunGame").status, InvokeStatus::Ok);
  // The second domain's counter goes on from 1 to 2: disposing the first neither reset nor
  // unloaded it.
  EXPECT_EQ(std::get<int32_t>(second->Invoke("HotScript.Program", "Runs").value), 2);
  second->Dispose();
}

TEST(DomainTest, ANewDomainRunsTheChangedBytesOfANewAssembly) {
  auto first = ScriptDomain::Create();
  ASSERT_TRUE(first->LoadAssembly(FixtureImage()));
  EXPECT_EQ(VersionOf(*first), u"fixture 1");
  first->Dispose();
  auto second = ScriptDomain::Create();
  ASSERT_TRUE(second->LoadAssembly(ReloadedImage()));
  EXPECT_EQ(VersionOf(*second), u"fixture 2");
  second->Dispose();
}

TEST(DomainTest, CorruptImagesAreReportedAndTheDomainStaysUsable) {
  const auto& good = FixtureImage().bytes;
  const std::vector<std::byte> garbage(4096, std::byte{0x5A});
  // The first third of a valid image: its start is intact but later data is cut off. The cases
  // below only borrow these buffers through spans, so the vectors must outlive the loop.
  const std::vector<std::byte> truncated(good.begin(), good.begin() + good.size() / 3);
  std::vector<std::byte> headerOnly(good.begin(), good.begin() + 512);
  struct Case {
    const char* name;
    std::span<const std::byte> bytes;
  };
  const Case cases[] = {
      {"empty", {}}, {"garbage", garbage}, {"truncated", truncated}, {"header only", headerOnly}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    auto domain = ScriptDomain::Create();
    ASSERT_TRUE(domain);
    // The name passed here is the one the log message reports; the bytes decide whether the load
    // succeeds.
    EXPECT_FALSE(domain->LoadAssembly({"HotScript.dll", c.bytes, {}}));
    EXPECT_TRUE(log.Contains("image HotScript.dll cannot be loaded"));
    // NotFound and not Unavailable: the domain is alive and merely has no such type yet.
    EXPECT_EQ(domain->Invoke("HotScript.Program", "GetVersion").status, InvokeStatus::NotFound);
    // A good image loads into the same domain, so the failed attempt left nothing behind that
    // blocks it.
    EXPECT_TRUE(domain->LoadAssembly(FixtureImage()));
    EXPECT_EQ(VersionOf(*domain), u"fixture 1");
    domain->Dispose();
  }
}

TEST(DomainTest, AnImageWhoseAssemblyTheDomainHoldsIsRefused) {
  struct Case {
    const char* name;
    std::span<const std::byte> bytes;
    const char* held;
  };
  const Case cases[] = {
      {"the facade's bytes", script::Runtime::Settings().facade.bytes, "Facade"},
      {"the fixture loaded again", FixtureImage().bytes, "HotScript.Fixture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    auto domain = ScriptDomain::Create();
    ASSERT_TRUE(domain->LoadAssembly(FixtureImage()));
    // As the shell's surface: the facade's own internal calls are not what is refused here.
    EXPECT_FALSE(domain->LoadAssembly({"HotScript.dll", c.bytes, {}, true}));
    EXPECT_TRUE(log.Contains(std::string("image HotScript.dll cannot be loaded: the domain already "
                                         "holds an assembly named ") +
                             c.held));
    EXPECT_FALSE(domain->GetType("Engine.Debug").IsScriptType()) << "no image counts twice";
    EXPECT_EQ(VersionOf(*domain), u"fixture 1");
    domain->Dispose();
  }
}

TEST(DomainTest, DisposeIsRepeatableAndCallsAfterItDoNothing) {
  auto domain = LoadedDomain();
  domain->Dispose();
  domain->Dispose();
  // After disposal a call reports Unavailable, while lookups below return empty results.
  EXPECT_EQ(domain->Invoke("HotScript.Program", "RunGame").status, InvokeStatus::Unavailable);
  EXPECT_FALSE(domain->GetType("HotScript.Program"));
  EXPECT_TRUE(domain->LoadedTypes().empty());
  EXPECT_FALSE(domain->LoadAssembly(FixtureImage()));
}

TEST(DomainTest, DisposeFromInsideOneOfItsCallsIsRefused) {
  engine::LogCapture log;
  auto domain = ScriptDomain::Create();
  ASSERT_TRUE(domain->LoadAssembly(FixtureImage()));
  ASSERT_TRUE(domain->LoadAssembly(script_test::CallsImage()));
  ASSERT_TRUE(
      domain->Redirections().Register("Fixture.Native::Add(int,int)", [](script::CallFrame& frame) {
        frame.Domain()->Dispose();
        // Runs after the refused Dispose, so the frame and its domain must still work for the
        // script call to end with Ok.
        frame.Return(int32_t{0});
      }));
  auto result = domain->Invoke("ScriptTests.Calls", "CallAdd", {int32_t{1}, int32_t{2}});
  EXPECT_EQ(result.status, InvokeStatus::Ok);
  EXPECT_TRUE(log.Contains("cannot be disposed from inside one of its calls"));
  EXPECT_TRUE(domain->IsAlive());
  // The same call succeeds once no call is active: the refusal was not remembered.
  domain->Dispose();
  EXPECT_FALSE(domain->IsAlive());
}

TEST(DomainTest, DisposeWaitsForAThreadInsideTheGate) {
  auto domain = LoadedDomain();
  // Also opens the domain to workers. Without it the worker's scope would be refused, inside would
  // stay false and the wait loop below would not end.
  domain->Invoke("HotScript.Program", "RunGame");  // the main thread's first call
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  std::atomic<bool> leftAfterRelease{false};
  std::thread worker([&] {
    // Holds the gate until the lambda returns. leftAfterRelease is set while the scope still
    // exists, so a Dispose that waits for the gate can only return after the flag is true.
    script::DomainScope scope(*domain);
    ASSERT_TRUE(scope);
    inside = true;
    while (!release)
      std::this_thread::yield();
    leftAfterRelease = true;
  });
  // Dispose must not start before the worker is inside, or there would be nothing to wait for.
  while (!inside)
    std::this_thread::yield();
  // The release needs a third thread, because the main thread is blocked in Dispose until the
  // worker leaves.
  std::thread releaser([&] {
    // Let the dispose start waiting first; it may only finish after the worker left.
    std::this_thread::yield();
    release = true;
  });
  domain->Dispose();
  // Checked before the join, which would otherwise guarantee the flag by itself and prove nothing
  // about Dispose.
  EXPECT_TRUE(leftAfterRelease);
  worker.join();
  releaser.join();
}

TEST(DomainTest, AWorkerBeforeTheMainThreadsFirstCallIsRefused) {
  engine::LogCapture log;
  auto domain = LoadedDomain();
  script::InvokeResult early;
  std::thread([&] { early = domain->Invoke("HotScript.Program", "Work", {int32_t{2}}); }).join();
  EXPECT_EQ(early.status, InvokeStatus::Unavailable);
  EXPECT_TRUE(log.Contains("a worker thread called in before the main thread's first call"));
  domain->Invoke("HotScript.Program", "RunGame");
  script::InvokeResult later;
  // The same call as before from another new thread; only the main thread's RunGame in between
  // changes the outcome.
  std::thread([&] { later = domain->Invoke("HotScript.Program", "Work", {int32_t{2}}); }).join();
  EXPECT_EQ(later.status, InvokeStatus::Ok);
  EXPECT_EQ(std::get<int32_t>(later.value), 4);
  domain->Dispose();
}

TEST(DomainTest, DomainsAreMadeAndDisposedOnTheMainThreadOnly) {
  engine::LogCapture log;
  auto domain = LoadedDomain();
  // Declared outside the thread so that the result of Create can be checked after the join.
  std::shared_ptr<ScriptDomain> made;
  std::thread([&] {
    made = ScriptDomain::Create();
    domain->Dispose();
  }).join();
  EXPECT_FALSE(made);
  EXPECT_TRUE(domain->IsAlive());
  // One refusal for Create and one for Dispose; the domain stays alive and is disposed properly
  // below.
  EXPECT_EQ(log.Count("is only allowed on the main thread"), 2u);
  domain->Dispose();
}

TEST(DomainTest, LoadedTypesListTheFacadeAndScriptTypes) {
  auto domain = LoadedDomain();
  std::vector<std::string> names;
  for (const auto& type : domain->LoadedTypes())
    names.push_back(type.FullName());
  auto has = [&](const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(has("Engine.Debug"));
  EXPECT_TRUE(has("Zumrin.ArabicFixer"));
  EXPECT_TRUE(has("HotScript.Program"));
  EXPECT_TRUE(has("HotScript.Player"));
  EXPECT_TRUE(has("ScriptTests.Calls"));
  // <Module> is the pseudo-type that .NET metadata keeps for global members, so it is left out of
  // the list.
  EXPECT_FALSE(has("<Module>"));
  domain->Dispose();
}

// Run by the ctest entry script_domain_budget, alone, with --domain-budget=3.
TEST(DomainBudgetTest, DISABLED_ALoadPastTheBudgetIsRefusedWithAClearError) {
  engine::LogCapture log;
  ASSERT_EQ(script::Runtime::DomainBudget(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto domain = ScriptDomain::Create();
    ASSERT_TRUE(domain) << "domain " << i;
    ASSERT_TRUE(domain->LoadAssembly(FixtureImage()));
    EXPECT_EQ(VersionOf(*domain), u"fixture 1");
    domain->Dispose();
  }
  EXPECT_FALSE(ScriptDomain::Create());
  EXPECT_TRUE(
      log.Contains("script domain: the budget of 3 script domains per run is used up "
                   "(interpreter mode never returns what a domain used); restart the app "
                   "to load the scripts again"));
}

}  // namespace
