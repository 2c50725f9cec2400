/*
 * Builds small object trees and checks how they are destroyed, found, reparented, reordered and
 * sent messages by name. Destroy only marks its target, so the tests run a frame before they
 * expect references to compare equal to null. Recorder writes callbacks to a journal whose order
 * is compared, and requests the engine turns down are looked for in the log. Both unnamed
 * namespaces are one within this file, so the lookup test at the end can use the same Marker.
 */
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "tests/engine/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::Ref;
using engine::SceneObject;
using enginetest::Recorder;

class ObjectTest : public testsupport::EngineFixture {};

// Has no behaviour of its own; it gives the lookups by type something to find that the engine does
// not add itself.
struct Marker : Behaviour {};

TEST_F(ObjectTest, DestroyTakesEffectAtEndOfFrameAndThenComparesEqualToNone) {
  std::vector<std::string> journal;
  auto parent = SceneObject::Create("parent");
  auto child = SceneObject::Create("child");
  child->transform()->SetParent(parent->transform());
  auto recorder = child->AddComponent<Recorder>(&journal, "child");
  // Lets the recorder go through its first frame, so that its start-up entries are in the journal
  // before the clear below.
  engine.RunFrame();

  engine::Destroy(parent);
  // Until the frame ends the object is still there: the reference is not null and only the flag
  // has changed.
  EXPECT_NE(parent, nullptr);
  EXPECT_TRUE(parent->IsBeingDestroyed());
  journal.clear();
  engine.RunFrame();
  // The child still gets its full update in the frame that destroys it, and goes down with its
  // parent although only the parent was passed to Destroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Update", "child.LateUpdate",
                                               "child.OnDisable", "child.OnDestroy"}));
  // None of these variables was reset. A reference compares equal to null once its target is
  // destroyed, and using it throws instead of reaching the dead object.
  EXPECT_EQ(parent, nullptr);
  EXPECT_EQ(child, nullptr);
  EXPECT_EQ(recorder, nullptr);
  EXPECT_FALSE(recorder);
  EXPECT_THROW(recorder->enabled(), engine::MissingReferenceError);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
  auto object = SceneObject::Create("o");
  auto marker = object->AddComponent<Marker>();
  engine::Destroy(marker);
  engine.RunFrame();
  EXPECT_EQ(marker, nullptr);
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
  EXPECT_NE(object, nullptr);
  // A transform cannot be removed from its object. The request ends in a log entry and the object
  // lives on.
  engine::Destroy(object->transform());
  engine.RunFrame();
  EXPECT_NE(object, nullptr);
  EXPECT_TRUE(log.Contains("cannot be destroyed on its own"));
}

TEST_F(ObjectTest, LookupsByNamePathAndType) {
  auto canvas = SceneObject::Create("Canvas");
  auto reporter = SceneObject::Create("Reporter");
  reporter->transform()->SetParent(canvas->transform());
  auto deep = SceneObject::Create("Deep");
  deep->transform()->SetParent(reporter->transform());
  // The deeper marker is added first on purpose for the order check below: results follow the
  // hierarchy, with the parent before its descendants, and not the order of creation.
  auto hidden_marker = deep->AddComponent<Marker>();
  auto top_marker = canvas->AddComponent<Marker>();
  reporter->SetActive(false);

  EXPECT_EQ(SceneObject::Find("Canvas"), canvas);
  EXPECT_EQ(SceneObject::Find("Reporter"), nullptr);  // inactive objects are not found by name
  // Unlike the lookup by name across the scene, a transform's Find also reaches inactive children,
  // and its path starts below that transform.
  EXPECT_EQ(canvas->transform()->Find("Reporter"), reporter->transform());
  EXPECT_EQ(canvas->transform()->Find("Reporter/Deep"), deep->transform());
  EXPECT_EQ(canvas->transform()->Find("Reporter/Missing"), nullptr);
  // Without the argument, components on inactive objects are left out. Deep is active itself but
  // sits under the inactive Reporter, so only the canvas marker counts.
  EXPECT_EQ(canvas->GetComponentsInChildren<Marker>().size(), 1u);
  auto all = canvas->GetComponentsInChildren<Marker>(true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], top_marker);
  EXPECT_EQ(all[1], hidden_marker);

  reporter->SetActive(true);
  EXPECT_EQ(SceneObject::Find("Canvas/Reporter/Deep"), deep);
  EXPECT_EQ(SceneObject::Find("Reporter/Deep"), nullptr);  // a path starts at a root
}

TEST_F(ObjectTest, ReparentingUnderInactiveParentDeactivates) {
  std::vector<std::string> journal;
  auto sleeping = SceneObject::Create("sleeping");
  sleeping->SetActive(false);
  auto object = SceneObject::Create("o");
  // With an empty tag the entries carry no prefix, so the journal holds "OnDisable" where the tag
  // "child" gives "child.OnDisable".
  object->AddComponent<Recorder>(&journal, "");
  object->transform()->SetParent(sleeping->transform());
  // The object's own active flag was never touched; the inactive parent alone switches it off and
  // brings OnDisable.
  EXPECT_FALSE(object->activeInHierarchy());
  EXPECT_EQ(journal.back(), "OnDisable");
  sleeping->transform()->SetParent(object->transform());  // a cycle
  EXPECT_TRUE(log.Contains("its own descendant"));
}

TEST_F(ObjectTest, SetAsLastSiblingMovesAChildToTheEnd) {
  auto parent = SceneObject::Create("parent");
  std::vector<Ref<SceneObject>> children;
  for (const char* name : {"a", "b", "c"}) {
    children.push_back(SceneObject::Create(name));
    children.back()->transform()->SetParent(parent->transform());
  }
  // Order a, b, c becomes b, c, a. The count of three shows that the child was moved and not added
  // a second time.
  children[0]->transform()->SetAsLastSibling();
  auto& root = *parent->transform();
  EXPECT_EQ(root.GetChild(0)->Name(), "b");
  EXPECT_EQ(root.GetChild(1)->Name(), "c");
  EXPECT_EQ(root.GetChild(2)->Name(), "a");
  EXPECT_EQ(root.childCount(), 3);
  parent->transform()->SetAsLastSibling();  // a root keeps its place
  EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST_F(ObjectTest, MessagesByNameReachEveryComponent) {
  struct Listener : Behaviour {
    bool Receive(std::string_view message, const engine::MessageArg& arg) override {
      // Notes the message before the base class handles it, with ":bool" added when the argument
      // holds a bool, so the test can see that the argument arrived with its type.
      heard.push_back(std::string(message) + (std::holds_alternative<bool>(arg) ? ":bool" : ""));
      // The base class turns the message name into a call of the matching hook. Without this call
      // OnApplicationPause would not run and pause_seen would stay false.
      return Behaviour::Receive(message, arg);
    }
    void OnApplicationPause(bool paused) override { pause_seen = paused; }
    std::vector<std::string> heard;
    bool pause_seen = false;
  };
  auto listener = SceneObject::Create("l")->AddComponent<Listener>();
  listener->gameObject()->SendMessage(engine::message::kOnApplicationPause, true);
  listener->gameObject()->SendMessage("OnBecameVisible");
  // OnEnable was not sent by the test: it arrives when the component is added, through the same
  // Receive.
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"OnEnable", "OnApplicationPause:bool", "OnBecameVisible"}));
  EXPECT_TRUE(listener->pause_seen);
}

}  // namespace

namespace {

class LookupTest : public testsupport::EngineFixture {};

TEST_F(LookupTest, FindObjectsOfTypeSeesLiveComponentsOnly) {
  auto first = engine::SceneObject::Create("a")->AddComponent<Marker>();
  auto inactive = engine::SceneObject::Create("b");
  auto second = inactive->AddComponent<Marker>();
  inactive->SetActive(false);
  auto doomed = engine::SceneObject::Create("c")->AddComponent<Marker>();
  engine::Destroy(doomed->gameObject());
  // The destruction of "c" takes effect only with this frame; before it, the doomed marker could
  // still be found.
  engine.RunFrame();

  // Of the three markers, "a" is active, "b" inactive and "c" destroyed: the plain search finds
  // one, and the search that includes inactive objects finds two.
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), first);
  // Now both remaining markers are on inactive objects, so the plain search gives null although
  // the components still exist.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
}

}  // namespace
