#include "ui/rtl_text/TextFixer.h"

#include <algorithm>
#include <string>

#include "platform/base/Fail.h"
#include "platform/device/Debug.h"
#include "platform/engine/SceneObject.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

constexpr std::u16string_view kOpenTag = u"<color";
constexpr std::u16string_view kCloseTag = u"</color>";

int Count(const std::u16string& text, std::u16string_view what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

std::string IndexText(size_t at) {
  return at == std::u16string::npos ? "-1" : std::to_string(at);
}

// The opening tag at `at`: the shortest piece of 10 to 19 code units that ends with ">", else the
// 19-unit piece (both cut at the end of the text).
std::u16string OpeningTagAt(const std::u16string& text, size_t at) {
  for (size_t length = 10; length <= 19 && at + length <= text.size(); ++length) {
    if (text[at + length - 1] == u'>') return text.substr(at, length);
  }
  return text.substr(at, 19);
}

}  // namespace

void TextFixer::OnEnable() {
  StartRoutine("WaitFixedText", FixLater());
}

engine::Routine TextFixer::FixLater() {
  co_await engine::WaitForSeconds{kDelay};
  WaitFixedText();
}

void TextFixer::WaitFixedText() {
  Holder.assign(kHolderSize, std::nullopt);
  TextHolder.reset();
  FixedText.assign(kFixedTextSize, std::nullopt);
  myText = GetComponent<uikit::Text>();
  FAIL_COND_MSG(!myText, "TextFixer: no text component on \"" + gameObject()->name() + "\"");
  if (shaped_ && myText->text() == *shaped_) return;
  shaped_ = Zumrin::ArabicFixer::Fix(myText->text());
  myText->SetText(*shaped_);
}

void TextFixer::FixText() {
  myText = GetComponent<uikit::Text>();
  if (!myText) return;
  std::u16string holder = TextHolder.value_or(u"");
  for (size_t h = 0; h < Holder.size(); ++h) {
    myText->SetText(Holder[h].value_or(u""));
    const std::u16string& text = myText->text();
    const auto& lines = myText->cachedTextGenerator().lines();
    FixedText.assign(kFixedTextSize, std::u16string());
    const int lineCount = std::min<int>(static_cast<int>(lines.size()), kFixedTextSize);
    for (int k = 0; k < lineCount; ++k) {
      startIndex = lines[k].startCharIdx;
      endIndex = k + 1 < static_cast<int>(lines.size()) ? lines[k + 1].startCharIdx
                                                        : static_cast<int>(text.size());
      length = endIndex - startIndex;
      FixedText[k] = text.substr(startIndex, length);
      AddColorTag(k);
    }
    myText->SetText(u"");
    const bool lastEntry = h + 1 == Holder.size();
    int appended = 0;
    for (int k = kFixedTextSize - 1; k >= 0; --k) {
      const std::u16string& slot = *FixedText[k];
      if (slot.empty() || slot == u"\n") continue;
      holder += slot;
      if (!lastEntry || appended < lineCount - 1) holder += u'\n';
      ++appended;
    }
  }
  TextHolder = holder;
  myText->SetText(holder);
}

void TextFixer::AddColorTag(int k) {
  if (k < 0 || k >= kFixedTextSize || !FixedText[k]) return;
  std::u16string& slot = *FixedText[k];
  const int openings = Count(slot, kOpenTag);
  const int closings = Count(slot, kCloseTag);
  const size_t lastOpen = slot.rfind(kOpenTag);
  engine::Debug::Log("index1:" + IndexText(lastOpen));
  size_t closeAfter = std::u16string::npos;
  if (lastOpen != std::u16string::npos) {
    closeAfter = slot.find(kCloseTag, lastOpen);
    engine::Debug::Log("index2:" + IndexText(closeAfter));
  }
  if (openings > closings) {
    ++IsOneGroup;
    slot += kCloseTag;
    tempcolor = OpeningTagAt(slot, lastOpen);
  } else if (closings > openings) {
    ++IsOneGroup;
    slot.insert(0, tempcolor);
  } else if (openings > 0 && closeAfter == std::u16string::npos) {
    slot.insert(0, tempcolor);
    tempcolor = OpeningTagAt(slot, slot.rfind(kOpenTag));
    slot += kCloseTag;
  } else if (IsOneGroup % 2 != 0) {
    slot = tempcolor + slot + std::u16string(kCloseTag);
  }
}
