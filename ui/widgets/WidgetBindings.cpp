/*
 * Calls that take an id look the component up afresh through ComponentOf and keep no pointer to
 * it, so an object destroyed between two calls is simply not found. The curve calls take no id and
 * share the one GameCardCure key list; replacing it takes Clear, then one AddKey per key.
 */
#include "ui/widgets/WidgetBindings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/Text.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

// The live component T on the live scene object with instance id `id`, or null.
template <class T>
T* ComponentOf(int64_t id) {
  if (!engine::Engine::Exists()) return nullptr;
  // The scan is linear, so a lookup costs time in proportion to the number of scene objects.
  for (const auto& object : engine::Engine::Current().objects()) {
    if (object->IsAlive() && object->InstanceId() == id) return object->GetComponent<T>().get();
  }
  return nullptr;
}

engine::AnimationCurve& Curve() {
  // Returned by reference so that Clear and AddKey change the singleton's own curve.
  return SingletonComponent<AnimationCurveManagr>::Instance()->GameCardCure;
}

}  // namespace

script::ScriptValue UButtonBindings::Wrap(const script::ScriptDomain& domain,
                                          const UButton& button) {
  auto result = domain.Invoke(kWrapperType, "FromObjectId", {button.gameObject()->InstanceId()});
  return result.Ok() ? result.value : script::ScriptValue{};
}

bool UButtonBindings::IsScale(int64_t id) {
  UButton* button = ComponentOf<UButton>(id);
  return button && button->IsScale;
}

void UButtonBindings::SetIsScale(int64_t id, bool value) {
  if (UButton* button = ComponentOf<UButton>(id)) button->IsScale = value;
}

bool UButtonBindings::IsAudio(int64_t id) {
  UButton* button = ComponentOf<UButton>(id);
  return button && button->IsAudio;
}

void UButtonBindings::SetIsAudio(int64_t id, bool value) {
  if (UButton* button = ComponentOf<UButton>(id)) button->IsAudio = value;
}

void UButtonBindings::PointerClick(int64_t id) {
  // Empty event data is enough, since the click handler ignores its argument.
  if (UButton* button = ComponentOf<UButton>(id)) button->OnPointerClick(uikit::PointerEventData{});
}

int32_t AnimationCurveManagrBindings::KeyCount() {
  return static_cast<int32_t>(Curve().keys.size());
}

float AnimationCurveManagrBindings::Key(int32_t index, int32_t field) {
  const auto& keys = Curve().keys;
  // With three keys, indexes 0 to 2 pass, while -1 and 3 give 0. That looks the same as a stored
  // 0, so KeyCount has to bound a loop.
  if (index < 0 || static_cast<size_t>(index) >= keys.size()) return 0;
  const engine::Keyframe& key = keys[static_cast<size_t>(index)];
  switch (field) {
    case 0:
      return key.time;
    case 1:
      return key.value;
    case 2:
      return key.inTangent;
    case 3:
      return key.outTangent;
    default:
      return 0;
  }
}

void AnimationCurveManagrBindings::Clear() {
  Curve().keys.clear();
}

void AnimationCurveManagrBindings::AddKey(float time, float value, float inTangent,
                                          float outTangent) {
  // The key goes to the end whatever its time, so the list keeps call order.
  Curve().keys.push_back({time, value, inTangent, outTangent});
}

void ExtensionTextBindings::ChangeAlpha(int64_t id, float alpha) {
  if (uikit::Text* text = ComponentOf<uikit::Text>(id)) ExtensionText::ChangeAlpha(*text, alpha);
}
