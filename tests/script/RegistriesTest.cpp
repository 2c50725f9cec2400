// The per-domain registries for cross-binding adaptors and value-type default instances.
#include <gtest/gtest.h>

#include "platform/script/AdaptorRegistry.h"
#include "platform/script/ValueTypeFactories.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

using script::CrossBindingAdaptor;
using script::ScriptRef;
using script::ScriptValue;

class RegistriesTest : public script_test::ScriptDomainTest {};

// Adaptors hand back a shared_ptr<void>, so the test casts to this type to read which adaptor made
// the object and for which instance.
struct NativeCounterpart {
  std::string kind;
  ScriptRef instance;
};

CrossBindingAdaptor AdaptorFor(const char* base, const char* kind) {
  // The lambda keeps the kind pointer and makes a string of it only when it runs, so callers must
  // pass text that outlives the registration, such as a literal.
  return {base, kind, [kind](const ScriptRef& instance) -> std::shared_ptr<void> {
            return std::make_shared<NativeCounterpart>(NativeCounterpart{kind, instance});
          }};
}

TEST_F(RegistriesTest, AdaptorOfTheNearestBaseOrInterface) {
  auto& adaptors = domain_->Adaptors();
  EXPECT_TRUE(adaptors.Register(AdaptorFor("HotScript.Behaviour", "BehaviourAdaptor")));
  EXPECT_TRUE(adaptors.Register(AdaptorFor("HotScript.BaseActor", "ActorAdaptor")));
  EXPECT_TRUE(adaptors.Register(AdaptorFor("HotScript.IScored", "ScoredAdaptor")));
  // A second plain adaptor for a taken base is refused and logged, and the first one stays, so the
  // count below is 3 and not 4.
  EXPECT_FALSE(adaptors.Register(AdaptorFor("HotScript.BaseActor", "Second")));
  EXPECT_TRUE(log_.Contains("cross-binding adaptor for HotScript.BaseActor is already registered"));
  EXPECT_EQ(adaptors.Count(), 3u);

  // Player could be served by all three: BaseActor, Behaviour further up, and the interface
  // IScored. The closest base class wins, ahead of the interface.
  const auto* forPlayer = adaptors.For(domain_->GetType("HotScript.Player"));
  ASSERT_NE(forPlayer, nullptr);
  EXPECT_EQ(forPlayer->adaptorType, "ActorAdaptor") << "the nearest base class first";
  // BaseActor has an adaptor registered under its own name, yet the search starts above the type
  // itself and ends at Behaviour.
  const auto* forActor = adaptors.For(domain_->GetType("HotScript.BaseActor"));
  ASSERT_NE(forActor, nullptr);
  EXPECT_EQ(forActor->adaptorType, "BehaviourAdaptor") << "a type derives from its bases only";
  EXPECT_EQ(adaptors.For(domain_->GetType("HotScript.Vec")), nullptr);

  const ScriptRef player = domain_->GetType("HotScript.Player").New();
  // The cast is valid because every adaptor registered in this test makes a NativeCounterpart.
  auto made = std::static_pointer_cast<NativeCounterpart>(adaptors.CreateFor(player));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->kind, "ActorAdaptor");
  EXPECT_TRUE(made->instance.SameObject(player));
  EXPECT_EQ(adaptors.CreateFor(ScriptRef()), nullptr);
}

TEST_F(RegistriesTest, AdaptorOfAnInterface) {
  // With no adaptor on a base class of Player, the lookup falls back to the interface it
  // implements.
  domain_->Adaptors().Register(AdaptorFor("HotScript.IScored", "ScoredAdaptor"));
  const auto* adaptor = domain_->Adaptors().For(domain_->GetType("HotScript.Player"));
  ASSERT_NE(adaptor, nullptr);
  EXPECT_EQ(adaptor->adaptorType, "ScoredAdaptor");
}

TEST_F(RegistriesTest, AdaptorsThatNarrowTheirFormsShareABaseAndServeInRegistrationOrder) {
  auto& adaptors = domain_->Adaptors();
  // An adaptor with an accepts predicate narrows the types it takes, which is what lets two of
  // them register for one base.
  CrossBindingAdaptor never = AdaptorFor("HotScript.BaseActor", "Never");
  never.accepts = [](const script::ScriptType&) { return false; };
  CrossBindingAdaptor always = AdaptorFor("HotScript.BaseActor", "Always");
  always.accepts = [](const script::ScriptType&) { return true; };
  EXPECT_TRUE(adaptors.Register(never));
  EXPECT_TRUE(adaptors.Register(always));
  // Without a predicate it would claim the whole base, which is already taken, so it is refused.
  EXPECT_FALSE(adaptors.Register(AdaptorFor("HotScript.BaseActor", "Unnarrowed")));

  CrossBindingAdaptor several = AdaptorFor("HotScript.Unrelated", "Several");
  several.alsoServes = {"HotScript.IScored"};
  EXPECT_TRUE(adaptors.Register(several));
  CrossBindingAdaptor again = AdaptorFor("HotScript.Other", "Again");
  again.alsoServes = {"HotScript.IScored"};
  // One taken name refuses the whole registration, although HotScript.Other itself is free; Again
  // is therefore missing from the list below.
  EXPECT_FALSE(adaptors.Register(again)) << "IScored is served already";

  EXPECT_EQ(adaptors.AdaptorTypes(), (std::vector<std::string>{"Never", "Always", "Several"}));
  // Never is asked first and declines, so Always serves. Several would match through IScored, but
  // a base class goes before an interface.
  EXPECT_EQ(adaptors.For(domain_->GetType("HotScript.Player"))->adaptorType, "Always");
}

TEST_F(RegistriesTest, DefaultValuesOfValueTypes) {
  const auto vec = domain_->GetType("HotScript.Vec");
  // With no factory registered, a struct comes back as a zeroed instance behind a ScriptRef, while
  // System.Int32 comes back as a plain int32_t.
  const ScriptValue zero = domain_->DefaultValue(vec);
  EXPECT_FLOAT_EQ(std::get<float>(vec.Field("x").Get(std::get<ScriptRef>(zero))), 0.0f);
  EXPECT_EQ(std::get<int32_t>(domain_->DefaultValue(domain_->GetType("System.Int32"))), 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      domain_->DefaultValue(domain_->GetType("HotScript.Player"))))
      << "reference types default to null";

  auto& factories = domain_->ValueTypes();
  // The factories capture vec by reference, so they may run only while this test body does.
  factories.Register("HotScript.Vec", [&] { return ScriptValue(vec.New({1.0f, 2.0f})); });
  factories.Register("HotScript.Vec", [&] { return ScriptValue(vec.New({3.0f, 4.0f})); });
  EXPECT_TRUE(factories.Has("HotScript.Vec"));
  const ScriptValue made = domain_->DefaultValue(vec);
  EXPECT_FLOAT_EQ(std::get<float>(vec.Field("x").Get(std::get<ScriptRef>(made))), 3.0f)
      << "a later factory replaces an earlier one";

  // A value-type parameter given nothing gets the default instance.
  const ScriptRef player = domain_->GetType("HotScript.Player").New();
  // The position then holds (3, 4) from the second factory; a y of 4 rules out both the zeroed
  // default and the first factory's 2.
  EXPECT_TRUE(domain_->GetType("HotScript.Player").Field("position").Set(player, std::monostate{}));
  const auto position = domain_->GetType("HotScript.Player").Field("position").Get(player);
  EXPECT_FLOAT_EQ(std::get<float>(vec.Field("y").Get(std::get<ScriptRef>(position))), 4.0f);
}

TEST_F(RegistriesTest, NullableFactoryYieldsNoValue) {
  domain_->ValueTypes().Register("System.Nullable<System.Boolean>",
                                 [] { return ScriptValue(std::monostate{}); });
  EXPECT_TRUE(domain_->ValueTypes().Has("System.Nullable<System.Boolean>"));
  // The outer result tells whether a factory exists, the inner value what it made: here a factory
  // ran and gave null, whereas the unregistered UInt32 form below has no outer result.
  const auto made = domain_->ValueTypes().Make("System.Nullable<System.Boolean>");
  ASSERT_TRUE(made);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*made));
  EXPECT_FALSE(domain_->ValueTypes().Make("System.Nullable<System.UInt32>"));
}

}  // namespace
