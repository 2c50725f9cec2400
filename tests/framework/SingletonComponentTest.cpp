/*
 * Tests how a singleton component is found, created on demand, replaced and kept single within an
 * engine scene. Strip counts its AfterAwake calls, and StripUser looks the instance up during its
 * own wake-up, which can come before Strip's. Tests that destroy something run a frame before they
 * look at the result, and a Ref to a destroyed object then compares equal to nullptr.
 */
#include "framework/SingletonComponent.h"

#include <gtest/gtest.h>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

class Strip : public SingletonComponent<Strip> {
 public:
  int after_awake = 0;

 protected:
  void AfterAwake() override { ++after_awake; }
};

// Asks for the Strip instance when it wakes, possibly before that Strip has woken.
class StripUser : public engine::Behaviour {
 public:
  Ref<Strip> found;

 protected:
  void Awake() override { found = Strip::Instance(); }
};

class SingletonComponentTest : public testsupport::EngineFixture {
 protected:
  size_t ObjectCount() { return engine.objects().size(); }
};

TEST_F(SingletonComponentTest, InstanceReturnsTheActiveComponentOfTheSceneAndCreatesNothing) {
  auto strip = SceneObject::Create("Strip")->AddComponent<Strip>();
  size_t objects = ObjectCount();
  EXPECT_EQ(Strip::Instance(), strip);
  EXPECT_EQ(ObjectCount(), objects);
  EXPECT_EQ(strip->after_awake, 1);
}

TEST_F(SingletonComponentTest, InstanceCreatesOneHiddenUnsavedObjectWhenThereIsNone) {
  // IsBuild only asks and must come first, because Instance would create the object.
  EXPECT_FALSE(Strip::IsBuild());
  size_t objects = ObjectCount();
  Ref<Strip> strip = Strip::Instance();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(Strip::IsBuild());
  EXPECT_EQ(Strip::Instance(), strip);
  EXPECT_EQ(ObjectCount(), objects + 1);
  EXPECT_EQ(strip->after_awake, 1);

  Ref<SceneObject> holder = strip->gameObject();
  EXPECT_EQ(holder->name(), SceneObject::kDefaultName);
  EXPECT_EQ(holder->hideFlags(), engine::HideFlags::HideAndDontSave);
  EXPECT_TRUE(holder->survivesSceneLoad());
  engine.RunFrame();
  EXPECT_EQ(Strip::Instance(), strip);
}

TEST_F(SingletonComponentTest, ALaterComponentDestroysItsOwnObjectAndStillGetsAfterAwake) {
  auto first = SceneObject::Create("First")->AddComponent<Strip>();
  auto second_object = SceneObject::Create("Second");
  auto second = second_object->AddComponent<Strip>();
  // The duplicate gets its AfterAwake too, so an override cannot assume that it runs on the
  // surviving instance.
  EXPECT_EQ(second->after_awake, 1);
  engine.RunFrame();

  // The variable was never reassigned; the Ref itself reports that its object is gone.
  EXPECT_EQ(second_object, nullptr);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(Strip::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Strip>().size(), 1u);
}

TEST_F(SingletonComponentTest, DestroyedInstanceIsReplacedOnTheNextAccess) {
  auto first = Strip::Instance();
  engine::Destroy(first->gameObject());
  engine.RunFrame();
  EXPECT_FALSE(Strip::IsBuild());

  auto replacement = SceneObject::Create("Replacement")->AddComponent<Strip>();
  // Waking up is enough to register the replacement, with no call to Instance before this check.
  EXPECT_TRUE(Strip::IsBuild());
  EXPECT_EQ(Strip::Instance(), replacement);
}

TEST_F(SingletonComponentTest, ComponentRegisteredBeforeItsOwnWakeUpKeepsItself) {
  auto object = SceneObject::Create("Holder");
  // An inactive object holds back Awake, so both components can be added before either wakes.
  object->SetActive(false);
  auto user = object->AddComponent<StripUser>();
  auto strip = object->AddComponent<Strip>();
  // Activation wakes the user first; its lookup registers the not yet woken Strip.
  object->SetActive(true);
  EXPECT_EQ(user->found, strip);
  EXPECT_EQ(strip->after_awake, 1);
  engine.RunFrame();

  // Strip finds itself already registered when it wakes. Taking that for another instance would
  // make it destroy its own object.
  EXPECT_NE(object, nullptr);
  EXPECT_NE(strip, nullptr);
  EXPECT_EQ(Strip::Instance(), strip);
}

}  // namespace
