#pragma once
// The widget members that scripts call. A press-scale button crosses as the facade's UButton,
// which holds the instance id of the button's scene object; an id whose object or button is gone
// reads as off and changes nothing. The curve holder is the native singleton; its curve crosses key
// by key.

#include <cstdint>

#include "platform/script/ScriptDomain.h"
#include "platform/script/ScriptValue.h"
#include "ui/widgets/UButton.h"

class UButtonBindings {
 public:
  static constexpr const char* kWrapperType = "UButton";

  // The script wrapper of `button`; null when the facade does not make one.
  static script::ScriptValue Wrap(const script::ScriptDomain& domain, const UButton& button);

  static bool IsScale(int64_t id);
  static void SetIsScale(int64_t id, bool value);
  static bool IsAudio(int64_t id);
  static void SetIsAudio(int64_t id, bool value);
  // The click's sound and scale, as a pointer click delivers them.
  static void PointerClick(int64_t id);
};

class AnimationCurveManagrBindings {
 public:
  static int32_t KeyCount();
  // Field 0 time, 1 value, 2 in-tangent, 3 out-tangent of key `index`; 0 outside the keys.
  static float Key(int32_t index, int32_t field);
  static void Clear();
  static void AddKey(float time, float value, float inTangent, float outTangent);
};

class ExtensionTextBindings {
 public:
  // `id` is the text's scene object; nothing happens when it has no text.
  static void ChangeAlpha(int64_t id, float alpha);
};
