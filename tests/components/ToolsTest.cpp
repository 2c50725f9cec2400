// Vexa.Core.Tools: the scene lookups through the adaptors' records, the QBehaviour tests, the
// conversions and the transfer texts, as scripts call them and as native code does.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include "framework/ClassBindMgr.h"
#include "framework/Tools.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "tests/components/ComponentsFixture.h"

namespace componentstest {
namespace {

using engine::SceneObject;
using script::TextValue;

class ToolsTest : public ComponentsFixture {
 protected:
  std::string Probe(std::string_view method,
                    const std::vector<script::ScriptValue>& arguments = {}) {
    return CallText("HotScript.ToolsProbe", method, arguments);
  }
};

TEST_F(ToolsTest, TransferTextsTakeTheRowOfTheirSize) {
  struct Case {
    int64_t bytes;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{512, "512.00B"},
                                         {1024, "1.00KB"},
                                         {1536, "1.50KB"},
                                         {1048575, "1024.00KB"},
                                         {1048576, "1.00MB"},
                                         {-5, "-5.00B"}}) {
    EXPECT_EQ(CallText("Vexa.Core.Tools", "GetDisplaySize", {c.bytes}), c.shown) << c.bytes;
  }
  EXPECT_EQ(CallText("Vexa.Core.Tools", "GetDisplaySpeed", {1536.0f}), "1.50KB/s");
  EXPECT_EQ(CallText("Vexa.Core.Tools", "GetDisplaySpeed", {3145728.0f}), "3.00MB/s");
}

TEST_F(ToolsTest, ConversionsFallBackToTheDefaultAndLogOnlyRealFailures) {
  EXPECT_EQ(Probe("ConvertToInt", {TextValue("")}), "Int32 0");
  EXPECT_TRUE(Problems().empty());
  EXPECT_EQ(Probe("ConvertToInt", {TextValue("12")}), "Int32 12");
  EXPECT_EQ(Probe("ConvertToText", {TextValue("")}), "");
  EXPECT_EQ(Probe("ConvertNullToInt"), "null");
  EXPECT_EQ(Probe("ConvertToInt", {TextValue("abc")}), "Int32 0");
  ASSERT_EQ(Problems().size(), 1u);
  EXPECT_EQ(Problems()[0].rfind("类型转换出错：'abc' ==> System.Int32\n", 0), 0u) << Problems()[0];
}

TEST_F(ToolsTest, EnsureEndWithAppendsOnlyAMissingSuffix) {
  EXPECT_EQ(Probe("EnsureEndWith", {TextValue("a/"), TextValue("/")}), "a/");
  EXPECT_EQ(Probe("EnsureEndWith", {TextValue("a"), TextValue("/")}), "a/");
  EXPECT_EQ(Probe("EnsureEndWith", {TextValue("a"), TextValue("")}), "a");
}

TEST_F(ToolsTest, TimeStampCountsWholeSecondsSince1970) {
  const auto stamp =
      std::get<int64_t>(domain->GetType("Vexa.Core.Tools").Property("TimeStamp").Get({}));
  EXPECT_NEAR(static_cast<double>(stamp), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ToolsTest, QBehaviourTestByTypeExcludesTheBaseByNameIncludesIt) {
  EXPECT_EQ(Probe("QBehaviourTests"), "False True True True False");
  EXPECT_TRUE(Vexa::Core::Tools::IsQBehaviourType(*domain, "Vexa.Core.QBehaviour"));
  EXPECT_TRUE(Vexa::Core::Tools::IsQBehaviourType(*domain, "HotScript.QThing"));
  EXPECT_FALSE(Vexa::Core::Tools::IsQBehaviourType(*domain, "HotScript.Plain"));
}

TEST_F(ToolsTest, TypesByNameAndCallsByName) {
  EXPECT_EQ(Probe("Types"), "True False True True");
  domain->Invoke("HotScript.ToolsProbe", "Invoke");
  EXPECT_EQ(Trace(), "invoked");
}

TEST_F(ToolsTest, ComponentLookupsMatchDerivedClassesInterfacesAndInactiveChildren) {
  auto object = SceneObject::Create("holder");
  auto base = Add(object, "HotScript.Lifecycle", "base");
  Add(object, "HotScript.Scored", "scored");
  object->AddComponent<ComponentAdapter::Adaptor>();  // carries nothing: never matches
  auto child = SceneObject::Create("child");
  child->transform()->SetParent(object->transform());
  child->SetActive(false);
  Add(child, "HotScript.Derived", "hidden");
  script::ScriptRef on = base->ILInstance();

  EXPECT_EQ(Probe("Found", {on, TextValue("HotScript.Lifecycle"), false}), "base;scored;");
  EXPECT_EQ(Probe("Found", {on, TextValue("HotScript.Scored"), false}), "scored;");
  EXPECT_EQ(Probe("Found", {on, TextValue("HotScript.Lifecycle"), true}), "base;scored;hidden;");
  EXPECT_EQ(Probe("FoundByType", {on}), "1 scored");
  EXPECT_EQ(Probe("InstanceForField", {on}), "scored");

  EXPECT_EQ(Vexa::Core::Tools::GetHotComponent(*object, *domain, "HotScript.IScored").size(), 1u);
  EXPECT_TRUE(Vexa::Core::Tools::GetHotComponent(*SceneObject::Create("bare"), *domain,
                                                 "HotScript.Lifecycle")
                  .empty());
  EXPECT_TRUE(Vexa::Core::Tools::GetSceneObject(
                  engine::Ref<engine::EngineObject>(object->transform())) == object);
  EXPECT_TRUE(Vexa::Core::Tools::FindGOForHotClass(on) == object);
}

TEST_F(ToolsTest, AllAdaptorsOfActiveObjectsFilteredAsListOrArray) {
  auto object = SceneObject::Create("holder");
  Add(object, "HotScript.Lifecycle", "base");
  Add(object, "HotScript.Scored", "scored");
  object->AddComponent<ComponentAdapter::Adaptor>();  // carries nothing: never matches
  auto hidden = SceneObject::Create("hidden");
  hidden->SetActive(false);
  Add(hidden, "HotScript.Lifecycle", "hidden");

  EXPECT_EQ(Probe("AllAdaptors", {TextValue("HotScript.Lifecycle")}),
            "3 adaptors, list base;scored; array base;scored; same True");
  EXPECT_EQ(Probe("AllAdaptors", {TextValue("HotScript.IScored")}),
            "3 adaptors, list scored; array scored; same True");

  EXPECT_EQ(Probe("DestroyFirstAdaptor"), "holder");
  engine.RunFrame();
  EXPECT_EQ(Probe("AllAdaptors", {TextValue("HotScript.Lifecycle")}),
            "2 adaptors, list scored; array scored; same True");
  EXPECT_TRUE(std::get<bool>(domain->Invoke("HotScript.ToolsProbe", "DoomedIsGone").value));
}

TEST_F(ToolsTest, FindObjectsOfTypeAllSearchesTheLoadedScenesInactiveObjectsIncluded) {
  auto object = SceneObject::Create("root");
  Add(object, "HotScript.Lifecycle", "root");
  auto child = SceneObject::Create("child");
  child->transform()->SetParent(object->transform());
  child->SetActive(false);
  Add(child, "HotScript.Derived", "hidden child");
  Add(SceneObject::Create("second root"), "HotScript.Scored", "second");
  auto kept = SceneObject::Create("kept");
  kept->SurviveSceneLoads();
  Add(kept, "HotScript.Lifecycle", "kept");

  EXPECT_EQ(Probe("AllOfType"), "") << "no scene is searched before the scene binding starts";
  Vexa::Core::ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Probe("AllOfType"), "root;hidden child;second;");
  auto other = NewDomain();  // one domain's lookups never hand out another's instances
  EXPECT_EQ(std::get<int32_t>(other->Invoke("HotScript.ToolsProbe", "CountAll").value), 0);
  other->Dispose();

  engine::SceneManager::Register(
      "level", [this] { Add(SceneObject::Create("level root"), "HotScript.Lifecycle", "level"); });
  engine::SceneManager::LoadScene("level");
  engine.RunFrame();
  EXPECT_EQ(Probe("AllOfType"), "level;") << "the unloaded scene is skipped";
}

TEST_F(ToolsTest, DestroyHotComponentDestroysTheCarrierOfThatInstance) {
  auto object = SceneObject::Create("holder");
  auto keep = Add(object, "HotScript.Lifecycle", "keep");
  auto doomed = Add(object, "HotScript.Lifecycle", "doomed");
  Trace();
  domain->Invoke("HotScript.ToolsProbe", "DestroyOn", {keep->ILInstance(), doomed->ILInstance()});
  EXPECT_TRUE(doomed);  // at the end of the frame
  engine.RunFrame();
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(keep);
}

}  // namespace
}  // namespace componentstest
