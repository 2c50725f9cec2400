// ScriptRef and the other handles after their domain is disposed: inert, never a crash, and never
// a danger to the handles of a live domain.
#include <gtest/gtest.h>

#include <thread>

#include "platform/script/DelegateRegistry.h"
#include "platform/script/ScriptCallback.h"
#include "platform/script/ScriptField.h"
#include "platform/script/ScriptMethod.h"
#include "tests/script/FixtureNatives.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::InvokeStatus;
using script::ScriptRef;
using script_test::LoadedDomain;

TEST(ScriptRefTest, EverythingHeldFromADisposedDomainIsInert) {
  auto domain = LoadedDomain();
  const auto type = domain->GetType("HotScript.Player");
  const auto method = type.Method("AddScore", 2);
  const auto field = type.Field("score");
  ScriptRef player = type.New();
  ScriptRef copy = player;
  // The shape taking one int is registered before the script hands over its callback, which Kept
  // then returns.
  domain->Delegates().RegisterMethodShape({"System.Int32"});
  domain->Invoke("ScriptTests.Calls", "HandInt");
  const script::ScriptCallback callback = fixture::Kept();
  // Every handle is usable at this point, so the failures below can come only from the disposal.
  ASSERT_TRUE(player && copy && callback && type && method && field);

  domain->Dispose();

  EXPECT_FALSE(player.IsLive());
  EXPECT_FALSE(player.IsEmpty()) << "inert, not empty";
  EXPECT_EQ(player.Get(), nullptr);
  EXPECT_FALSE(player.Clone());
  EXPECT_FALSE(player.Type());
  // Both still stand for one object, but a dead handle compares unequal even to its own copy.
  EXPECT_FALSE(player.SameObject(copy));
  EXPECT_FALSE(type);
  EXPECT_EQ(type.FullName(), "");
  EXPECT_FALSE(type.New());
  EXPECT_TRUE(type.Fields().empty());
  EXPECT_FALSE(method);
  // The two arguments fit the two-parameter overload looked up above, so the status reflects the
  // dead domain and not a mismatch.
  EXPECT_EQ(method.Invoke(player, {int32_t{1}, int32_t{2}}).status, InvokeStatus::Unavailable);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(field.Get(player)));
  EXPECT_FALSE(field.Set(player, int32_t{1}));
  EXPECT_EQ(callback.Invoke({int32_t{1}}).status, InvokeStatus::Unavailable);
  // Copying a dead handle is allowed and gives another dead one.
  ScriptRef copyOfDead = player;
  EXPECT_FALSE(copyOfDead);
  player.Reset();
  EXPECT_TRUE(player.IsEmpty());
  // The kept callback lives outside the domain, so it is dropped here and does not carry over into
  // later tests.
  fixture::ClearKept();
}

TEST(ScriptRefTest, ReleasingStaleHandlesLeavesLiveOnesAlone) {
  // Mono reuses handle numbers after an unload; freeing a stale one would kill a live handle.
  auto old = LoadedDomain();
  std::vector<ScriptRef> stale;
  for (int i = 0; i < 200; ++i)
    stale.push_back(old->GetType("HotScript.Player").New());
  old->Dispose();
  auto current = LoadedDomain();
  std::vector<ScriptRef> live;
  for (int i = 0; i < 200; ++i)
    live.push_back(current->GetType("HotScript.Player").New());
  // The stale handles must go while the live ones exist; cleared before the second batch was made,
  // they could not collide with it.
  stale.clear();
  for (const ScriptRef& ref : live) {
    ASSERT_TRUE(ref);
    ASSERT_NE(ref.Get(), nullptr);
  }
  current->Dispose();
}

TEST(ScriptRefTest, CopiesAreIndependentHandlesToTheSameObject) {
  auto domain = LoadedDomain();
  ScriptRef original = domain->GetType("HotScript.Player").New();
  ScriptRef copy = original;
  EXPECT_TRUE(copy.SameObject(original));
  // The copy owns a handle of its own, so resetting the original does not release the object.
  original.Reset();
  EXPECT_TRUE(copy);
  // Moving hands the handle over and leaves the source empty, so one owner remains to release it.
  ScriptRef moved = std::move(copy);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_TRUE(moved);
  // A handle may be dropped on another thread.
  std::thread([held = std::move(moved)]() mutable { held.Reset(); }).join();
  domain->Dispose();
}

TEST(ScriptRefTest, ObjectsSurviveGarbageCollectionWhileHeld) {
  auto domain = LoadedDomain();
  ScriptRef player = domain->GetType("HotScript.Player").New();
  domain->GetType("HotScript.Player").Field("score").Set(player, int32_t{1234});
  // Plenty of garbage so that collections run and objects move.
  for (int i = 0; i < 2000; ++i)
    domain->Invoke("HotScript.Program", "Work", {int32_t{i}});
  // Adding 0 returns the score unchanged, so 1234 shows that the handle still reaches the object
  // whose field was set before the collections.
  EXPECT_EQ(std::get<int32_t>(domain->Invoke(player, "AddScore", {int32_t{0}, int32_t{0}}).value),
            1234);
  domain->Dispose();
}

}  // namespace
