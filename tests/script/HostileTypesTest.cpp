// Script types that Mono itself cannot take from native code (a throwing type initializer, open
// generic types and methods): every way in reports and refuses, and the domain stays usable.
#include <gtest/gtest.h>

#include <functional>

#include "platform/script/DomainScope.h"
#include "platform/script/FastMethod.h"
#include "platform/script/ScriptDomain.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::InvokeStatus;
using script::ScriptValue;

// Each test drives types that cannot be used normally and then calls ExpectDomainUsable, to show
// that the refusals did no lasting damage to the domain.
class HostileTypesTest : public script_test::ScriptDomainTest {
 protected:
  script::ScriptType Type(const char* name) const { return domain_->GetType(name); }

  // Calls a harmless method of ScriptTests.Hostile; a domain left in a bad state would miss the Ok
  // or the 7.
  void ExpectDomainUsable() {
    auto fine = domain_->Invoke("ScriptTests.Hostile", "Fine");
    EXPECT_EQ(fine.status, InvokeStatus::Ok);
    EXPECT_EQ(std::get<int32_t>(fine.value), 7);
  }
};

TEST_F(HostileTypesTest, ThrowingTypeInitializersFailTheCallOnly) {
  struct Case {
    const char* name;
    std::function<bool()> failed;  // runs the access; true when it reported failure
  };
  // The order matters for the first two cases, which make the same access twice.
  const Case cases[] = {
      {"static method",
       [&] {
         return domain_->Invoke("ScriptTests.BadStatic", "Read").status == InvokeStatus::Threw;
       }},
      {"static method again",
       [&] {
         // .NET runs a failed initializer only once and raises the exception again on later
         // access, so the second try must fail in the same way.
         return domain_->Invoke("ScriptTests.BadStatic", "Read").status == InvokeStatus::Threw;
       }},
      {"field initializer",
       [&] {
         return domain_->Invoke("ScriptTests.BadInit", "Read").status == InvokeStatus::Threw;
       }},
      {"constructor", [&] { return !Type("ScriptTests.BadInstance").New(); }},
      {"instance method",
       [&] {
         // Skipping the constructor gives an object to call Get on, so this case covers the
         // instance call and not construction.
         auto instance = Type("ScriptTests.BadInstance").New(/*runConstructor=*/false);
         return domain_->Invoke(instance, "Get").status == InvokeStatus::Threw;
       }},
      {"static field read",
       [&] {
         // A field read has no status, so failure shows as std::monostate. The empty reference
         // stands for "no instance", as the field is static.
         auto value = Type("ScriptTests.BadStatic").Field("value").Get({});
         return std::holds_alternative<std::monostate>(value);
       }},
      {"static field write",
       [&] { return !Type("ScriptTests.BadStatic").Field("value").Set({}, int32_t{2}); }},
      {"fast path",
       [&] {
         // The fast path has no status either: failure is the default result 0 together with the
         // log entry checked below.
         script::FastMethod<int32_t()> read(Type("ScriptTests.BadStatic").Method("Read", 0));
         script::DomainScope scope(*domain_);
         return read(scope) == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the logged exception must come from this access and not from
    // an earlier one.
    engine::LogCapture log;
    EXPECT_TRUE(c.failed());
    EXPECT_TRUE(log.Contains("TypeInitializationException"));
  }
  // Here the script's own handler turns the exception into -1, so native code sees a normal
  // result.
  auto caught = domain_->Invoke("ScriptTests.Hostile", "CatchBadStatic");
  EXPECT_EQ(std::get<int32_t>(caught.value), -1) << "scripts still catch it themselves";
  ExpectDomainUsable();
}

TEST_F(HostileTypesTest, OpenGenericTypesAndMethodsAreRefused) {
  // In metadata names `1 is the number of type parameters, and a slash separates a nested type
  // from its outer one.
  const auto open = Type("ScriptTests.Open`1");
  const auto inner = Type("ScriptTests.Open`1/Inner");
  // This base is an instantiation, but its argument is itself an unbound type parameter. It is
  // therefore still open, though it is not the plain definition that open holds.
  const auto stillOpen = Type("ScriptTests.StillOpen`1").BaseType();  // Open<U>
  ASSERT_TRUE(open && inner && stillOpen);
  struct Case {
    const char* name;
    std::function<bool()> refused;
  };
  const Case cases[] = {
      {"generic method with a null argument",
       [&] {
         return domain_->Invoke("ScriptTests.Hostile", "Generic", {std::monostate{}}).status ==
                InvokeStatus::BadArguments;
       }},
      {"generic method without parameters",
       [&] {
         // With no parameters there is no argument to blame: BadArguments here comes from the
         // method being generic.
         return domain_->Invoke("ScriptTests.Hostile", "RunGame").status ==
                InvokeStatus::BadArguments;
       }},
      {"static method of an open type",
       [&] {
         return open.Method("Count", 0).Invoke(std::vector<ScriptValue>{}).status ==
                InvokeStatus::BadArguments;
       }},
      {"static field of an open type",
       [&] { return std::holds_alternative<std::monostate>(open.Field("count").Get({})); }},
      {"static field of an open base", [&] { return !stillOpen.Field("count").Set({}, 1); }},
      {"type nested in an open type", [&] { return !inner.New() && !inner.New(false); }},
      {"default of an open struct",
       [&] {
         // An open struct has no known layout, so there is no default value to build and the
         // result stays empty.
         return std::holds_alternative<std::monostate>(
             domain_->DefaultValue(Type("ScriptTests.OpenPair`1")));
       }},
      {"fast path of an open type",
       [&] { return !script::FastMethod<int32_t()>(open.Method("Count", 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.refused());
  }
  // The same members as above, now with the type argument fixed to int. They must work and give 3,
  // so the refusals depend on openness and not on generics as such.
  const auto closed = Type("ScriptTests.ClosedOpen").BaseType();  // Open<int>
  EXPECT_EQ(std::get<int32_t>(closed.Field("count").Get({})), 3) << "closed generics still work";
  EXPECT_EQ(std::get<int32_t>(closed.Method("Count", 0).Invoke(std::vector<ScriptValue>{}).value),
            3);
  ExpectDomainUsable();
}

// Without the fixture assembly, ScriptTests.NeedsFixture (a struct with a fixture field) does not
// load: it has no default to pass for a null argument.
TEST(HostileTypesLoadTest, AStructThatDoesNotLoadIsRefusedAsArgument) {
  // Creates its own domain, because the fixture class is not used here and this test must leave
  // the fixture assembly out.
  engine::LogCapture log;
  auto domain = script::ScriptDomain::Create();
  ASSERT_TRUE(domain->LoadAssembly(script_test::CallsImage()));
  // The null would have to become a default struct, which cannot be built, so the call is refused
  // before the script method starts.
  auto taken = domain->Invoke("ScriptTests.Hostile", "TakeNeedsFixture", {std::monostate{}});
  EXPECT_EQ(taken.status, InvokeStatus::BadArguments);
  EXPECT_TRUE(log.Contains("null does not fit ScriptTests.NeedsFixture"));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      domain->DefaultValue(domain->GetType("ScriptTests.NeedsFixture"))));
  // Another method of the same class still runs: one type that does not load spoils only the calls
  // that need it.
  EXPECT_EQ(std::get<int32_t>(domain->Invoke("ScriptTests.Hostile", "Fine").value), 7);
  domain->Dispose();
}

}  // namespace
