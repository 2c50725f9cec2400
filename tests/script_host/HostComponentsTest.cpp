// The host's steps 2 and 10 (adaptor registration, the life-cycle scheduler's start) and the
// platform notices of AppActivityManager, through the real runtime.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "framework/ComponentAdapter.h"
#include "framework/LifeCycleMgr.h"
#include "platform/engine/SceneObject.h"
#include "platform/script/AdaptorRegistry.h"
#include "platform/script/ScriptDomain.h"
#include "platform/script/StandardAdaptors.h"
#include "script_host/AppActivityManager.h"
#include "script_host/SampleAdaptors.h"
#include "script_host/bindings/LoadInterpreter.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "tests/script_host/HostFixture.h"

namespace {

using hosttest::FixtureBytes;

// The script class whose static methods the notice test calls by name through CallText.
constexpr const char* kProgram = "HotScript.Program";

// The carrier object and its component are made with the fixture, before a test loads scripts, so
// a test can send notices while no host has been set up. The base fixture is constructed first, so
// the engine is already there when these members are created.
class HostComponentsTest : public hosttest::HostFixture {
 protected:
  engine::Ref<engine::SceneObject> notices = engine::SceneObject::Create("AppActivity");
  engine::Ref<AppActivityManager> activity = notices->AddComponent<AppActivityManager>();
};

// The tests compare this list as a whole, so an added, missing or swapped adaptor fails them. The
// set-up of the host and the sample set-up on a bare domain are both held to this same order.
const std::vector<std::string> kAdaptorsInOrder = {
    "ScriptEnumerator",
    "ScriptException",
    "ScriptStateMachine",
    "ComponentAdapter.Adaptor",
    "ExampleAPIAdapter.Adaptor",
    "GenericExampleAdapter.Adaptor",
    "GenericExampleAdapter.SelfAdaptor",
    "Qorvane.Core.DO_NOT_USE.ClassBindNonComponentAdapter.Adaptor",
};

TEST_F(HostComponentsTest, EverySetUpRegistersTheAdaptorsInOrderAndBindsTheScheduler) {
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  // Only the address is kept. It is compared after the reload to show that the second set-up went
  // through the same helper object.
  auto* helper = &Vexa::Helper::RegisterCrossBindingAdaptorHelper::Instance();
  EXPECT_EQ(host().mAppDomain->Adaptors().AdaptorTypes(), kAdaptorsInOrder);
  auto manager = Vexa::Core::LifeCycleMgr::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->gameObject()->name(), "LifeCycleMgr");
  EXPECT_TRUE(manager->gameObject()->survivesSceneLoad());

  // ResetHost clears `inited`, which is what lets the next LoadScripts go through a full load and
  // set-up.
  ResetHost();
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  // The same helper registers again, on the new domain; the one manager is bound to it.
  EXPECT_EQ(&Vexa::Helper::RegisterCrossBindingAdaptorHelper::Instance(), helper);
  EXPECT_EQ(host().mAppDomain->Adaptors().AdaptorTypes(), kAdaptorsInOrder);
  EXPECT_TRUE(Vexa::Core::LifeCycleMgr::Instance() == manager);
}

TEST_F(HostComponentsTest, EachAdaptorServesItsKindOfScriptClass) {
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  script::ScriptDomain& domain = *host().mAppDomain;
  // This type is read from the object that Counting returns instead of being looked up by name.
  // std::get throws if the call gave back anything but a script object, which ends the test.
  auto iterator = domain.Invoke("HotScript.Routines", "Counting").value;
  // Each row names a script class and the adaptor that must be chosen for it. Two rows are easy to
  // misread: OverNumber is served by ComponentAdapter.Adaptor and not by a generic one, and Plain
  // must have no adaptor, which the loop below writes as "none".
  const struct {
    script::ScriptType type;
    const char* adaptor;
  } cases[] = {
      {std::get<script::ScriptRef>(iterator).Type(), "ScriptEnumerator"},
      {domain.GetType("HotScript.Countdown"), "ScriptEnumerator"},
      {domain.GetType("HotScript.OnlyDisposable"), "ScriptEnumerator"},
      {domain.GetType("HotScript.QuestFailed"), "ScriptException"},
      {domain.GetType("HotScript.Stepper"), "ScriptStateMachine"},
      {domain.GetType("HotScript.Lifecycle"), "ComponentAdapter.Adaptor"},
      {domain.GetType("HotScript.Quest"), "ExampleAPIAdapter.Adaptor"},
      {domain.GetType("HotScript.OverPlain"), "GenericExampleAdapter.Adaptor"},
      {domain.GetType("HotScript.OverItself"), "GenericExampleAdapter.SelfAdaptor"},
      {domain.GetType("HotScript.OverNumber"), "ComponentAdapter.Adaptor"},
      {domain.GetType("HotScript.Unbound"),
       "Qorvane.Core.DO_NOT_USE.ClassBindNonComponentAdapter.Adaptor"},
      {domain.GetType("HotScript.Plain"), "none"},
  };
  for (const auto& c : cases) {
    // A row whose type is empty ends the test here, so a class that could not be found never
    // passes as a class without an adaptor.
    ASSERT_TRUE(c.type);
    // For returns a pointer that is null when no adaptor serves the type, so it is tested before
    // adaptorType is read.
    const script::CrossBindingAdaptor* found = domain.Adaptors().For(c.type);
    EXPECT_EQ(found ? found->adaptorType : "none", c.adaptor) << c.type.FullName();
  }
}

TEST_F(HostComponentsTest, TheInterpretersStandInsDriveTheScriptObjects) {
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  script::ScriptDomain& domain = *host().mAppDomain;
  // Take empties the trace as it returns it, so every expectation below covers only what the
  // scripts recorded since the previous reading.
  auto trace = [&] { return CallText("HotScript.Trace", "Take"); };
  auto made = [&](const script::ScriptValue& instance) {
    return domain.Adaptors().CreateFor(std::get<script::ScriptRef>(instance));
  };

  // The cast is not checked at run time, so the type named here must agree with the adaptor that
  // serves the class, as the table in the previous test sets out.
  auto routine = std::static_pointer_cast<script::ScriptEnumerator>(
      made(domain.Invoke("HotScript.Routines", "Counting").value));
  ASSERT_TRUE(routine);
  std::u16string seen;
  // Each Current value goes back into the scripts, where Show turns it into text. The routine
  // yields twice, so `seen` grows from empty to "1" and then to "12", and the third MoveNext ends
  // the loop.
  while (routine->MoveNext()) {
    script::InvokeResult shown = domain.Invoke("HotScript.Routines", "Show", {routine->Current()});
    seen += std::get<std::u16string>(shown.value);
  }
  EXPECT_EQ(seen, u"12");
  routine->Dispose();
  EXPECT_EQ(trace(), u"routine disposed");

  auto countdown = std::static_pointer_cast<script::ScriptEnumerator>(
      made(domain.GetType("HotScript.Countdown").New()));
  // The countdown has two steps, so the third MoveNext is false. Reset rewinds it and the next
  // MoveNext succeeds again, a result the check after the reload depends on.
  EXPECT_TRUE(countdown->MoveNext());
  EXPECT_TRUE(countdown->MoveNext());
  EXPECT_FALSE(countdown->MoveNext());
  countdown->Reset();
  EXPECT_TRUE(countdown->MoveNext());
  countdown->Dispose();  // not disposable: nothing

  auto disposable = std::static_pointer_cast<script::ScriptEnumerator>(
      made(domain.GetType("HotScript.OnlyDisposable").New()));
  // This class can be disposed but not stepped, so MoveNext reports the end at once while Dispose
  // still reaches the script.
  EXPECT_FALSE(disposable->MoveNext());
  disposable->Dispose();
  EXPECT_EQ(trace(), u"disposed");

  auto failure = std::static_pointer_cast<script::ScriptException>(
      made(domain.Invoke("HotScript.Routines", "Thrown").value));
  EXPECT_EQ(failure->Message(), "the dragon won");
  EXPECT_NE(failure->StackTrace().find("Thrown"), std::string::npos) << failure->StackTrace();

  script::ScriptRef stepper = domain.GetType("HotScript.Stepper").New();
  auto machine = std::static_pointer_cast<script::ScriptStateMachine>(made(stepper));
  machine->MoveNext();
  machine->MoveNext();
  machine->SetStateMachine(stepper);
  EXPECT_EQ(trace(), u"step 1|step 2|machine True");
  EXPECT_TRUE(Problems().empty()) << Problems().front();

  // After a reload the stand-ins of the old domain are inert.
  ResetHost();
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  // In the live domain Reset followed by MoveNext gave true, so false here comes from the domain
  // being gone and not from a countdown that had run out.
  countdown->Reset();
  EXPECT_FALSE(countdown->MoveNext());
  EXPECT_EQ(failure->Message(), "");
  machine->MoveNext();
  // The trace is read in the new domain, where it must be empty: the old machine's step did not
  // reach the reloaded scripts.
  EXPECT_EQ(trace(), u"");
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(HostComponentsTest, SampleAdaptorsCarryTheirScriptsLikeComponents) {
  ASSERT_TRUE(LoadScripts(hosttest::AssemblyBytes(HOST_TEST_COMPONENTS_DLL)));
  auto trace = [&] { return CallText("HotScript.Trace", "Take"); };
  // Puts a script object into an adaptor by hand. The instance and its domain are both set before
  // Awake is called, so that Awake has a script to forward to. The parameter is `auto` because the
  // adaptor types differ.
  auto carry = [&](auto adaptor, const char* type) {
    adaptor->SetILInstance(host().mAppDomain->GetType(type).New());
    adaptor->SetAppDomain(host().mAppDomain);
    adaptor->Awake();
    return adaptor;
  };
  auto quest =
      carry(engine::SceneObject::Create("quest")->AddComponent<ExampleAPIAdapter::Adaptor>(),
            "HotScript.Quest");
  auto plain =
      carry(engine::SceneObject::Create("plain")->AddComponent<ExampleAPIAdapter::Adaptor>(),
            "HotScript.PlainQuest");
  carry(engine::SceneObject::Create("over")->AddComponent<GenericExampleAdapter::Adaptor>(),
        "HotScript.OverPlain");
  carry(engine::SceneObject::Create("self")->AddComponent<GenericExampleAdapter::Adaptor>(
            GenericExampleAdapter::kOverItsAdaptor),
        "HotScript.OverItself");
  // All four adaptors have been woken, but only the Quest script leaves a mark for Awake.
  EXPECT_EQ(trace(), u"Awake quest");
  // Start does not come in the first frame after Awake, so two frames are run before the marks are
  // read. They appear in the order in which the objects were created.
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(trace(), u"Start quest|Start over plain|Start over itself");

  quest->ExampleMethod();
  EXPECT_EQ(trace(), u"ExampleMethod quest");
  plain->ExampleMethod();  // no override: the sample's own
  // A count of one also shows that quest's override did not run the sample's own method, which
  // would have logged a second line.
  EXPECT_EQ(log.Count("ExampleAPI::ExampleMethod"), 1u);
  EXPECT_TRUE(Problems().empty()) << Problems().front();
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
  // The first frame brings nothing. The second brings Start and LateUpdate without an Update, and
  // Update joins in from the third frame.
  engine.RunFrame();
  EXPECT_EQ(trace(), u"");
  engine.RunFrame();
  EXPECT_EQ(trace(), u"Start a|Late a");
  engine.RunFrame();
  // Searching for the pair checks that Update comes directly before LateUpdate and leaves room for
  // other marks in the same trace.
  EXPECT_NE(trace().find(u"Update a|Late a"), std::u16string::npos);
}

TEST_F(HostComponentsTest, NoticesReachTheScriptsOnlyOnceTheyAreRequested) {
  notices->SendMessage("ToBackgroundByAndroid");  // before Init: nothing, and no host is loaded
  ASSERT_TRUE(LoadScripts(FixtureBytes()));
  notices->SendMessage("ToDeskByAndroid");
  activity->ToBackgroundByIOS();
  notices->SendMessage("ToDeskByIOS");
  // The text starts with ToDeskByAndroid, so the notice sent before the load was dropped and not
  // kept for later. Both routes count, the message sent by name and the direct call on the
  // component.
  EXPECT_EQ(CallText(kProgram, "Notices"), u"ToDeskByAndroid;ToBackgroundByIOS;ToDeskByIOS;");
}

TEST_F(HostComponentsTest, NoticeAfterACorruptImageDoesNothing) {
  ASSERT_TRUE(LoadScripts("not an assembly"));
  // The corrupt image logs a problem of its own, so the count is taken after the load and only
  // growth caused by the notice would fail the test.
  const size_t loadProblems = Problems().size();
  notices->SendMessage("ToBackgroundByAndroid");
  EXPECT_TRUE(host().inited);
  EXPECT_EQ(Problems().size(), loadProblems);
}

// This runs without an ILManager. The domain is therefore disposed by the test itself, because the
// fixture's destructor only disposes the domain held by a live host.
TEST_F(HostComponentsTest, SampleSetUpRegistersTheHelpersOnADomain) {
  auto domain = script::ScriptDomain::Create();
  LoadInterpreter::InitializeInterpreter(*domain);
  EXPECT_EQ(domain->Adaptors().AdaptorTypes(), kAdaptorsInOrder);
  domain->Dispose();
}

}  // namespace
