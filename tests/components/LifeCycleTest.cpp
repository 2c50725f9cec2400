// The life-cycle scheduler through the real runtime: the frame timeline of a script component,
// inactive objects, destruction, removal, tasks, a second manager and a reload.
#include <gtest/gtest.h>

#include "framework/LifeCycleMgr.h"
#include "platform/engine/EngineObject.h"
#include "tests/components/ComponentsFixture.h"

namespace componentstest {
namespace {

using engine::SceneObject;

// Drives script components through the scheduler one frame at a time and compares the order of
// their calls with an expected text. Add attaches a script type to an object and wakes it at once,
// Frame runs one frame and returns what was traced, and Trace returns what has gathered since the
// last read. Both empty the trace, so a bare Trace() or Frame() discards setup calls before a
// check. A new component needs two frames before its first Fixed and Update.
class LifeCycleTest : public ComponentsFixture {};

// Start runs after the Update calls and before the Late calls of a frame. A component therefore
// gets a Late call in the frame of its Start, but its first Fixed and Update only in the next one.
TEST_F(LifeCycleTest, StartRunsOneLatePassAfterTheWakeUpAndPerFrameCallsAfterStart) {
  Add(SceneObject::Create("hero"), "HotScript.Lifecycle");
  EXPECT_EQ(Trace(), "Awake a");                  // wired and woken before frame N
  EXPECT_EQ(Frame(), "");                         // N: pending wake-up, marker taken late
  EXPECT_EQ(Frame(), "Start a|Late a");           // N+1: Start, then the first late call
  EXPECT_EQ(Frame(), "Fixed a|Update a|Late a");  // N+2: the first fixed-step and update
  EXPECT_EQ(Frame(), "Fixed a|Update a|Late a");
  EXPECT_TRUE(Problems().empty());
}

TEST_F(LifeCycleTest, ComponentsStartInRegistrationOrderAndAnotherWakeUpDelaysNoStart) {
  auto object = SceneObject::Create("pair");
  Add(object, "HotScript.Lifecycle", "a");
  Add(object, "HotScript.Lifecycle", "b");
  EXPECT_EQ(Trace(), "Awake a|Awake b");
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "Start a|Start b|Late a|Late b");

  // c and d join while a and b already run. Their first frame only passes the pending wake-up, so
  // the next check shows a and b alone.
  Add(SceneObject::Create("late"), "HotScript.Lifecycle", "c");
  Add(SceneObject::Create("later"), "HotScript.Lifecycle", "d");
  Trace();
  EXPECT_EQ(Frame(), "Fixed a|Fixed b|Update a|Update b|Late a|Late b");
  Add(SceneObject::Create("last"), "HotScript.Lifecycle", "e");
  Trace();
  // c and d start while e's marker is taken in the same pass; e starts one pass later.
  EXPECT_EQ(Frame(),
            "Fixed a|Fixed b|Update a|Update b|Start c|Start d|Late a|Late b|Late c|Late d");
  EXPECT_EQ(Frame(),
            "Fixed a|Fixed b|Fixed c|Fixed d|Update a|Update b|Update c|Update d|Start e|"
            "Late a|Late b|Late c|Late d|Late e");
}

// HotScript.StartOnly traces its Start and nothing in later frames, while "d" goes on through all
// three per-frame lists next to it.
TEST_F(LifeCycleTest, ComponentWithoutPerFrameMethodsKeepsItemsThatDoNothing) {
  Add(SceneObject::Create("start only"), "HotScript.StartOnly");
  Add(SceneObject::Create("inherits"), "HotScript.Derived", "d");
  EXPECT_EQ(Trace(), "Awake d");
  Frame();
  EXPECT_EQ(Frame(), "Start only|Start d|Late d");
  EXPECT_EQ(Frame(), "Fixed d|Update d|Late d");
}

TEST_F(LifeCycleTest, InactiveObjectSkipsItsItemsUntilActiveAgain) {
  auto object = SceneObject::Create("toggled");
  Add(object, "HotScript.Lifecycle");
  Frame();
  Frame();
  Trace();
  object->SetActive(false);
  EXPECT_EQ(Trace(), "OnDisable a");
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "");
  object->SetActive(true);
  EXPECT_EQ(Trace(), "OnEnable a");
  // Start is not repeated and no waiting frame is needed: the items stayed in their lists and were
  // only skipped.
  EXPECT_EQ(Frame(), "Fixed a|Update a|Late a");
}

TEST_F(LifeCycleTest, ParentDeactivationIsSeenInTheSamePass) {
  auto parent = SceneObject::Create("parent");
  auto child = SceneObject::Create("child");
  child->transform()->SetParent(parent->transform());
  Add(child, "HotScript.Lifecycle", "c");
  Frame();
  Frame();
  EXPECT_EQ(Frame(), "Fixed c|Update c|Late c");
  // Only the parent's flag changes. The child is skipped because it is no longer active in the
  // hierarchy, and moving it out from under the parent enables it at once without a SetActive of
  // its own.
  parent->SetActive(false);
  EXPECT_EQ(Frame(), "OnDisable c");
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(Trace(), "OnEnable c");
  EXPECT_EQ(Frame(), "Fixed c|Update c|Late c");
}

TEST_F(LifeCycleTest, DestroyedComponentLosesItsItemsAndGetsNoFurtherCalls) {
  auto object = SceneObject::Create("doomed");
  auto adaptor = Add(object, "HotScript.Lifecycle");
  Frame();
  Frame();
  Trace();
  // Destroy takes effect at the end of the frame, so the component still gets a full round of
  // calls before OnDisable and OnDestroy. The reference then tests false although this test still
  // holds it.
  engine::Destroy(engine::Ref<engine::EngineObject>(adaptor));
  EXPECT_EQ(Frame(), "Fixed a|Update a|Late a|OnDisable a|OnDestroy a");
  EXPECT_EQ(Frame(), "");
  EXPECT_FALSE(adaptor);
}

TEST_F(LifeCycleTest, ComponentDestroyedBeforeItsStartGetsNoStart) {
  auto adaptor = Add(SceneObject::Create("short lived"), "HotScript.Lifecycle");
  Add(SceneObject::Create("survivor"), "HotScript.Lifecycle", "s");
  Trace();
  // One frame only: the wake-up has been passed but Start is still due. DestroyImmediate must come
  // before the second frame, which would run it.
  Frame();
  engine::DestroyImmediate(engine::Ref<engine::EngineObject>(adaptor));
  EXPECT_EQ(Trace(), "OnDisable a|OnDestroy a");
  EXPECT_EQ(Frame(), "Start s|Late s");
  EXPECT_EQ(Frame(), "Fixed s|Update s|Late s");
}

TEST_F(LifeCycleTest, RemovalDuringAPassSkipsNothingElse) {
  auto remover = Add(SceneObject::Create("remover"), "HotScript.Remover");
  auto victim = Add(SceneObject::Create("victim"), "HotScript.Lifecycle", "v");
  Add(SceneObject::Create("bystander"), "HotScript.Lifecycle", "b");
  // The target has to be set before the remover's first Update, which comes in the third frame
  // from here.
  domain->Invoke("HotScript.Remover", "Target", {victim->ILInstance()});
  Frame();
  Trace();
  Frame();
  // v stands between the remover and b in the update list. It loses its Update in the very pass
  // that removes it, and b must still run although its neighbour has gone. The Fixed and Late
  // items of v stay, as the removal touches the update list alone.
  EXPECT_EQ(Frame(), "Fixed v|Fixed b|Update remover|Update b|Late v|Late b");
  EXPECT_EQ(Frame(), "Fixed v|Fixed b|Update remover|Update b|Late v|Late b");
}

TEST_F(LifeCycleTest, ItemsAddedDuringAPassWaitForTheNextPass) {
  Add(SceneObject::Create("spawner"), "HotScript.Spawner");
  Add(SceneObject::Create("after"), "HotScript.Lifecycle", "b");
  Frame();
  Frame();
  // The spawner's Update has run, yet nothing it added shows up until the next frame, where the
  // new items come after b at the end of the update list.
  EXPECT_EQ(Frame(), "Fixed b|Update spawner|Update b|Late b");
  EXPECT_EQ(Frame(), "Fixed b|Update spawner|Update b|Task spawned|Extra|Late b");
}

TEST_F(LifeCycleTest, RemovingAnInstanceRemovesAllItsItemsOfThatListOnly) {
  auto adaptor = Add(SceneObject::Create("twice"), "HotScript.Lifecycle");
  Frame();
  Frame();
  Trace();
  // Gives the same instance a second item in the update list, so one removal has two items to
  // find.
  domain->Invoke("HotScript.Tasks", "AddObsolete", {adaptor->ILInstance()});
  EXPECT_EQ(Frame(), "Fixed a|Update a|Obsolete|Late a");
  domain->Invoke("HotScript.Remover", "Target", {adaptor->ILInstance()});
  Add(SceneObject::Create("remover"), "HotScript.Remover");
  Frame();
  Frame();
  // The remover was added last, so both items of the instance have already run when it removes
  // them. The effect shows one frame later, with Fixed and Late untouched.
  EXPECT_EQ(Frame(), "Fixed a|Update a|Obsolete|Update remover|Late a");
  EXPECT_EQ(Frame(), "Fixed a|Update remover|Late a");
}

TEST_F(LifeCycleTest, TasksRunEveryUpdatePassSubjectToTheirConditionAndStayForGood) {
  std::string plain = CallText("HotScript.Tasks", "Add", {script::TextValue("t")});
  std::string conditional = CallText("HotScript.Tasks", "AddConditional", {script::TextValue("c")});
  EXPECT_NE(plain, conditional);
  EXPECT_EQ(Frame(), "Task t");
  domain->Invoke("HotScript.Tasks", "Allow", {true});
  EXPECT_EQ(Frame(), "Task t|Task c");
  domain->Invoke("HotScript.Tasks", "Allow", {false});
  // The id returned by Add is passed back here, and "Task t" still runs in the next frame; only
  // the condition silences c.
  domain->Invoke("HotScript.Tasks", "RemoveTask", {script::TextValue(plain)});
  EXPECT_EQ(Frame(), "Task t");
}

TEST_F(LifeCycleTest, ThrowingConditionSkipsThatItemLoggedOnceAndTheListGoesOn) {
  domain->Invoke("HotScript.Tasks", "AddThrowingCondition");
  CallText("HotScript.Tasks", "Add", {script::TextValue("after")});
  EXPECT_EQ(Frame(), "Task after");
  EXPECT_EQ(Frame(), "Task after");
  // The condition is evaluated again in each of the two frames and throws both times, but only the
  // first failure reaches the log.
  EXPECT_EQ(std::get<int32_t>(domain->Invoke("HotScript.Tasks", "ConditionFailures").value), 2);
  EXPECT_EQ(log.Count("the run condition of an item of System.Guid failed"), 1u);
}

TEST_F(LifeCycleTest, ThrowingCallIsLoggedAndTheRestOfThePassRuns) {
  Add(SceneObject::Create("thrower"), "HotScript.ThrowingUpdate");
  Add(SceneObject::Create("fine"), "HotScript.Lifecycle");
  Frame();
  Frame();
  Trace();
  EXPECT_EQ(Frame(), "Fixed a|Update throws|Update a|Late a");
  EXPECT_EQ(Frame(), "Fixed a|Update throws|Update a|Late a");
  // Unlike a failing condition, a failing call is logged each time: two frames give two entries.
  EXPECT_EQ(log.Count("update failed"), 2u);
}

TEST_F(LifeCycleTest, SecondManagerDestroysItselfAndPassesRunOnce) {
  auto first = Vexa::Core::LifeCycleMgr::Instance();
  Add(SceneObject::Create("hero"), "HotScript.Lifecycle");
  auto second = SceneObject::Create("LifeCycleMgr")->AddComponent<Vexa::Core::LifeCycleMgr>();
  // The new component is gone by the time AddComponent returns. Had it stayed, each pass could run
  // twice and the frames below would show doubled calls.
  EXPECT_FALSE(second);
  EXPECT_TRUE(Vexa::Core::LifeCycleMgr::Instance() == first);
  Frame();
  EXPECT_EQ(Frame(), "Start a|Late a");
  EXPECT_EQ(Frame(), "Fixed a|Update a|Late a");
}

TEST_F(LifeCycleTest, ReloadWhileItemsAreScheduledLeavesTheOldDomainInert) {
  auto old = Add(SceneObject::Create("old"), "HotScript.Lifecycle", "old");
  Frame();
  Frame();
  Trace();
  // The old component's object is still alive and its items are still scheduled when its domain
  // goes. The frames and the pause message that follow must pass without reaching a script.
  domain->Dispose();
  engine.RunFrames(3);
  old->Receive(engine::message::kOnApplicationPause, true);
  EXPECT_FALSE(old->ILInstance());

  domain = NewDomain();
  Add(SceneObject::Create("new"), "HotScript.Lifecycle", "new");
  EXPECT_EQ(Trace(), "Awake new");
  Frame();
  EXPECT_EQ(Frame(), "Start new|Late new");
  // Destroying the old adaptor after the reload traces no OnDisable or OnDestroy, since its script
  // instance went with the old domain.
  engine::Destroy(engine::Ref<engine::EngineObject>(old));
  EXPECT_EQ(Frame(), "Fixed new|Update new|Late new");
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
}  // namespace componentstest
