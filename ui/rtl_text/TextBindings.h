#pragma once
// Text components as the scripts reach them: the facade's Engine.UI.Text holds the instance id of
// the component's scene object; an id whose object or text is gone reads as empty and changes
// nothing.

#include <cstdint>
#include <string>

#include "platform/script/ScriptDomain.h"
#include "platform/script/ScriptValue.h"
#include "platform/uikit/Text.h"

class TextBindings {
 public:
  static constexpr const char* kWrapperType = "Engine.UI.Text";

  // The script wrapper of `text`; null when the facade does not make one.
  static script::ScriptValue Wrap(const script::ScriptDomain& domain, const uikit::Text& text);

  static std::u16string GetText(int64_t id);
  static void SetText(int64_t id, std::u16string text);
  static int32_t FontSize(int64_t id);
  static float PreferredWidth(int64_t id);
  static float PreferredHeight(int64_t id);
  static float RectWidth(int64_t id);
  static float RectHeight(int64_t id);
  static void SetRectHeight(int64_t id, float height);

 private:
  static uikit::Text* Find(int64_t id);
};
