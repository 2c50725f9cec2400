// Script components made by a script's AddComponent and Instantiate: wired to their adaptors as
// the scene binding wires them (constructor after the wiring, before the wake-up), copies of the
// source instances on clones, copied scene bindings that never bind twice, and native classes as
// the engine adds and clones them.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/ClassBind.h"
#include "framework/ClassBindMgr.h"
#include "framework/EngineWrappers.h"
#include "platform/engine/Transform.h"
#include "script_host/ILManager.h"
#include "tests/components/ComponentsFixture.h"

namespace componentstest {
namespace {

using engine::Ref;
using engine::SceneObject;
using script::ScriptValue;
using script::TextValue;

class CreationTest : public ComponentsFixture {
 protected:
  CreationTest() : ComponentsFixture(/*redirected=*/true) {
    ILManager::Instance()->mAppDomain = domain;
    Vexa::Core::ClassBindMgr::Initialize(domain);
    Frame();
  }

  script::ScriptRef Wrapper(const Ref<SceneObject>& object) {
    return Vexa::Core::EngineWrappers::Wrap(domain->State(), object.get());
  }
  std::string Probe(std::string_view method, const std::vector<ScriptValue>& arguments) {
    return CallText("HotScript.CreateProbe", method, arguments);
  }
  Ref<Vexa::Core::ClassBind> BindOn(const Ref<SceneObject>& object, const char* className) {
    auto cb = object->AddComponent<Vexa::Core::ClassBind>();
    auto data = std::make_shared<Vexa::Core::ClassData>();
    data->className = className;
    cb->scriptsToBind = {data};
    return cb;
  }
  size_t Warnings() const {
    size_t count = 0;
    for (const engine::LogEntry& entry : log.Entries())
      count += entry.type == engine::LogType::Warning;
    return count;
  }
};

TEST_F(CreationTest, AddComponentWiresTheAdaptorBeforeTheConstructorAndWakesAfterIt) {
  auto hero = SceneObject::Create("hero");
  EXPECT_EQ(Probe("Add", {Wrapper(hero)}), "new on hero|Awake made 0 on hero -> made True");
  EXPECT_EQ(hero->GetComponents<ComponentAdapter::Adaptor>().size(), 1u);
  EXPECT_EQ(Probe("AddByType", {Wrapper(hero), TextValue("HotScript.Made")}),
            "new on hero|Awake made 0 on hero -> HotScript.Made");
  EXPECT_EQ(hero->GetComponents<ComponentAdapter::Adaptor>().size(), 2u);
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// Classes over the samples' facade components are carried by the component adaptor, as the scene
// binding carries them.
TEST_F(CreationTest, AddComponentOverASampleClassUsesTheComponentAdaptor) {
  auto hero = SceneObject::Create("hero");
  const std::pair<const char*, const char*> cases[] = {
      {"HotScript.OverSample", " -> HotScript.OverSample"},
      {"HotScript.Quest", "Awake quest -> HotScript.Quest"},
      {"HotScript.OverPlain", " -> HotScript.OverPlain"},
      {"HotScript.OverItself", " -> HotScript.OverItself"},
  };
  for (const auto& [type, seen] : cases) {
    EXPECT_EQ(Probe("AddByType", {Wrapper(hero), TextValue(type)}), seen);
    auto adaptors = hero->GetComponents<ComponentAdapter::Adaptor>();
    ASSERT_FALSE(adaptors.empty());
    EXPECT_EQ(typeid(*adaptors.back()), typeid(ComponentAdapter::Adaptor)) << type;
    EXPECT_EQ(adaptors.back()->ILInstance().Type().FullName(), type);
  }
  EXPECT_EQ(hero->components().size(), 5u);
  Frame();
  EXPECT_EQ(Frame(), "Start quest|Start over plain|Start over itself");
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(CreationTest, RefusedAdditionsAddNothing) {
  auto hero = SceneObject::Create("hero");
  EXPECT_EQ(Probe("AddRefused", {Wrapper(hero)}),
            "True NullReferenceException NullReferenceException")
      << "the engine adds no second transform";
  EXPECT_EQ(hero->components().size(), 1u);
}

TEST_F(CreationTest, CloningABoundObjectCopiesItsInstancesAndDropsItsBindings) {
  auto hero = SceneObject::Create("hero");
  auto child = SceneObject::Create("child");
  child->transform()->SetParent(hero->transform());
  auto first = Add(hero, "HotScript.Made", "a");
  auto second = Add(child, "HotScript.Made", "b");
  Probe("Count", {first->ILInstance(), int32_t{1}});
  Probe("Count", {second->ILInstance(), int32_t{2}});
  BindOn(hero, "Made");
  BindOn(child, "Made");
  Trace();
  const size_t warningsBefore = Warnings();
  EXPECT_EQ(Probe("CloneObject", {Wrapper(hero)}),
            "Awake a 1 on hero(Clone)|Awake b 2 on child -> hero(Clone) 1/1 1copy:True");
  EXPECT_EQ(Warnings() - warningsBefore, 2u) << "one per adaptor";
  auto clone = SceneObject::Find("hero(Clone)");
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->GetComponentsInChildren<Vexa::Core::ClassBind>(true).empty());
  EXPECT_EQ(clone->GetComponentsInChildren<ComponentAdapter::Adaptor>(true).size(), 2u);
  EXPECT_EQ(Frame(), "") << "no binding ran on the clone";
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(CreationTest, CloningAnUnboundObjectBindsItsCopiedBindingsOnce) {
  auto spawner = SceneObject::Create("spawner");
  BindOn(spawner, "Made");
  EXPECT_EQ(Probe("CloneObject", {Wrapper(spawner)}),
            "new on spawner(Clone)|Awake made 0 on spawner(Clone) -> spawner(Clone) 1/0");
  EXPECT_EQ(spawner->GetComponents<ComponentAdapter::Adaptor>().size(), 0u)
      << "the source stays unbound";
  Frame();
  Frame();
  EXPECT_EQ(SceneObject::Find("spawner(Clone)")->GetComponents<ComponentAdapter::Adaptor>().size(),
            1u);
}

TEST_F(CreationTest, CloningAScriptComponentGivesItsCopyOnTheClone) {
  auto hero = SceneObject::Create("hero");
  Add(hero, "HotScript.Made", "x");
  auto made = Add(hero, "HotScript.Made", "y");
  Probe("Count", {made->ILInstance(), int32_t{7}});
  Trace();
  EXPECT_EQ(Probe("CloneComponent", {made->ILInstance()}),
            "Awake x 0 on hero(Clone)|Awake y 7 on hero(Clone) -> 0 False hero(Clone)")
      << "the first copy of the source's class";
}

TEST_F(CreationTest, CloningANonComponentAdaptorWiresItsCopy) {
  auto holder = SceneObject::Create("holder");
  AddNonComponent(holder, "HotScript.QThing", /*isQBehaviour=*/true);
  Trace();
  EXPECT_EQ(Probe("CloneObject", {Wrapper(holder)}),
            "Awake q|Check q|OnEnable q -> holder(Clone) 0/0");
  auto clone = SceneObject::Find("holder(Clone)");
  using Qorvane::Core::DO_NOT_USE::ClassBindNonComponentAdapter::Adaptor;
  auto copied = clone->GetComponent<Adaptor>();
  ASSERT_TRUE(copied);
  EXPECT_TRUE(copied->ILInstance());
  EXPECT_FALSE(copied->ILInstance().SameObject(holder->GetComponent<Adaptor>()->ILInstance()));
}

TEST_F(CreationTest, NativeComponentsCloneAsTheEngineClonesThem) {
  auto hero = SceneObject::Create("hero");
  auto parent = SceneObject::Create("parent");
  EXPECT_EQ(Probe("CloneNative", {Wrapper(hero), Wrapper(parent)}),
            "Transform hero(Clone) False hero(Clone)");
  EXPECT_EQ(parent->transform()->childCount(), 1);
  EXPECT_EQ(Probe("CloneNull", {}), "The Object you want to instantiate is null.");
}

}  // namespace
}  // namespace componentstest
