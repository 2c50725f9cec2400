// The engine's cloning of scene objects, its messages up and down the hierarchy, and a
// behaviour's delayed messages by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "tests/engine/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;

// Records the messages it receives; copies itself with its tag.
class Listener : public engine::Behaviour {
 public:
  // The journal is borrowed from the fixture and must outlive the listener and its clones, which
  // write to it too.
  Listener(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}

  // The added mark tells a copy from its source in the shared journal: "root" becomes "root'", and
  // a copy of that copy would be "root''".
  std::shared_ptr<engine::Component> Clone() const override {
    return std::make_shared<Listener>(journal_, tag_ + "'");
  }
  // Messages that begin with "On" go to the base class and stay out of the journal, so the tests
  // see only their own messages and Awake. Returning true counts as having received the message,
  // which decides whether a required receiver is reported as absent.
  bool Receive(std::string_view message, const engine::MessageArg& arg) override {
    if (message.starts_with("On")) return Behaviour::Receive(message, arg);
    journal_->push_back(tag_ + " " + std::string(message));
    return true;
  }

 protected:
  void Awake() override { journal_->push_back(tag_ + " Awake"); }

 private:
  std::vector<std::string>* journal_;
  std::string tag_;
};

class CloneAndMessageTest : public testsupport::EngineFixture {
 protected:
  // The parent is set before the listener is added, so the object already has its place in the
  // tree when the listener wakes. Without a parent the object stays a root.
  Ref<SceneObject> Node(const char* name, const Ref<SceneObject>& parent = nullptr) {
    auto object = SceneObject::Create(name);
    if (parent) object->transform()->SetParent(parent->transform());
    object->AddComponent<Listener>(&journal, name);
    return object;
  }
  // Hands over the entries and leaves the journal empty, so each check sees only what happened
  // since the last call. Tests also call it after building their tree to drop the Awake entries.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
};

TEST_F(CloneAndMessageTest, ACloneCopiesTheTreeAndWakesOnceItIsWhole) {
  auto root = Node("root");
  auto child = Node("child", root);
  auto sleeper = Node("sleeper", root);
  // The sleeper's own listener woke in Node, before this line. Its copy is made inactive and must
  // not wake.
  sleeper->SetActive(false);
  root->transform()->localPosition = {1, 2, 3};
  child->AddComponent<Recorder>(&journal, "recorder");  // copies nothing of itself
  auto parent = SceneObject::Create("parent");
  // The offset separates local from world positions: the first clone keeps local (1, 2, 3), which
  // lies at (11, 2, 3) in the world, while the keepWorld clone must stay at world (1, 2, 3).
  parent->transform()->localPosition = {10, 0, 0};
  Take();

  Ref<SceneObject> clone = root->Instantiate(parent->transform());
  EXPECT_EQ(Take(), (std::vector<std::string>{"root' Awake", "child' Awake"}))
      << "the inactive child's copy sleeps";
  // Only the top of the copied tree gets the suffix; the child below keeps its plain name.
  EXPECT_EQ(clone->name(), "root(Clone)");
  EXPECT_EQ(clone->transform()->parent(), parent->transform());
  EXPECT_EQ(clone->transform()->localPosition, (engine::Vector3{1, 2, 3}));
  ASSERT_EQ(clone->transform()->childCount(), 2);
  Ref<SceneObject> childCopy = clone->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(childCopy->name(), "child");
  EXPECT_EQ(childCopy->components().size(), 2u) << "transform and listener, no recorder";
  // Children keep their order, so index 1 is the sleeper's copy, and it takes over the inactive
  // flag.
  EXPECT_FALSE(clone->transform()->GetChild(1)->gameObject()->activeSelf());

  Ref<SceneObject> kept = root->Instantiate(parent->transform(), /*keepWorld=*/true);
  EXPECT_EQ(kept->transform()->position(), (engine::Vector3{1, 2, 3}));
  // This overload takes a world position and no parent, so root's own (1, 2, 3) plays no part.
  Ref<SceneObject> placed = root->Instantiate(engine::Vector3{5, 5, 5}, engine::Quaternion{});
  EXPECT_EQ(placed->transform()->position(), (engine::Vector3{5, 5, 5}));
  EXPECT_FALSE(placed->transform()->parent());
}

TEST_F(CloneAndMessageTest, MessagesGoUpToTheRootOrDownToActiveDescendants) {
  auto root = Node("root");
  auto mid = Node("mid", root);
  Node("leaf", mid);
  auto sleeper = Node("sleeper", mid);
  sleeper->SetActive(false);
  Take();
  // The object itself comes first, then its ancestors. The leaf below it hears nothing.
  mid->SendMessageUpwards("Ping");
  EXPECT_EQ(Take(), (std::vector<std::string>{"mid Ping", "root Ping"}));
  mid->BroadcastMessage("Ping");
  EXPECT_EQ(Take(), (std::vector<std::string>{"mid Ping", "leaf Ping"}));
  // An inactive object does not even deliver a broadcast to itself.
  sleeper->BroadcastMessage("Ping");
  EXPECT_TRUE(Take().empty());
}

// Listeners take every message; a bare object (only its transform) takes none but the engine's
// own. Native sends need no receiver unless they ask for one.
TEST_F(CloneAndMessageTest, AMissingReceiverIsReportedOnlyWhenOneIsRequired) {
  constexpr auto kRequire = engine::SendMessageOptions::RequireReceiver;
  auto root = Node("root");
  auto bare = SceneObject::Create("bare");
  bare->transform()->SetParent(root->transform());
  auto sleeper = Node("sleeper", bare);
  sleeper->SetActive(false);
  bare->SendMessage("Ping");
  bare->SendMessageUpwards("Ping", {}, engine::SendMessageOptions::DontRequireReceiver);
  bare->SendMessage(engine::message::kOnApplicationQuit, {}, kRequire);
  bare->SendMessageUpwards("Ping", {}, kRequire);  // the root has it
  // The root's own listener is receiver enough, although the bare child has none.
  root->BroadcastMessage("Ping", {}, kRequire);
  // The log must be wholly empty here, so that the errors collected below can come only from the
  // two calls that follow.
  EXPECT_TRUE(log.Entries().empty());
  bare->SendMessage("Ping", {}, kRequire);
  bare->BroadcastMessage("Ping", {}, kRequire);  // the inactive child is not reached
  std::vector<std::string> errors;
  // Other kinds of log entry are skipped, so the comparison covers errors alone, in the order of
  // the calls.
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.type == engine::LogType::Error) errors.push_back(entry.message);
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"SendMessage Ping has no receiver!",
                                              "BroadcastMessage Ping has no receiver!"}));
}

TEST_F(CloneAndMessageTest, DelayedMessagesArriveOnTheFrameClockUntilCancelled) {
  auto object = Node("timed");
  Ref<Listener> listener = object->GetComponent<Listener>();
  Take();
  // Fire is due once at 0.05 s; Tick is due at once and then every 0.1 s. The six frames below are
  // long enough for Fire but too short for a second Tick, so each is counted once.
  listener->Invoke("Fire", 0.05f);
  listener->InvokeRepeating("Tick", 0, 0.1f);
  EXPECT_TRUE(listener->IsInvoking("Fire"));
  EXPECT_TRUE(listener->IsInvoking());
  engine.RunFrames(6);  // 0.1 s at most
  const std::vector<std::string> seen = Take();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "timed Fire"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "timed Tick"), 1);
  // A single message stops pending once delivered. The repeating one stays pending, which is why
  // it has to be cancelled by name before IsInvoking() without a name turns false.
  EXPECT_FALSE(listener->IsInvoking("Fire"));
  listener->CancelInvoke("Tick");
  EXPECT_FALSE(listener->IsInvoking());
  // A Tick that survived the cancelling would show up in the journal during these frames.
  engine.RunFrames(20);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace enginetest
