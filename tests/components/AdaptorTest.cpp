// The two script adaptors: the wake-up routine, forwarded messages looked up by name and
// parameter count (one case per message group), destruction, Reset and the text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Message.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Transform.h"
#include "tests/components/ComponentsFixture.h"

namespace componentstest {
namespace {

using engine::SceneObject;

class AdaptorTest : public ComponentsFixture {};

struct MessageCase {
  const char* group;
  std::string_view message;
  engine::MessageArg arg;
  const char* seen;
};

TEST_F(AdaptorTest, EachMessageGroupReachesTheMethodWithItsParameterCount) {
  auto target = SceneObject::Create("other");
  const std::vector<MessageCase> cases = {
      {"object state", "OnBecameVisible", {}, "OnBecameVisible"},
      {"application", engine::message::kOnApplicationPause, true, "OnApplicationPause True"},
      {"pointer", "OnMouseDown", {}, "OnMouseDown"},
      {"rendering", "OnPreRender", {}, "OnPreRender"},
      {"physics 3D", "OnTriggerEnter", engine::Ref<engine::EngineObject>(target),
       "OnTriggerEnter other"},
      {"physics 3D, a number", "OnJointBreak", 2.5f, "OnJointBreak 25"},
      {"physics 2D", "OnCollisionEnter2D", {}, "OnCollisionEnter2D True"},
      {"particles", "OnParticleSystemStopped", {}, "OnParticleSystemStopped"},
      {"animation", "OnAnimatorIK", 3.0f, "OnAnimatorIK 3"},
      {"network", "OnServerInitialized", {}, "OnServerInitialized"},
  };
  auto messages = Add(SceneObject::Create("messages"), "HotScript.Messages");
  auto wrong = Add(SceneObject::Create("wrong"), "HotScript.WrongArity");
  for (const MessageCase& c : cases) {
    messages->Receive(c.message, c.arg);
    wrong->Receive(c.message, c.arg);
    EXPECT_EQ(Trace(), c.seen) << c.group;
  }
  // The two-argument messages: rendering and audio.
  messages->OnRenderImage(nullptr, nullptr);
  EXPECT_EQ(Trace(), "OnRenderImage True True");
  messages->Forward("OnAudioFilterRead", {script::ScriptValue(), int32_t{2}});
  wrong->Forward("OnAudioFilterRead", {script::ScriptValue(), int32_t{2}});
  EXPECT_EQ(Trace(), "OnAudioFilterRead 2");
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(AdaptorTest, WithoutOnAnimatorMoveTheAnimatorAppliesItsRootMotion) {
  struct {
    const char* script;
    bool withAnimator;
    const char* seen;
    float x;
  } cases[] = {
      {"HotScript.Walker", true, "", 1.5f},
      {"HotScript.RootMotion", true, "OnAnimatorMove|OnAnimatorMove", 0.0f},
      {"HotScript.Walker", false, "", 0.0f},
  };
  for (const auto& c : cases) {
    auto object = SceneObject::Create("walker");
    if (c.withAnimator) object->AddComponent<engine::Animator>()->deltaPosition = {1.5f, 0, 0};
    auto adaptor = Add(object, c.script);
    adaptor->Receive("OnAnimatorMove", {});
    adaptor->Receive("OnAnimatorMove", {});
    EXPECT_EQ(Trace(), c.seen) << c.script;
    EXPECT_FLOAT_EQ(object->transform()->position().x, 2 * c.x) << c.script;
  }
  auto unwired = SceneObject::Create("unwired");
  unwired->AddComponent<engine::Animator>()->deltaPosition = {1, 0, 0};
  unwired->AddComponent<ComponentAdapter::Adaptor>()->Receive("OnAnimatorMove", {});
  EXPECT_FLOAT_EQ(unwired->transform()->position().x, 0.0f) << "no script: nothing";
}

TEST_F(AdaptorTest, OnACameraTheRenderedImageIsCopiedBeforeTheScriptSeesIt) {
  auto source = engine::RenderTexture::Create(2, 1);
  source->pixels = {0xff0000ffu, 0x00ff00ffu};
  struct {
    const char* script;
    bool camera;
    const char* seen;
  } cases[] = {
      {"HotScript.PostEffect", true, "OnRenderImage"},
      {"HotScript.Walker", true, ""},
      {"HotScript.PostEffect", false, "OnRenderImage"},
  };
  for (const auto& c : cases) {
    auto object = SceneObject::Create("camera");
    if (c.camera) object->AddComponent<engine::Camera>();
    auto adaptor = Add(object, c.script);
    auto destination = engine::RenderTexture::Create(1, 1);
    adaptor->OnRenderImage(source, destination);
    EXPECT_EQ(Trace(), c.seen) << c.script;
    EXPECT_EQ(destination->pixels, c.camera ? source->pixels : std::vector<uint32_t>{0u})
        << c.script << (c.camera ? " on a camera" : "");
    EXPECT_EQ(destination->width(), c.camera ? 2 : 1);
  }
}

TEST_F(AdaptorTest, ApplicationNoticesFromTheEngineReachEveryScriptComponent) {
  auto object = SceneObject::Create("paused");
  Add(object, "HotScript.Messages");
  object->SendMessage(engine::message::kOnApplicationPause, false);
  EXPECT_EQ(Trace(), "OnApplicationPause False");
}

TEST_F(AdaptorTest, AwakeTwiceOrWhileWaitingWakesTheScriptOnce) {
  auto object = SceneObject::Create("waiting");
  object->SetActive(false);
  auto adaptor = Add(object, "HotScript.Lifecycle");
  adaptor->Awake();
  EXPECT_EQ(Frame(), "");
  EXPECT_TRUE(adaptor->isAwaking);
  object->SetActive(true);
  // The script's Awake comes before the forwarded OnEnable, at the activation.
  EXPECT_EQ(Trace(), "Awake a|OnEnable a");
  adaptor->Awake();
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "Start a|Late a");
  EXPECT_TRUE(adaptor->awaked);
  EXPECT_FALSE(adaptor->isAwaking);
}

TEST_F(AdaptorTest, DestroyedWhileWaitingForItsObjectItGetsNoCall) {
  auto object = SceneObject::Create("never active");
  object->SetActive(false);
  auto adaptor = Add(object, "HotScript.Lifecycle");
  engine::Destroy(engine::Ref<engine::EngineObject>(adaptor));
  engine.RunFrames(2);
  object->SetActive(true);
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "");
}

TEST_F(AdaptorTest, OnEnableIsNotForwardedToADestroyedComponent) {
  auto adaptor = Add(SceneObject::Create("gone"), "HotScript.Lifecycle");
  Trace();
  engine::DestroyImmediate(engine::Ref<engine::EngineObject>(adaptor));
  EXPECT_EQ(Trace(), "OnDisable a|OnDestroy a");
  EXPECT_FALSE(adaptor);
}

TEST_F(AdaptorTest, AfterDestructionTheAdaptorCarriesNothingAndMessagesDoNothing) {
  auto object = SceneObject::Create("carrier");
  auto adaptor = Add(object, "HotScript.Messages");
  auto* raw = adaptor.get();
  auto keep = raw->shared_from_this();
  engine::DestroyImmediate(engine::Ref<engine::EngineObject>(adaptor));
  EXPECT_FALSE(raw->ILInstance());
  raw->Receive("OnMouseDown", {});
  EXPECT_EQ(Trace(), "");
}

TEST_F(AdaptorTest, FailedWakeUpIsLoggedWithTypeAndStepAndNotRetried) {
  auto adaptor = Add(SceneObject::Create("failing"), "HotScript.ThrowingAwake");
  EXPECT_EQ(Trace(), "Awake throws");
  EXPECT_EQ(log.Count("the wake-up of HotScript.ThrowingAwake failed at step \"Awake\""), 1u);
  adaptor->Awake();
  engine.RunFrames(3);
  EXPECT_EQ(Trace(), "");
  EXPECT_FALSE(adaptor->awaked);
}

TEST_F(AdaptorTest, ResetBringsAClonedAdaptorBackToUnwired) {
  auto object = SceneObject::Create("clone");
  auto adaptor = Add(object, "HotScript.Messages");
  adaptor->Receive("OnMouseDown", {});
  adaptor->Reset();
  EXPECT_FALSE(adaptor->ILInstance());
  EXPECT_FALSE(adaptor->awaked);
  adaptor->SetILInstance(domain->GetType("HotScript.WrongArity").New());
  adaptor->Awake();
  adaptor->Receive("OnMouseDown", {});
  EXPECT_EQ(Trace(), "OnMouseDown");  // the new script has no parameterless OnMouseDown
}

TEST_F(AdaptorTest, TextFormIsTheScriptTypeNameAfterTheScriptsOwnToString) {
  auto adaptor = Add(SceneObject::Create("named"), "HotScript.Messages");
  EXPECT_EQ(adaptor->ToString(), "HotScript.Messages");
  EXPECT_EQ(Trace(), "ToString");
  auto empty = SceneObject::Create("empty")->AddComponent<ComponentAdapter::Adaptor>();
  EXPECT_EQ(empty->ToString(), empty->Name());
}

TEST_F(AdaptorTest, QBehaviourGetsAwakeCheckOnEnableThenStartThroughTheScheduler) {
  AddNonComponent(SceneObject::Create("q"), "HotScript.QThing", true);
  EXPECT_EQ(Trace(), "Awake q|Check q|OnEnable q");
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "Start q");
  EXPECT_EQ(Frame(), "");  // no per-frame items for non-components
}

TEST_F(AdaptorTest, NonComponentThatIsNoQBehaviourGetsAwakeOnly) {
  AddNonComponent(SceneObject::Create("plain"), "HotScript.Plain", false);
  EXPECT_EQ(Trace(), "Awake plain");
  engine.RunFrames(3);
  EXPECT_EQ(Trace(), "");
}

TEST_F(AdaptorTest, QBehaviourWithoutCheckFailsItsWakeUpLoggedOnce) {
  auto adaptor = AddNonComponent(SceneObject::Create("nocheck"), "HotScript.QWithoutCheck", true);
  EXPECT_EQ(Trace(), "Awake nocheck");
  EXPECT_EQ(log.Count("the wake-up of HotScript.QWithoutCheck failed at step \"Check"), 1u);
  adaptor->Awake();
  engine.RunFrames(3);
  EXPECT_EQ(Trace(), "");
}

TEST_F(AdaptorTest, NonComponentDestroyedBeforeItsStartGetsNoStart) {
  auto adaptor = AddNonComponent(SceneObject::Create("q"), "HotScript.QThing", true);
  Trace();
  engine::Destroy(engine::Ref<engine::EngineObject>(adaptor));
  engine.RunFrames(3);
  EXPECT_EQ(Trace(), "");
}

TEST_F(AdaptorTest, ScriptComponentKnowsItsSceneObjectThroughItsRecord) {
  auto adaptor = Add(SceneObject::Create("holder"), "HotScript.Lifecycle");
  script::ScriptRef instance = adaptor->ILInstance();
  EXPECT_EQ(CallText("HotScript.Lifecycle", "SceneObjectName", {instance}), "holder");
  auto plain = AddNonComponent(SceneObject::Create("plain"), "HotScript.Plain", false);
  for (const script::ScriptValue& other :
       {script::ScriptValue(plain->ILInstance()), script::ScriptValue(),
        script::TextValue("holder"), script::ScriptValue(int32_t{5})})
    EXPECT_EQ(CallText("HotScript.Lifecycle", "SceneObjectName", {other}), "none")
        << script::DescribeValue(other);
  engine::DestroyImmediate(engine::Ref<engine::EngineObject>(adaptor->gameObject()));
  EXPECT_EQ(CallText("HotScript.Lifecycle", "SceneObjectName", {instance}), "none");
}

}  // namespace
}  // namespace componentstest
