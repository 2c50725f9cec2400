// The engine methods that the shell redirects for scripts, called from fixture scripts on a
// headless scene: component queries (native classes win by name), messages by name to script
// components (order, ancestors, inactive children), the log with the script stack, object
// searches with typed arrays, and nullable reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EngineWrappers.h"
#include "platform/script/ValueTypeFactories.h"
#include "tests/components/ComponentsFixture.h"

namespace componentstest {
namespace {

using engine::Ref;
using engine::SceneObject;
using script::ScriptValue;
using script::TextValue;

// Runs the fixture with the redirections switched on, so that engine calls made by
// HotScript.RedirectProbe arrive at the shell's versions. A test builds a small scene natively,
// hands its objects to the probe as wrappers or script instances, and compares the returned text
// and the log.
class RedirectTest : public ComponentsFixture {
 protected:
  RedirectTest() : ComponentsFixture(/*redirected=*/true) {}

  script::ScriptRef Wrapper(const Ref<SceneObject>& object) {
    return Vexa::Core::EngineWrappers::Wrap(domain->State(), object.get());
  }
  Ref<ComponentAdapter::Adaptor> Listen(const Ref<SceneObject>& object, std::string_view tag,
                                        std::string_view type = "HotScript.Listener") {
    return Add(object, type, tag);
  }
  std::string Probe(std::string_view method, const std::vector<ScriptValue>& arguments = {}) {
    return CallText("HotScript.RedirectProbe", method, arguments);
  }
  // Keeps the log's order, so an index into the result follows the order of the calls.
  std::vector<std::string> Logged(engine::LogType type) const {
    std::vector<std::string> found;
    for (const engine::LogEntry& entry : log.Entries()) {
      if (entry.type == type) found.push_back(entry.message);
    }
    return found;
  }
};

TEST_F(RedirectTest, ComponentQueriesFindScriptComponentsAndNativeClassesWinByName) {
  auto hero = SceneObject::Create("hero");
  auto first = Listen(hero, "a");
  Listen(hero, "b", "HotScript.LoudListener");
  // A script class that shares its short name with the native Transform. The result below still
  // names Engine.Transform and counts a single Transform.
  Add(hero, "HotScript.Transform");
  Frame();
  // "b" is a LoudListener and is still counted by the search for Listener, which gives 2. A type
  // with no match gives an empty array of that type, Timed[]:0.
  EXPECT_EQ(Probe("Queries", {Wrapper(hero), first->ILInstance()}),
            "a a Listener[]:2 1 Transform[]:1 Engine.Transform Timed[]:0 none Engine.Transform a b "
            "null");
  EXPECT_EQ(Probe("QueryNull"), "NullReferenceException");
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// mid's children: an active one, and an inactive one whose active child is inactive in the
// hierarchy; its root above.
class MessageTest : public RedirectTest {
 protected:
  // Builds root > mid > (child, sleeper > deep) with a listener on each object and a second one on
  // mid, so that both the order of objects and the order of components on one object can be seen.
  MessageTest() {
    root = SceneObject::Create("root");
    mid = SceneObject::Create("mid");
    auto child = SceneObject::Create("child");
    auto sleeper = SceneObject::Create("sleeper");
    auto deep = SceneObject::Create("deep");
    mid->transform()->SetParent(root->transform());
    child->transform()->SetParent(mid->transform());
    sleeper->transform()->SetParent(mid->transform());
    deep->transform()->SetParent(sleeper->transform());
    Listen(root, "root");
    midListener = Listen(mid, "mid");
    Listen(mid, "mid2", "HotScript.LoudListener");
    Listen(child, "child");
    Listen(sleeper, "sleeper");
    Listen(deep, "deep");
    // Only sleeper's own flag is cleared; deep keeps its own. Broadcasts skip sleeper but still
    // reach deep, so the walk looks at each object's own flag and goes on below an inactive one.
    sleeper->SetActive(false);
    Frame();
  }

  // Sends `name` through the script's own call and returns the script methods that ran.
  std::string SendFrom(const script::ScriptRef& receiver, const char* family, const char* name,
                       int overload, bool withValue, bool requireReceiver) {
    // Without a value the script receives null, which the overloads that take a value treat like a
    // send with no argument.
    const ScriptValue value = withValue ? ScriptValue(int32_t{5}) : ScriptValue();
    return Probe("Send", {receiver, TextValue(family), TextValue(name), value, int32_t{overload},
                          int32_t{requireReceiver}});
  }

  Ref<SceneObject> root;
  Ref<SceneObject> mid;
  Ref<ComponentAdapter::Adaptor> midListener;
};

// One send and the calls it should cause, joined by "|". Overload 0 takes the name alone, 1 adds a
// value, 2 adds options, and 3 takes both.
struct MessageCase {
  const char* family;
  int overload;
  bool withValue;
  const char* seen;
  bool requireReceiver = false;  // only read by the overloads with options
};

// No native component has "Ping": a send that requires a receiver (the overloads without options
// do) reports it after the script methods ran.
TEST_F(MessageTest, EachFamilyAndOverloadReachesTheScriptMethodsInOrder) {
  // With a value, a component runs its Ping with a parameter and then the one without, before the
  // next component gets its turn: "mid Ping 5|mid Ping|mid2 Ping 5|mid2 Ping". With null, as in
  // overload 1 without a value, only the one without a parameter runs.
  const MessageCase cases[] = {
      {"SendMessage", 0, false, "mid Ping|mid2 Ping"},
      {"SendMessage", 1, true, "mid Ping 5|mid Ping|mid2 Ping 5|mid2 Ping"},
      {"SendMessage", 1, false, "mid Ping|mid2 Ping"},
      {"SendMessage", 2, false, "mid Ping|mid2 Ping"},
      {"SendMessage", 3, true, "mid Ping 5|mid Ping|mid2 Ping 5|mid2 Ping"},
      {"SendMessage", 2, false, "mid Ping|mid2 Ping", true},
      {"SendMessageUpwards", 0, false, "mid Ping|mid2 Ping|root Ping"},
      {"SendMessageUpwards", 3, true,
       "mid Ping 5|mid Ping|mid2 Ping 5|mid2 Ping|root Ping 5|root Ping"},
      {"SendMessageUpwards", 3, true,
       "mid Ping 5|mid Ping|mid2 Ping 5|mid2 Ping|root Ping 5|root Ping", true},
      {"BroadcastMessage", 0, false, "mid Ping|mid2 Ping|child Ping|deep Ping"},
      {"BroadcastMessage", 1, true,
       "mid Ping 5|mid Ping|mid2 Ping 5|mid2 Ping|child Ping 5|child Ping|deep Ping 5|deep Ping"},
      {"BroadcastMessage", 2, false, "mid Ping|mid2 Ping|child Ping|deep Ping", true},
  };
  // The send is made once from the object and once from a component on it. Both must give the same
  // calls, so a component's send also reaches its sibling mid2.
  for (const script::ScriptRef& receiver : {Wrapper(mid), midListener->ILInstance()}) {
    for (const MessageCase& c : cases) {
      // Warnings and problems pile up in the log, and the counts below are for a single send.
      log.Clear();
      EXPECT_EQ(SendFrom(receiver, c.family, "Ping", c.overload, c.withValue, c.requireReceiver),
                c.seen)
          << c.family << " " << c.overload << " on " << receiver.Type().FullName();
      const std::vector<std::string> warnings = Logged(engine::LogType::Warning);
      // Stops the test here, since warnings[0] would be out of range on an empty list. One send
      // gives one warning, however many components it reaches.
      ASSERT_EQ(warnings.size(), 1u) << c.family;
      EXPECT_EQ(warnings[0], std::string(c.family) +
                                 "方法被重定向了，会尝试调用热更+本地脚本的'Ping'方法，如果本地"
                                 "没对应，会报错，可忽略");
      // Overloads 0 and 1 have no options and so require a receiver whatever the flag says. For 2
      // and 3 the flag decides: {2, false} expects no problem, {2, true} expects one.
      const bool required = c.overload < 2 || c.requireReceiver;
      EXPECT_EQ(Problems(), required ? std::vector<std::string>{std::string(c.family) +
                                                                " Ping has no receiver!"}
                                     : std::vector<std::string>{})
          << c.family << " " << c.overload;
    }
  }
}

// "OnBecameVisible" has a native receiver in every script adaptor: a required receiver is found
// on the object itself, among its ancestors or among its descendants; "leaf" carries none.
TEST_F(MessageTest, ANativeReceiverAnywhereTheSendReachesSatisfiesARequiredOne) {
  // leaf has no adaptor and hence no native receiver of its own. Sending upwards from it succeeds
  // through mid, while a broadcast from it only goes down and finds nothing.
  auto leaf = SceneObject::Create("leaf");
  leaf->transform()->SetParent(mid->transform());
  struct NativeCase {
    const char* family;
    Ref<SceneObject> from;
    bool reported;
  };
  const NativeCase cases[] = {
      {"SendMessage", mid, false},         {"SendMessage", leaf, true},
      {"SendMessageUpwards", leaf, false}, {"BroadcastMessage", root, false},
      {"BroadcastMessage", leaf, true},
  };
  for (const NativeCase& c : cases) {
    // Overload 0 requires a receiver by default and overload 2 through its option; both have to
    // come to the same verdict.
    for (int overload : {0, 2}) {
      log.Clear();
      SendFrom(Wrapper(c.from), c.family, "OnBecameVisible", overload, false, true);
      EXPECT_EQ(Problems().size(), c.reported ? 1u : 0u)
          << c.family << " from " << c.from->name() << " overload " << overload;
    }
  }
}

TEST_F(MessageTest, AFailingReceiverIsLoggedAndTheWalkGoesOn) {
  SendFrom(Wrapper(root), "BroadcastMessage", "Fail", 0, false, false);
  size_t failures = 0;
  for (const std::string& problem : Problems()) {
    // Matching by tag leaves other problem lines out of the count. "mid fails" is not contained in
    // "mid2 fails", so the two components of mid are counted apart, and sleeper is missing because
    // broadcasts skip it.
    for (const char* tag : {"root fails", "mid fails", "mid2 fails", "child fails", "deep fails"})
      failures += problem.find(tag) != std::string::npos;
  }
  EXPECT_EQ(failures, 5u);
}

TEST_F(RedirectTest, TheLogCarriesTheScriptStackBelowABanner) {
  log.Clear();
  Probe("Logs", {TextValue("hello")});
  // A null message is logged as empty text, still followed by the banner and the stack.
  Probe("Logs", {ScriptValue()});
  for (engine::LogType type :
       {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error}) {
    const std::vector<std::string> lines = Logged(type);
    // Each call of Logs writes one line of every type, so two calls give two; the indexes below
    // rely on it.
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The stack
    // below the banner varies and is searched separately.
    EXPECT_EQ(lines[0].rfind("hello\n\n==========Mono StackTrace==========\n", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("HotScript.RedirectProbe:Logs"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("\n\n==========Mono StackTrace==========\n", 0), 0u) << lines[1];
  }
}

TEST_F(RedirectTest, SearchesGiveArraysTypedByTheSearchedClass) {
  Listen(SceneObject::Create("one"), "one");
  Listen(SceneObject::Create("two"), "two", "HotScript.LoudListener");
  auto hidden = SceneObject::Create("hidden");
  Listen(hidden, "hidden", "HotScript.LoudListener");
  // Three listeners exist, two of them LoudListeners. With this one inactive the searches find 2
  // and 1.
  hidden->SetActive(false);
  Frame();
  EXPECT_EQ(Probe("Searches"), "Listener[]:2 LoudListener[]:1 two one Transform[]:True null");
}

TEST_F(RedirectTest, NullableReadsGiveTheValueOrTheDefault) {
  EXPECT_EQ(Probe("Nullables"), "True 0 False 7 0 9 True True");
  // The nullable types must also be registered with the domain under their full generic names,
  // which the values read above do not show by themselves.
  for (const char* nullable : {"System.Nullable<System.Boolean>", "System.Nullable<System.UInt32>",
                               "System.Nullable<System.UInt64>"}) {
    EXPECT_TRUE(domain->ValueTypes().Has(nullable)) << nullable;
  }
}

}  // namespace
}  // namespace componentstest
