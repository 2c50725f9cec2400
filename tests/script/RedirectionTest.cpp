// Method redirections: the per-domain table that the shell's redirections and the generated
// bindings share. First registration wins, unknown members are ignored, and generic calls look up
// the open form before the closed one.
#include <gtest/gtest.h>

#include "platform/script/BindingTable.h"
#include "platform/script/CallFrame.h"
#include "platform/script/RedirectionTable.h"
#include "platform/script/StackTrace.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::CallFrame;
using script::InvokeStatus;
using script::ScriptDomain;

// A domain with the scripts loaded and no binding table run yet.
class RedirectionTest : public ::testing::Test {
 protected:
  // The tables are left out so that each test chooses whether its own registrations come before or
  // after the generated ones.
  void SetUp() override { domain_ = script_test::LoadedDomain(/*runBindings=*/false); }
  void TearDown() override { domain_->Dispose(); }

  // Adds the generated bindings to the same table that the tests register into. Entries already
  // present are kept, so the moment of this call decides who wins.
  void RunBindings() {
    script::BindingTables::Run("ScriptBindings", *domain_);
    script::BindingTables::Run("FixtureBindings", *domain_);
  }
  // Goes through a script that calls the bound native method, so the redirection is reached as in
  // real use. If the call fails there is no int32_t in the result, and std::get throws and fails
  // the test.
  int32_t Add(int32_t a, int32_t b) {
    auto result = domain_->Invoke("ScriptTests.Calls", "CallAdd", {a, b});
    return std::get<int32_t>(result.value);
  }
  std::u16string Text(const char* method) {
    return std::get<std::u16string>(domain_->Invoke("ScriptTests.Calls", method).value);
  }

  // Declared before domain_, so it is already capturing when SetUp loads the scripts and is
  // destroyed after the domain pointer.
  engine::LogCapture log_;
  std::shared_ptr<ScriptDomain> domain_;
};

// Multiplies where the real binding adds, so the result shows which of them ran: 6 and 7 give 42
// here and 13 there.
script::Redirection Multiply() {
  return [](CallFrame& frame) { frame.Return(frame.GetInt(0) * frame.GetInt(1)); };
}

// Ignores the arguments, so the returned number identifies the handler.
script::Redirection Constant(int32_t value) {
  return [value](CallFrame& frame) { frame.Return(value); };
}

// Records which handler served a Pick<T>() call, then makes the T as the binding would.
script::Redirection Recording(std::vector<std::string>& calls, const char* name) {
  // The vector is held by reference and the name by pointer. Both must outlive the table entry's
  // last call, which holds as the tests pass a local vector and string literals.
  return [&calls, name](CallFrame& frame) {
    std::string call = name;
    call.append(":").append(frame.GetTypeArgument().FullName());
    calls.push_back(std::move(call));
    // The script goes on to use the object, so the handler has to return a real instance of the
    // type argument.
    frame.Return(frame.GetTypeArgument().New());
  };
}

TEST_F(RedirectionTest, AnEarlierRedirectionWinsOverTheGeneratedBinding) {
  // The signature is written with a space after the comma, while other tests leave it out; both
  // must name the same member.
  ASSERT_TRUE(domain_->Redirections().Register("Fixture.Native::Add(int, int)", Multiply()));
  RunBindings();
  EXPECT_EQ(Add(6, 7), 42);
  // A second domain with its bindings run has no such redirection and adds normally: 6 + 7 = 13.
  auto plain = script_test::LoadedDomain();
  EXPECT_EQ(std::get<int32_t>(
                plain->Invoke("ScriptTests.Calls", "CallAdd", {int32_t{6}, int32_t{7}}).value),
            13)
      << "redirections belong to their domain";
  plain->Dispose();
}

TEST_F(RedirectionTest, AnEarlierRedirectionWinsOverAScriptBindingsEntry) {
  std::vector<std::string> seen;
  // The handler takes the trace while it runs, so the script method that called it is still on the
  // stack.
  ASSERT_TRUE(domain_->Redirections().Register("Engine.Debug::Log(object)", [&](CallFrame& frame) {
    seen.push_back(frame.GetText(0) + "\n\n==========Mono StackTrace==========\n" +
                   script::CurrentStackTrace());
  }));
  RunBindings();
  domain_->Invoke("ScriptTests.Calls", "Log", {script::TextValue("redirected")});
  ASSERT_EQ(seen.size(), 1u);
  // rfind with position 0 tests for a prefix: the message must come first, followed directly by
  // the blank line.
  EXPECT_EQ(seen[0].rfind("redirected\n\n", 0), 0u);
  EXPECT_NE(seen[0].find("ScriptTests.Calls:Log"), std::string::npos);
  EXPECT_FALSE(log_.Contains("redirected")) << "the engine log binding did not run";
}

TEST_F(RedirectionTest, FirstRegistrationWins) {
  EXPECT_TRUE(domain_->Redirections().Register("Fixture.Native::Add(int,int)", Constant(1)));
  // Register returns false for a member already taken, and the first handler stays. Add would
  // return 2 if it had been replaced.
  EXPECT_FALSE(domain_->Redirections().Register("Fixture.Native::Add(int,int)", Constant(2)));
  EXPECT_EQ(Add(0, 0), 1);
}

TEST_F(RedirectionTest, MembersThatAreNotBoundAreIgnored) {
  // In order: an unknown method, a wrong parameter count, no parameter list, an empty string, an
  // unknown type, and type arguments on a method that is not generic.
  for (const char* unknown :
       {"Fixture.Native::Nope()", "Fixture.Native::Add(int)", "Fixture.Native::Add", "",
        "Nowhere::Add(int,int)", "Fixture.Native::Add<T>(int,int)"}) {
    EXPECT_FALSE(domain_->Redirections().Register(unknown, Constant(3))) << unknown;
    // A refused entry must leave no trace in the table, or Has would report a redirection that can
    // never be called.
    EXPECT_FALSE(domain_->Redirections().Has(unknown)) << unknown;
  }
  // The member exists but the handler is empty. Refusing it keeps the slot free, so the binding
  // can still fill it: 1 + 2 = 3.
  EXPECT_FALSE(domain_->Redirections().Register("Fixture.Native::Add(int,int)", {}));
  RunBindings();
  EXPECT_EQ(Add(1, 2), 3);
}

TEST_F(RedirectionTest, GenericCallLooksUpTheOpenFormFirst) {
  std::vector<std::string> calls;
  auto& table = domain_->Redirections();
  // The closed form is registered first on purpose: the open form still serves the call, so the
  // lookup order decides and not the order of registration.
  ASSERT_TRUE(
      table.Register("Fixture.Native::Pick<HotScript.Player>()", Recording(calls, "closed")));
  ASSERT_TRUE(table.Register("Fixture.Native::Pick<T>()", Recording(calls, "open")));
  // Open and closed forms are separate entries, and first registration wins within each of them.
  EXPECT_FALSE(
      table.Register("Fixture.Native::Pick<HotScript.Player>()", Recording(calls, "again")));
  EXPECT_TRUE(table.Has("Fixture.Native::Pick<T>()"));
  EXPECT_TRUE(table.Has("Fixture.Native::Pick<HotScript.Player>()"));
  // Has compares the exact form. The open entry would serve this call, but it does not make the
  // closed one present.
  EXPECT_FALSE(table.Has("Fixture.Native::Pick<HotScript.BaseActor>()"));
  RunBindings();
  EXPECT_EQ(Text("PickPlayer"), u"player");
  EXPECT_EQ(calls, std::vector<std::string>{"open:HotScript.Player"});
}

TEST_F(RedirectionTest, ClosedFormServesItsTypeArgumentOnly) {
  std::vector<std::string> calls;
  // Without an open form the lookup goes on to the closed one, which fits Player and nothing else.
  ASSERT_TRUE(domain_->Redirections().Register("Fixture.Native::Pick<HotScript.Player>()",
                                               Recording(calls, "closed")));
  EXPECT_EQ(Text("PickPlayer"), u"player");
  EXPECT_EQ(calls, std::vector<std::string>{"closed:HotScript.Player"});
  // With no handler for BaseActor the native call fails, and the script sees that as an exception.
  EXPECT_EQ(domain_->Invoke("ScriptTests.Calls", "PickActor").status, InvokeStatus::Threw)
      << "no open form and no binding yet";
  RunBindings();
  EXPECT_EQ(Text("PickActor"), u"base") << "the generated binding serves the open form";
  EXPECT_EQ(Text("PickPlayer"), u"player");
  // Running the bindings added an open form, so the second PickPlayer no longer reached the closed
  // handler; the single entry is from the first call.
  EXPECT_EQ(calls.size(), 1u) << "the open form (the binding) is looked up before the closed one";
}

}  // namespace
