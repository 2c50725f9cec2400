// Calls into scripts: by name and by handle, argument and result conversion, strings, exceptions
// with their stack trace, the current script stack, and the cached fast path.
#include <gtest/gtest.h>

#include <functional>

#include "platform/script/DomainScope.h"
#include "platform/script/FastMethod.h"
#include "platform/script/ScriptMethod.h"
#include "platform/script/StackTrace.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::InvokeStatus;
using script::ScriptRef;
using script::ScriptValue;

// The fixture adds nothing of its own: domain_, log_ and Problems() all come from the base class.
class InvokeTest : public script_test::ScriptDomainTest {};

// Each row breaks a different part of the lookup: the type, the method name, the parameter count,
// and finally both names at once. All must end in NotFound, a plain status that callers can
// ignore, so optional script hooks need no check beforehand.
TEST_F(InvokeTest, MissingTypeOrMethodDoesNothing) {
  struct Case {
    const char* type;
    const char* method;
    std::vector<ScriptValue> arguments;
  };
  const Case cases[] = {
      {"HotScript.Nobody", "RunGame", {}},
      {"HotScript.Program", "Nothing", {}},
      {"HotScript.Program", "RunGame", {int32_t{1}}},  // no RunGame with one parameter
      {"", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(domain_->Invoke(c.type, c.method, c.arguments).status, InvokeStatus::NotFound)
        << c.type << "." << c.method;
  }
  // An empty reference has no type to search, so it counts as a missing method and not as a bad
  // argument.
  EXPECT_EQ(domain_->Invoke(ScriptRef(), "Describe").status, InvokeStatus::NotFound);
  EXPECT_TRUE(log_.Entries().empty()) << "a missing script method is never an error";
  // Runs counts calls such as Tick, as the fast path test shows with its 100. Reading 0 here
  // proves that the failed lookups did not fall back to some near match and run it.
  EXPECT_EQ(std::get<int32_t>(domain_->Invoke("HotScript.Program", "Runs").value), 0);
}

// The native types passed in need not equal the script's parameter types; the signature of the
// method found decides the conversion, as long as no value is lost.
TEST_F(InvokeTest, ArgumentsAndResultsConvertByTheSignature) {
  const ScriptRef player = domain_->GetType("HotScript.Player").New();
  // A new player starts with a score of 10, so the method returns 10 + 3 + 4 = 17.
  auto added = domain_->Invoke(player, "AddScore", {int32_t{3}, int32_t{4}});
  EXPECT_EQ(std::get<int32_t>(added.value), 17);
  auto greeted = domain_->Invoke(player, "Greet", {script::TextValue("bob"), true});
  EXPECT_EQ(std::get<std::u16string>(greeted.value), u"HELLO BOB");
  // The first call mixes float, double and a 64-bit integer: 2.5 * 2.0 + 1 = 6.0. The next passes
  // three 32-bit integers to the same method: 1 * 2 + 3 = 5.0.
  auto scaled = domain_->Invoke(player, "Scale", {2.5f, 2.0, int64_t{1}});
  EXPECT_DOUBLE_EQ(std::get<double>(scaled.value), 6.0);
  auto widened = domain_->Invoke(player, "Scale", {int32_t{1}, int32_t{2}, int32_t{3}});
  EXPECT_DOUBLE_EQ(std::get<double>(widened.value), 5.0) << "integers widen to reals and longs";
  // The reference arrives as the real object, so the script can name its runtime type even through
  // an object parameter.
  auto described = domain_->Invoke("ScriptTests.Calls", "Describe", {player});
  EXPECT_EQ(std::get<std::u16string>(described.value), u"HotScript.Player");
  auto boxed = domain_->Invoke("ScriptTests.Calls", "Describe", {int32_t{5}});
  EXPECT_EQ(std::get<std::u16string>(boxed.value), u"System.Int32") << "object parameters box";
}

// A failed conversion stops the call before the method runs. Unlike a missing method, this is
// logged, because the method exists and the caller passed the wrong thing.
TEST_F(InvokeTest, ArgumentsThatDoNotFitAreRefusedAndLogged) {
  const ScriptRef player = domain_->GetType("HotScript.Player").New();
  const ScriptRef other = domain_->GetType("HotScript.Behaviour").New();
  struct Case {
    const char* method;
    std::vector<ScriptValue> arguments;
  };
  // In order: text for an int, a number beyond the 32-bit range (1 << 40 is far above 2147483647),
  // an object that is not a string, and an int for a bool. The last shows that widening stops at
  // numbers; 1 is not taken as true.
  const Case cases[] = {
      {"AddScore", {script::TextValue("x"), int32_t{1}}},
      {"AddScore", {int64_t{1} << 40, int32_t{1}}},
      {"Greet", {other, true}},
      {"Greet", {script::TextValue("a"), int32_t{1}}},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps a message from an earlier row from satisfying the check.
    engine::LogCapture log;
    EXPECT_EQ(domain_->Invoke(player, c.method, c.arguments).status, InvokeStatus::BadArguments)
        << c.method;
    EXPECT_TRUE(log.Contains("does not fit")) << c.method;
  }
  // The second domain loads the same scripts, so its Player has the same full name. The refusal
  // therefore rests on which domain owns the object, not on the type's name, and holds even for a
  // parameter that takes any object.
  auto another = script_test::LoadedDomain();
  const ScriptRef foreign = another->GetType("HotScript.Player").New();
  EXPECT_EQ(domain_->Invoke("ScriptTests.Calls", "Describe", {foreign}).status,
            InvokeStatus::BadArguments)
      << "objects never cross between domains";
  // The test made this domain and so disposes of it itself. The reference foreign is still alive
  // at this point and is destroyed afterwards, so a reference has to survive the end of its
  // domain.
  another->Dispose();
}

// Method and property handles can be paired with any reference, so the instance must be checked
// against the declaring type before the call. Without that check the runtime would run a method on
// memory laid out for another type.
TEST_F(InvokeTest, AnInstanceOfAnotherTypeIsRefused) {
  const ScriptRef object = domain_->GetType("System.Object").New();
  const ScriptRef behaviour = domain_->GetType("HotScript.Behaviour").New();
  const auto actor = domain_->GetType("HotScript.BaseActor");
  const auto player = domain_->GetType("HotScript.Player");
  struct Case {
    const char* name;
    // Returns true when the call was refused. Wrapping each call this way lets methods, setters
    // and getters share one loop although they report failure differently.
    std::function<bool()> refused;
  };
  const Case cases[] = {
      {"method of a subclass on its base",
       [&] {
         // Player derives from BaseActor, which derives from Behaviour. Heal is declared on
         // BaseActor, so a plain Behaviour is one level too high to have it.
         return actor.Method("Heal", 1).Invoke(behaviour, {int32_t{5}}).status ==
                InvokeStatus::BadArguments;
       }},
      {"virtual method on an unrelated object",
       [&] {
         // An object without the method has no override to dispatch to, so the type check must
         // come before the virtual lookup.
         return player.Method("Describe", 0).Invoke(object, std::vector<ScriptValue>{}).status ==
                InvokeStatus::BadArguments;
       }},
      {"struct method on an object",
       [&] {
         return domain_->GetType("HotScript.Vec")
                    .Method("Sum", 0)
                    .Invoke(object, std::vector<ScriptValue>{})
                    .status == InvokeStatus::BadArguments;
       }},
      {"property setter",
       [&] { return !player.Property("Title").Set(object, script::TextValue("x")); }},
      {"property getter",
       [&] {
         // A getter has no status to return; a refused read shows up as the null value, and the
         // log entry tells it apart from a property that really holds null.
         return std::holds_alternative<std::monostate>(player.Property("Score").Get(behaviour));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    EXPECT_TRUE(c.refused());
    EXPECT_TRUE(log.Contains("is not of its type"));
  }
  // The opposite direction is allowed: Player sits below BaseActor, so the inherited Heal accepts
  // it and returns the 5 it was given.
  const ScriptRef aPlayer = player.New();
  auto healed = actor.Method("Heal", 1).Invoke(aPlayer, {int32_t{5}});
  EXPECT_EQ(std::get<int32_t>(healed.value), 5) << "instances of subclasses fit";
}

// The handle is looked up on the base type, yet the call must run the override of the object's
// runtime type, as a virtual call in the script would.
TEST_F(InvokeTest, InvokeByHandleDispatchesToTheOverride) {
  const auto behaviour = domain_->GetType("HotScript.Behaviour");
  const ScriptRef player = domain_->GetType("HotScript.Player").New();
  auto result = behaviour.Method("Describe", 0).Invoke(player);
  EXPECT_EQ(std::get<std::u16string>(result.value), u"player");
  auto heal = domain_->GetType("HotScript.BaseActor").Method("Heal", 1);
  EXPECT_EQ(std::get<int32_t>(heal.Invoke(player, {int32_t{8}}).value), 8);
  // The method was found, so the missing instance is reported as a bad argument and not as
  // NotFound.
  EXPECT_EQ(heal.Invoke({int32_t{8}}).status, InvokeStatus::BadArguments) << "no instance";
}

TEST_F(InvokeTest, StringsCrossAsUtf16) {
  // The text mixes right-to-left letters with a character outside the basic plane, which takes two
  // UTF-16 units and four UTF-8 bytes. Code that counts units as characters, or drops half of the
  // pair, would fail the comparison.
  const std::u16string text = u"مرحبا \U0001F600 ok";
  auto echoed = domain_->Invoke("ScriptTests.Calls", "Echo", {text});
  EXPECT_EQ(std::get<std::u16string>(echoed.value), u"echo:" + text);
  // The same text takes a UTF-8 path here and must come back with no loss.
  auto utf8 = domain_->Invoke("ScriptTests.Calls", "EchoUtf8", {text});
  EXPECT_EQ(std::get<std::u16string>(utf8.value), u"utf8:" + text);
  // std::monostate is how native code passes null, here to a string parameter.
  auto null = domain_->Invoke("ScriptTests.Calls", "Echo", {std::monostate{}});
  EXPECT_EQ(std::get<std::u16string>(null.value), u"echo:") << "a null string reads as empty";
}

// The exception does not reach the native caller as a C++ exception: it becomes the Threw status
// and one log entry.
TEST_F(InvokeTest, ManagedExceptionIsLoggedWithItsStackTrace) {
  auto result = domain_->Invoke("HotScript.Program", "Boom", {script::TextValue("bad state")});
  EXPECT_EQ(result.status, InvokeStatus::Threw);
  // This has to be an ASSERT, since the next line indexes the list. Exactly one entry also means
  // that the exception is not logged twice on its way out.
  ASSERT_EQ(log_.Entries().size(), 1u);
  const engine::LogEntry entry = log_.Entries()[0];
  EXPECT_EQ(entry.type, engine::LogType::Exception);
  EXPECT_NE(entry.message.find("System.InvalidOperationException: bad state"), std::string::npos);
  // Both the frame that threw and the one that called it must appear, so the trace covers the
  // whole script path and not just the innermost method.
  EXPECT_NE(entry.message.find("HotScript.Helpers.Throw"), std::string::npos) << entry.message;
  EXPECT_NE(entry.message.find("HotScript.Program.Boom"), std::string::npos) << entry.message;
  // The path is matched up to the colon, so edits that move lines in the fixture script do not
  // break the test.
  EXPECT_NE(entry.message.find("hotscript/fixture/Program.cs:"), std::string::npos)
      << "debug symbols give file and line: " << entry.message;
  EXPECT_EQ(domain_->Invoke("HotScript.Program", "RunGame").status, InvokeStatus::Ok)
      << "the domain goes on after an exception";
}

// The script catches the error raised in native code and returns its text. A C++ exception must be
// turned into a script exception at the boundary, because it cannot unwind through script frames.
TEST_F(InvokeTest, CppExceptionsBecomeScriptExceptions) {
  auto result = domain_->Invoke("ScriptTests.Calls", "CatchThrow", {script::TextValue("native")});
  EXPECT_NE(std::get<std::u16string>(result.value).find(u"native"), std::u16string::npos);
}

TEST_F(InvokeTest, CurrentStackTraceShowsTheScriptFrames) {
  // Checked before the call, as the trace has to come from live frames and not from the last
  // script that ran.
  EXPECT_TRUE(script::CurrentStackTrace().empty()) << "no script call on this stack";
  // The script asks for the trace while its own frame is active and hands the text back as its
  // result.
  auto result = domain_->Invoke("ScriptTests.Calls", "TraceHere");
  const std::u16string trace = std::get<std::u16string>(result.value);
  EXPECT_NE(trace.find(u"ScriptTests.Calls:TraceHere ()"), std::u16string::npos);
  EXPECT_NE(trace.find(u"tests/script/cs/Calls.cs:"), std::u16string::npos);
  // The runtime prints its own call stubs as "(wrapper ...)" frames; these are noise to a script
  // author and must be filtered out.
  EXPECT_EQ(trace.find(u"(wrapper"), std::u16string::npos);
}

TEST_F(InvokeTest, FastPathCallsTheCachedMethod) {
  const auto program = domain_->GetType("HotScript.Program");
  // The C++ signature is compared with the script method once, when the FastMethod is built. Later
  // calls skip both lookup and argument conversion.
  script::FastMethod<void()> tick(program.Method("Tick", 0));
  script::FastMethod<int32_t(int32_t)> work(program.Method("Work", 1));
  // A FastMethod that was refused converts to false, so this check must come before the first
  // call.
  ASSERT_TRUE(tick && work);
  {
    // The calls need a scope of the domain that owns the method. One scope serves all 101 calls,
    // which spares the cost of entering the domain each time.
    script::DomainScope scope(*domain_);
    for (int i = 0; i < 100; ++i)
      tick(scope);
    EXPECT_EQ(work(scope, 21), 42);
  }
  // The counter equals the number of loop passes, so no call was dropped or doubled.
  EXPECT_EQ(std::get<int32_t>(domain_->Invoke("HotScript.Program", "Runs").value), 100);
  EXPECT_TRUE(Problems().empty());
}

TEST_F(InvokeTest, FastPathRefusesWrongSignaturesScopesAndReportsExceptions) {
  const auto program = domain_->GetType("HotScript.Program");
  {
    engine::LogCapture log;
    // Tick returns nothing, so asking for an int32_t result is a mismatch even though the
    // parameters agree.
    EXPECT_FALSE(script::FastMethod<int32_t()>(program.Method("Tick", 0)));
    // Describe belongs to an instance, and a fast call has no place to pass one.
    EXPECT_FALSE(
        script::FastMethod<void()>(domain_->GetType("HotScript.Player").Method("Describe", 0)));
    EXPECT_TRUE(log.Contains("the signature does not match"));
    EXPECT_TRUE(log.Contains("only static methods"));
  }
  script::FastMethod<void()> tick(program.Method("Tick", 0));
  auto other = script_test::LoadedDomain();
  {
    engine::LogCapture log;
    script::DomainScope wrong(*other);
    // The scope is valid but belongs to the other domain. The call must do nothing except log,
    // since running it would mix objects of two domains.
    tick(wrong);
    EXPECT_TRUE(log.Contains("called outside a scope of its domain"));
  }
  other->Dispose();
  // Still 0, so the call made in the wrong scope never reached Tick.
  EXPECT_EQ(std::get<int32_t>(domain_->Invoke("HotScript.Program", "Runs").value), 0);

  script::FastMethod<int32_t(int32_t)> fragile(program.Method("Fragile", 1));
  ASSERT_TRUE(fragile);
  engine::LogCapture log;
  script::DomainScope scope(*domain_);
  EXPECT_EQ(fragile(scope, 7), 7);
  // The caller gets no status on this path: the 0 looks like an ordinary result, and only the log
  // tells that the method threw.
  EXPECT_EQ(fragile(scope, -1), 0) << "an exception gives the default result";
  // The call with 7 logs nothing, so the single entry belongs to the call with -1.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].message.find("ArgumentOutOfRangeException"), std::string::npos);
}

}  // namespace
