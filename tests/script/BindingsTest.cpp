// The generated binding tables: calls from C# into C++ and back, through "ScriptBindings" and the
// tests' own "FixtureBindings".
#include <gtest/gtest.h>

#include "platform/device/TextEncoding.h"
#include "platform/script/BindingTable.h"
#include "tests/script/ScriptTestSupport.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

using script::InvokeStatus;

// Adds nothing to ScriptDomainTest: domain_ and log_ come from it, and the class only gives these
// tests their own suite name.
class BindingsTest : public script_test::ScriptDomainTest {};

TEST_F(BindingsTest, EngineLogFromScripts) {
  domain_->Invoke("ScriptTests.Calls", "Log", {script::TextValue("from the script")});
  // LogLevels must write three entries for one value, which with the line above makes the four
  // checked below.
  domain_->Invoke("ScriptTests.Calls", "LogLevels", {int32_t{42}});
  const auto entries = log_.Entries();
  // Asserted rather than expected, because the checks below index up to entries[3].
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, engine::LogType::Log);
  EXPECT_EQ(entries[0].message, "from the script");
  EXPECT_EQ(entries[1].type, engine::LogType::Log);
  EXPECT_EQ(entries[2].type, engine::LogType::Warning);
  EXPECT_EQ(entries[3].type, engine::LogType::Error);
  EXPECT_EQ(entries[3].message, "42") << "an object is logged as its text form";
}

TEST_F(BindingsTest, ArabicFixerBothForms) {
  const std::u16string text = u"مرحبا بالعالم 123";
  auto one = domain_->Invoke("ScriptTests.Calls", "Shape", {text});
  EXPECT_EQ(std::get<std::u16string>(one.value), Zumrin::ArabicFixer::Fix(text));
  // Both sides get the same flags, so this checks how the arguments cross and not the shaping
  // rules themselves.
  auto three = domain_->Invoke("ScriptTests.Calls", "Shape3", {text, false, true});
  EXPECT_EQ(std::get<std::u16string>(three.value), Zumrin::ArabicFixer::Fix(text, false, true));
  EXPECT_NE(std::get<std::u16string>(one.value), std::get<std::u16string>(three.value))
      << "Hindu digits differ from Latin ones";
}

TEST_F(BindingsTest, ValuesCrossBothWays) {
  auto sum = domain_->Invoke("ScriptTests.Calls", "CallAdd", {int32_t{40}, int32_t{2}});
  EXPECT_EQ(std::get<int32_t>(sum.value), 42);
  auto combined =
      domain_->Invoke("ScriptTests.Calls", "Combine", {int64_t{1} << 40, 0.5f, 0.25, true});
  // Combine adds 0.5 * 10 = 5 and 0.25 * 100 = 25 to 2^40 and negates the sum. 2^40 needs more
  // than 32 bits, so a narrowed argument or result would show.
  EXPECT_EQ(std::get<int64_t>(combined.value), -((int64_t{1} << 40) + 5 + 25));
  // std::monostate crosses as a null reference, for which the fixture's Describe answers "null".
  auto described = domain_->Invoke("ScriptTests.Calls", "Describe", {std::monostate{}});
  EXPECT_EQ(std::get<std::u16string>(described.value), u"null");
}

TEST_F(BindingsTest, GenericMemberGetsItsTypeArgument) {
  // The native Pick creates whatever type it is handed, so the two answers differ only if each
  // caller's type argument arrives.
  EXPECT_EQ(std::get<std::u16string>(domain_->Invoke("ScriptTests.Calls", "PickPlayer").value),
            u"player");
  EXPECT_EQ(std::get<std::u16string>(domain_->Invoke("ScriptTests.Calls", "PickActor").value),
            u"base");
}

TEST_F(BindingsTest, UnboundMembersFailInTheScriptCall) {
  // A second domain without its binding tables, beside the fixture's own; the test has to dispose
  // it itself.
  auto bare = script_test::LoadedDomain(/*runBindings=*/false);
  auto result = bare->Invoke("ScriptTests.Calls", "CallAdd", {int32_t{1}, int32_t{2}});
  EXPECT_EQ(result.status, InvokeStatus::Threw);
  EXPECT_TRUE(log_.Contains("NotSupportedException: Fixture.Native::Add(int,int) is not bound"));
  bare->Dispose();
}

TEST_F(BindingsTest, AbsentTableIsSkippedSilently) {
  EXPECT_FALSE(script::BindingTables::Run("NoSuchBindings", *domain_));
  EXPECT_TRUE(log_.Entries().empty());
  // Shows that the lookup does find a table that exists, so the miss above is due to the name.
  EXPECT_NE(script::BindingTables::Find("ScriptBindings"), nullptr);
}

}  // namespace
