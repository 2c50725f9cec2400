// Scene bindings through the real runtime: every field kind, the logged failures with their
// exact texts, the three steps on component, plain and QBehaviour classes, and the manager's
// passes over the loaded scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ClassBind.h"
#include "framework/ClassBindMgr.h"
#include "framework/ScriptCarrier.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "tests/components/ComponentsFixture.h"

namespace componentstest {
namespace {

using engine::SceneObject;
using Vexa::Core::ClassBind;
using Vexa::Core::ClassBindMgr;
using Vexa::Core::ClassData;
using Vexa::Core::ClassField;
using Vexa::Core::FieldType;

ClassField Field(FieldType type, std::string name, std::string value) {
  return {type, std::move(name), std::move(value), nullptr};
}

std::shared_ptr<ClassData> Data(std::string className, Vexa::Core::FieldList fields = {},
                                bool activeAfter = true) {
  auto data = std::make_shared<ClassData>();
  data->className = std::move(className);
  data->fields = std::move(fields);
  data->activeAfter = activeAfter;
  return data;
}

class ClassBindTest : public ComponentsFixture {
 protected:
  engine::Ref<ClassBind> BindOn(const engine::Ref<SceneObject>& object,
                                std::vector<std::shared_ptr<ClassData>> bindings) {
    auto cb = object->AddComponent<ClassBind>();
    cb->scriptsToBind = std::move(bindings);
    return cb;
  }

  std::string Describe(const ClassData& data) {
    return CallText("HotScript.Bound", "Describe",
                    {script::ScriptValue(data.ClrInstance->ILInstance())});
  }

  bool Logged(const std::string& text) const {
    auto problems = Problems();
    return std::find(problems.begin(), problems.end(), text) != problems.end();
  }

  // A parent with a child path, a buddy script component, and the holder of the bindings.
  void BuildScene() {
    auto parent = SceneObject::Create("parent");
    auto child = SceneObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto leaf = SceneObject::Create("leaf");
    leaf->transform()->SetParent(child->transform());
    leaf->SetActive(false);  // the name lookup misses it, the path below "parent" finds it
    Add(SceneObject::Create("buddy"), "HotScript.Lifecycle", "pal");
    Trace();
  }
};

TEST_F(ClassBindTest, EveryFieldKindBindsItsValue) {
  BuildScene();
  auto holder = SceneObject::Create("holder");
  auto data = Data("Bound", {
                                Field(FieldType::String, "text", "hello"),
                                Field(FieldType::Bool, "flag", "True"),
                                Field(FieldType::String, "inherited", "from base"),
                                Field(FieldType::String, "Prop", "property"),
                                Field(FieldType::Number, "i8", "-8"),
                                Field(FieldType::Number, "u8", "255"),
                                Field(FieldType::Number, "i16", "-16"),
                                Field(FieldType::Number, "u16", "65535"),
                                Field(FieldType::Number, "i32", "-32"),
                                Field(FieldType::Number, "u32", "4294967295"),
                                Field(FieldType::Number, "i64", "-9223372036854775808"),
                                Field(FieldType::Number, "u64", "18446744073709551615"),
                                Field(FieldType::Number, "f32", "2.5"),
                                Field(FieldType::Number, "dec", "1234.5678"),
                                Field(FieldType::Number, "f64", "-0.125"),
                                Field(FieldType::SceneObject, "self", "${this}"),
                                Field(FieldType::SceneObject, "leaf", "parent/child/leaf"),
                                Field(FieldType::SceneComponent, "buddy", "buddy.Lifecycle"),
                                Field(FieldType::SceneComponent, "anyComponent", "buddy"),
                                Field(FieldType::NotSupported, "i32", "7"),
                                Field(FieldType::HotUpdateResource, "text", "asset"),
                            });
  BindOn(holder, {data});
  ClassBindMgr::Initialize(domain);
  EXPECT_TRUE(Problems().empty()) << Problems().front();
  EXPECT_EQ(Describe(*data),
            "hello|True|from base|property|-8|255|-16|65535|-32|4294967295|-9223372036854775808|"
            "18446744073709551615|2.5|1234.5678|-0.125|holder|leaf|pal|Lifecycle|holder");
  EXPECT_EQ(data->fields[1].value, "true");
  EXPECT_EQ(data->fields[17].value, "buddy");  // the name cut before its first "."
  EXPECT_TRUE(data->Added && data->BoundData && data->Activated);
}

TEST_F(ClassBindTest, BoolIsTrueOnlyForTrueInAnyCase) {
  auto yes = Data("Bound", {Field(FieldType::Bool, "flag", "TRUE")});
  auto no = Data("Bound", {Field(FieldType::Bool, "flag", "yes")});
  BindOn(SceneObject::Create("a"), {yes});
  BindOn(SceneObject::Create("b"), {no});
  ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Describe(*yes).substr(0, 13), "default|True|");
  EXPECT_EQ(Describe(*no).substr(0, 14), "default|False|");
}

TEST_F(ClassBindTest, FailuresAreLoggedWithTheirTextsAndTheOtherFieldsStillBind) {
  auto holder = SceneObject::Create("holder");
  auto data = Data("Bound", {
                                Field(FieldType::Number, "i16", "70000"),
                                Field(FieldType::String, "text", "bound"),
                                Field(FieldType::SceneObject, "self", "nowhere"),
                                Field(FieldType::SceneObject, "leaf", "nowhere/leaf"),
                                Field(FieldType::SceneComponent, "nope", "${this}"),
                                Field(FieldType::String, "ghost", "x"),
                                Field(FieldType::Number, "text", "5"),
                            });
  auto missing = Data("Missing");
  auto unbound = Data("PlainBound", {Field(FieldType::SceneObject, "text", "nowhere")});
  BindOn(holder, {data, missing, unbound});
  ClassBindMgr::Initialize(domain);

  auto problems = Problems();
  ASSERT_FALSE(problems.empty());
  const std::string parseFailure = "自动绑定holder出错：HotScript.Bound.i16获取值70000出错：";
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
    return p.rfind(parseFailure, 0) == 0 && p.find("，已跳过,") != std::string::npos;
  }));
  EXPECT_TRUE(Logged("自动绑定holder出错：nowhere对象被隐藏或不存在，无法获取，已跳过"));
  EXPECT_TRUE(Logged("自动绑定holder出错：nowhere/leaf对象被隐藏或不存在，无法获取，已跳过"));
  EXPECT_TRUE(Logged("自动绑定holder出错：HotScript.Bound.nope赋值出错：nope不存在"));
  EXPECT_TRUE(
      Logged("自动绑定holder出错：HotScript.Bound.ghost赋值出错：Object reference not set "
             "to an instance of an object，已跳过"));
  EXPECT_TRUE(Logged("自动绑定holder出错：HotScript.Missing不存在，已跳过"));
  EXPECT_TRUE(
      Logged("自动绑定holder出错：HotScript.PlainBound没有成功绑定数据，自动激活成功，但可能"
             "会抛出空异常！"));
  // The failed number, the missing objects and the number field of another type are left alone.
  EXPECT_NE(Describe(*data).find("bound|False|default|null|0|0|-1|"), std::string::npos)
      << Describe(*data);
  EXPECT_NE(Describe(*data).find("|none|none|none|none|holder"), std::string::npos);
  EXPECT_TRUE(unbound->Activated);
  EXPECT_FALSE(missing->Added);
}

TEST_F(ClassBindTest, AComponentClassIsConstructedWiredThenWokenAndTheClassBindIsGone) {
  auto holder = SceneObject::Create("holder");
  auto data = Data("Bound", {Field(FieldType::String, "text", "t")});
  auto cb = BindOn(holder, {data});
  ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Trace(), "Awake bound t");
  EXPECT_NE(Describe(*data).find("|holder"), std::string::npos);  // the constructor saw its object
  EXPECT_TRUE(data->ClrInstance->enabled());
  EXPECT_TRUE(cb);
  EXPECT_EQ(Frame(), "");
  EXPECT_FALSE(cb);
  EXPECT_EQ(Frame(), "Start bound|Late bound");
  EXPECT_EQ(Frame(), "Update bound|Late bound");
}

TEST_F(ClassBindTest, ClassesOverAFacadeComponentAreCarriedByTheComponentAdaptor) {
  auto quest = Data("Quest");
  auto unbound = Data("Unbound");
  BindOn(SceneObject::Create("holder"), {quest, unbound});
  ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Trace(), "Awake quest");
  for (const auto& data : {quest, unbound}) {
    ASSERT_TRUE(data->Activated) << data->className;
    EXPECT_TRUE(dynamic_cast<ComponentAdapter::Adaptor*>(data->ClrInstance.get()));
  }
  EXPECT_TRUE(Problems().empty()) << Problems().front();
  Frame();
  EXPECT_EQ(Frame(), "Start quest");
}

TEST_F(ClassBindTest, PlainAndQBehaviourClassesGetTheNonComponentAdaptor) {
  auto holder = SceneObject::Create("holder");
  auto plain = Data("PlainBound", {Field(FieldType::String, "text", "p")});
  auto q = Data("QBound");
  BindOn(holder, {plain, q});
  ClassBindMgr::Initialize(domain);
  // The last binding first; the plain constructor runs at its creation.
  EXPECT_EQ(Trace(), "Awake qbound on holder|new plain|Awake plain p");
}

TEST_F(ClassBindTest, ActiveAfterFalseLeavesTheInstanceValuedButAsleep) {
  auto holder = SceneObject::Create("holder");
  auto data = Data("Bound", {Field(FieldType::String, "text", "asleep")}, false);
  auto cb = BindOn(holder, {data});
  ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Trace(), "");
  EXPECT_EQ(Describe(*data).substr(0, 7), "asleep|");
  EXPECT_FALSE(data->ClrInstance->enabled());
  EXPECT_FALSE(data->Activated);
  Frame();
  EXPECT_FALSE(cb);
  EXPECT_EQ(Frame(), "");
}

TEST_F(ClassBindTest, NumbersParseTheSameUnderADecimalCommaCulture) {
  CallText("HotScript.Culture", "Use", {script::TextValue("de-DE")});
  auto data = Data("Bound", {Field(FieldType::Number, "f32", "2.5"),
                             Field(FieldType::Number, "dec", "1234.5678"),
                             Field(FieldType::Number, "f64", "-0.125")});
  BindOn(SceneObject::Create("holder"), {data});
  ClassBindMgr::Initialize(domain);
  EXPECT_NE(Describe(*data).find("|2.5|1234.5678|-0.125|"), std::string::npos) << Describe(*data);
  CallText("HotScript.Culture", "Use", {script::TextValue("")});
}

TEST_F(ClassBindTest, ThePassBindsTheLastFoundFirstAndInitializeBindsOnce) {
  auto a = BindOn(SceneObject::Create("a"),
                  {Data("PlainBound", {Field(FieldType::String, "text", "a")})});
  auto b = BindOn(SceneObject::Create("b"),
                  {Data("PlainBound", {Field(FieldType::String, "text", "b1")}),
                   Data("PlainBound", {Field(FieldType::String, "text", "b2")})});
  ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Trace(), "new plain|Awake plain b2|new plain|Awake plain b1|new plain|Awake plain a");
  auto late = BindOn(SceneObject::Create("late"), {Data("PlainBound")});
  ClassBindMgr::Initialize(domain);
  EXPECT_EQ(Trace(), "");
  ClassBindMgr::DoBind(a);  // found by the last full pass
  EXPECT_EQ(Trace(), "");
  ClassBindMgr::DoBind(late);
  EXPECT_EQ(Trace(), "new plain|Awake plain default");
}

TEST_F(ClassBindTest, EverySceneLoadBindsItsScene) {
  engine::SceneManager::Register("level", [] {
    auto cb = SceneObject::Create("loaded")->AddComponent<ClassBind>();
    cb->scriptsToBind = {Data("PlainBound", {Field(FieldType::String, "text", "level")})};
  });
  ClassBindMgr::Initialize(domain);
  const engine::Scene first = engine::SceneManager::GetActiveScene();
  engine::SceneManager::LoadScene("level");
  std::string seen = Frame();
  EXPECT_NE(seen.find("Awake plain level"), std::string::npos) << seen;
  const auto& scenes = ClassBindMgr::LoadedScenes();
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back(), engine::SceneManager::GetActiveScene());
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), first), 0);  // unloaded
}

}  // namespace
}  // namespace componentstest
