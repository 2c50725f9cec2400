// Steps 4 to 7 of the script host's set-up: the delegate shapes and converters per domain, the
// mapper's exporters and importers per process, and what they do for script callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/json/JsonTables.h"
#include "platform/script/DelegateRegistry.h"
#include "script_host/bindings/DelegateConverterList.h"
#include "script_host/bindings/DelegateShapeLists.h"
#include "script_host/bindings/QorvaneRegisters.h"
#include "script_host/bindings/RegistrationHelpers.h"
#include "tests/json/JsonTestNatives.h"
#include "tests/json/ScriptedTest.h"

namespace {

using script::DelegateShape;
using script::InvokeStatus;

class RegistrationsTest : public jsontest::ScriptedTest {
 protected:
  script::DelegateRegistry& Delegates() { return domain_->Delegates(); }
};

size_t CountFunctions(const std::vector<DelegateShape>& shapes) {
  return std::count_if(shapes.begin(), shapes.end(),
                       [](const DelegateShape& s) { return s.IsFunction(); });
}

TEST_F(RegistrationsTest, ShapesAreRegisteredInListOrderWithTheirRepeats) {
  const std::vector<DelegateShape> registered = Delegates().Shapes();
  ASSERT_EQ(registered.size(), 91u);
  const std::vector<DelegateShape> first(registered.begin(), registered.begin() + 40);
  const std::vector<DelegateShape> second(registered.begin() + 40, registered.end());
  EXPECT_EQ(CountFunctions(first), 38u);
  EXPECT_EQ(CountFunctions(second), 1u);
  EXPECT_EQ(first.front().ToString(),
            "Engine.Transform(System.Collections.Generic.KeyValuePair<Engine.Transform,"
            "System.Int64>)");
  EXPECT_EQ(first[14].ToString(), "System.Void(Engine.Vector2)");
  EXPECT_EQ(first[39].ToString(), "System.String(ComponentAdapter/Adaptor)");
  EXPECT_EQ(second[2].ToString(), "System.Void(Script.Platform.Pay.PayedData)");
  EXPECT_EQ(second[29].ToString(), "System.Boolean(<script instance>)");
  EXPECT_EQ(second[50].ToString(), "System.Void(Engine.GameObject,Engine.GameObject)");
  // The three repeated shapes, both registrations kept.
  EXPECT_EQ(first[16], first[30]);
  EXPECT_EQ(second[19], second[28]);
  EXPECT_EQ(second[40], second[43]);
  EXPECT_EQ(first[16].ToString(), "System.Single()");
}

TEST_F(RegistrationsTest, ConvertersCoverEveryNamedTypeAndTheRepeatReplaces) {
  const auto& rows = Vexa::Helper::DelegateConverterRows();
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(Delegates().ConverterCount(), 39u) << "rows 28 and 35 share one callback type";
  EXPECT_EQ(rows[27].callbackType, rows[34].callbackType);
  for (const auto& row : rows)
    EXPECT_TRUE(Delegates().HasConverter(row.callbackType)) << row.callbackType;
  const size_t argumentless = std::count_if(
      rows.begin(), rows.end(), [](const auto& row) { return row.wrapped.IsArgumentless(); });
  EXPECT_EQ(argumentless, 4u);
  size_t wrappedRegistered = 0;
  for (const auto& row : rows)
    wrappedRegistered += !row.wrapped.IsArgumentless() && Delegates().HasShape(row.wrapped);
  EXPECT_EQ(wrappedRegistered, 36u) << "every other wrapped shape comes from the shape lists";
}

TEST_F(RegistrationsTest, UnregisteredShapeFailsInThatScriptCall) {
  EXPECT_EQ(Text("JsonTests.Callbacks", "HandLongInt"),
            "NotSupportedException: callback shape System.Void(System.Int64,System.Int32) is not "
            "registered in this script domain");
  EXPECT_FALSE(jsontest::Kept().IsAlive());
}

TEST_F(RegistrationsTest, ServiceResultRecordReachesTheScriptLambdaFromAnotherThread) {
  ASSERT_EQ(domain_->Invoke("JsonTests.Callbacks", "HandPayed").status, InvokeStatus::Ok);
  const script::ScriptCallback callback = jsontest::Kept();
  ASSERT_TRUE(callback);
  const script::ScriptType type = domain_->GetType("Script.Platform.Pay.PayedData");
  const script::ScriptRef record = type.New();
  ASSERT_TRUE(type.Field("code").Set(record, int32_t{1}));
  ASSERT_TRUE(type.Field("receipt").Set(record, script::TextValue("receipt")));
  script::InvokeResult result;
  std::thread([&] { result = callback.Invoke({record}); }).join();
  EXPECT_EQ(result.status, InvokeStatus::Ok);
  EXPECT_EQ(Text("JsonTests.Callbacks", "Got"), "1 receipt on another thread");
  EXPECT_TRUE(Problems().empty());
}

TEST_F(RegistrationsTest, ConverterOfAnotherShapeConvertsAndFailsAtEachCall) {
  ASSERT_EQ(domain_->Invoke("JsonTests.Callbacks", "HandFloatGetter").status, InvokeStatus::Ok);
  const script::ScriptCallback plain = jsontest::Kept();
  const script::ScriptCallback intGetter =
      Delegates().Convert("Tweening.TweenGetter<System.Int32>", plain);
  EXPECT_TRUE(intGetter) << "the conversion itself does not complain";
  EXPECT_TRUE(Problems().empty());
  script::InvokeResult first;
  std::thread([&] { first = intGetter.Invoke(); }).join();
  EXPECT_EQ(first.status, InvokeStatus::Threw);
  EXPECT_EQ(intGetter.Invoke().status, InvokeStatus::Threw);
  ASSERT_EQ(Problems().size(), 2u);
  EXPECT_EQ(Problems()[0],
            "InvalidCastException: a script callback System.Single() cannot serve as "
            "System.Int32()");

  const script::ScriptCallback floatGetter =
      Delegates().Convert("Tweening.TweenGetter<System.Single>", plain);
  script::InvokeResult value;
  std::thread([&] { value = floatGetter.Invoke(); }).join();
  ASSERT_EQ(value.status, InvokeStatus::Ok);
  EXPECT_EQ(std::get<float>(value.value), 2.5f);
}

TEST_F(RegistrationsTest, ScriptTypesMatchTheWildcardAlsoAsTypeArguments) {
  // First list, row 29: a function of a list of script instances to bool.
  ASSERT_EQ(domain_->Invoke("JsonTests.Callbacks", "HandListTest").status, InvokeStatus::Ok);
  EXPECT_EQ(jsontest::Kept().Shape().ToString(),
            "System.Boolean(System.Collections.Generic.List<JsonTests.Item>)");
  // Converter 32: the predicate over script instances, for a script type of the test scripts.
  ASSERT_EQ(domain_->Invoke("JsonTests.Callbacks", "HandItemPredicate").status, InvokeStatus::Ok);
  const script::ScriptCallback predicate = jsontest::Kept();
  const script::ScriptType item = domain_->GetType("JsonTests.Item");
  const script::ScriptRef three = item.New();
  ASSERT_TRUE(item.Field("count").Set(three, int32_t{3}));
  EXPECT_EQ(std::get<bool>(predicate.Invoke({three}).value), true);
  EXPECT_EQ(std::get<bool>(predicate.Invoke({item.New()}).value), false);
  EXPECT_TRUE(Problems().empty());
}

TEST_F(RegistrationsTest, TreeCallbackConverterWrapsThePlainCallback) {
  ASSERT_EQ(domain_->Invoke("JsonTests.Callbacks", "HandTree").status, InvokeStatus::Ok);
  const script::ScriptCallback plain = jsontest::Kept();
  EXPECT_EQ(plain.Shape().ToString(), "System.Void(Json.JsonData)");
  const script::ScriptCallback converted =
      Delegates().Convert("System.Action<Json.JsonData>", plain);
  EXPECT_EQ(converted.Invoke({script::ScriptValue{}}).status, InvokeStatus::Ok);
  EXPECT_EQ(std::get<int32_t>(domain_->Invoke("JsonTests.Callbacks", "TreeCalls").value), 1);
}

TEST_F(RegistrationsTest, MapperTablesHoldFifteenExportersAndSixteenImporters) {
  const json::JsonTables& tables = json::JsonTables::Process();
  EXPECT_EQ(tables.ExporterCount(), 15u);
  EXPECT_EQ(tables.ImporterCount(), 16u);
  EXPECT_TRUE(tables.FindExporter("System.Single"));
  EXPECT_TRUE(tables.FindImporter(json::JsonKind::String, "System.Single"));
  EXPECT_TRUE(tables.FindImporter(json::JsonKind::Double, "System.Single"));
  EXPECT_FALSE(tables.FindImporter(json::JsonKind::Integer, "System.Single"));
  EXPECT_TRUE(tables.FindExporter("Vexa.Core.BindableProperty<System.Decimal>"));
  EXPECT_FALSE(
      tables.FindImporter(json::JsonKind::Double, "Vexa.Core.BindableProperty<System.Double>"));
}

TEST_F(RegistrationsTest, QorvaneRegistersRegisterNothing) {
  Qorvane::Helper::DelegateConvertorRegister converters;
  Qorvane::Helper::FunctionDelegateRegister functions;
  Qorvane::Helper::MethodDelegateRegister methods;
  const uint64_t generation = json::JsonTables::Process().Generation();
  for (Vexa::Interface::IRegisterHelper* helper :
       std::initializer_list<Vexa::Interface::IRegisterHelper*>{&converters, &functions, &methods})
    helper->Register(*domain_);
  EXPECT_EQ(Delegates().Shapes().size(), 91u);
  EXPECT_EQ(Delegates().ConverterCount(), 39u);
  EXPECT_EQ(json::JsonTables::Process().Generation(), generation);
}

TEST_F(RegistrationsTest, SecondStartRegistersEverythingAgainWithOneEntryPerKey) {
  const auto* functionHelper = &Vexa::Helper::RegisterFunctionDelegateHelper::Instance();
  const auto* mapperHelper = &Vexa::Helper::RegisterJsonMapperHelper::Instance();
  const uint64_t generation = json::JsonTables::Process().Generation();
  domain_->Dispose();
  domain_ = StartScripts();
  ASSERT_TRUE(domain_);
  EXPECT_EQ(&Vexa::Helper::RegisterFunctionDelegateHelper::Instance(), functionHelper);
  EXPECT_EQ(&Vexa::Helper::RegisterJsonMapperHelper::Instance(), mapperHelper);
  EXPECT_EQ(Delegates().Shapes().size(), 91u);
  EXPECT_EQ(Delegates().ConverterCount(), 39u);
  EXPECT_EQ(json::JsonTables::Process().Generation(), generation + 31) << "31 registrations";
  EXPECT_EQ(json::JsonTables::Process().ExporterCount(), 15u);
  EXPECT_EQ(json::JsonTables::Process().ImporterCount(), 16u);
  EXPECT_EQ(Text("JsonTests.Edges", "Run", {script::TextValue("int write"), script::TextValue("")}),
            R"({"p":"-12"})");
  EXPECT_EQ(
      Text("JsonTests.Edges", "Run", {script::TextValue("float exporter"), script::TextValue("")}),
      R"({"value":0.1} {"value":1.0} {"value":100000.0})");
}

}  // namespace
