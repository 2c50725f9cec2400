#pragma once
// TextFixer: shapes the text of the text component on its object 0.02 s after every enabling. A
// text it shaped itself is not shaped again when the object is enabled anew without a new text.
//
// FixText lays out each text of Holder with the component's generator and writes its lines back
// in reverse order, repairing colour tags cut by a line break (AddColorTag); the shell itself
// never calls it.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/uikit/Text.h"

class TextFixer : public engine::Behaviour {
 public:
  static constexpr int kHolderSize = 20;
  static constexpr int kFixedTextSize = 30;
  static constexpr float kDelay = 0.02f;

  TextFixer() : Holder(kHolderSize) {}

  void WaitFixedText();
  void FixText();
  void AddColorTag(int k);

  engine::Ref<uikit::Text> myText;
  int startIndex = 0;
  int endIndex = 0;
  int length = 0;
  std::vector<std::optional<std::u16string>> Holder;
  std::optional<std::u16string> TextHolder;

  static inline std::vector<std::optional<std::u16string>> FixedText =
      std::vector<std::optional<std::u16string>>(kFixedTextSize);
  static inline std::u16string tempcolor;
  static inline int IsOneGroup = 0;

 protected:
  void OnEnable() override;

 private:
  engine::Routine FixLater();

  // The text this component last wrote, so that it is not shaped twice.
  std::optional<std::u16string> shaped_;
};
