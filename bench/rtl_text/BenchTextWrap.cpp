// Wraps 300 words of mixed Arabic, digits and Latin to a 300-unit box with the installed font:
// ours is Utils' fixed-height layout of a text component (shaping, words in reading order, greedy
// fill, the component's text and height set); the baseline is ICU's line-break iterator over the
// same text with a greedy fill by the same font's advances (no shaping, no reordering).

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "framework/Utils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/TextGenerator.h"
#include "ui/rtl_text/ArabicFixer.h"

namespace {

constexpr int kWords = 300;
constexpr float kBoxWidth = 300;
// One timing covers this many calls, so the printed figures divide by it: 0.02 s for 200 calls is
// 100 us per call.
constexpr int kRepeats = 200;
constexpr int kRounds = 9;
constexpr double kGoal = 1.0;

// The fixed seed repeats the same random sequence on each run. Kind 0 gives digits, 1 Latin and 2
// to 5 Arabic, so about two words in three are Arabic. Lam and alef stand twice in the alphabet
// and are drawn twice as often as the other letters.
std::u16string MakeText() {
  const std::u16string arabic =
      u"\u0621\u0622\u0623\u0627\u0628\u0629\u062A\u062C\u062D\u062E\u062F\u0631\u0633\u0634"
      u"\u0639\u0641\u0642\u0643\u0644\u0645\u0646\u0647\u0648\u064A\u0644\u0627";
  std::mt19937 random(7);
  // Both ends are included, hence the size() - 1 where a letter is picked.
  const auto between = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::u16string text;
  for (int w = 0; w < kWords; ++w) {
    if (!text.empty()) text += u' ';
    const int kind = between(0, 5);
    if (kind == 0) {
      for (int n = between(1, 4); n > 0; --n)
        text += static_cast<char16_t>(u'0' + between(0, 9));
    } else if (kind == 1) {
      for (int n = between(3, 8); n > 0; --n)
        text += static_cast<char16_t>(u'a' + between(0, 25));
    } else {
      for (int n = between(2, 7); n > 0; --n)
        text += arabic[between(0, static_cast<int>(arabic.size()) - 1)];
    }
  }
  return text;
}

// Greedy fill at the break opportunities ICU finds, measured with the generator's advances.
class IcuWrapper {
 public:
  explicit IcuWrapper(const uikit::TextGenerationSettings& settings) : settings_(settings) {
    UErrorCode status = U_ZERO_ERROR;
    breaks_.reset(icu::BreakIterator::createLineInstance(icu::Locale("ar"), status));
    if (U_FAILURE(status)) std::printf("ICU line breaker: %s\n", u_errorName(status));
  }

  std::u16string Wrap(const std::u16string& text) {
    // A read-only alias of the caller's buffer, not a copy: text must stay alive and unchanged
    // while the iterator runs. Both sides count UTF-16 units, so the break offsets index text
    // directly.
    const icu::UnicodeString aliased(false, text.data(), static_cast<int32_t>(text.size()));
    breaks_->setText(aliased);
    std::u16string out;
    float pen = 0;
    int32_t lineStart = 0;
    for (int32_t start = 0, end = breaks_->next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks_->next()) {
      const std::u16string_view segment(text.data() + start, end - start);
      // Trailing spaces are left out of the fit test, so they may hang over the edge without
      // pushing their word to the next line.
      std::u16string_view word = segment;
      while (!word.empty() && word.back() == u' ')
        word.remove_suffix(1);
      const float width = uikit::TextGenerator::Advance(word, settings_, pen);
      // With the pen at 280, a word of 30 ends at 310, past the box of 300, and starts a new line.
      // The second condition keeps a segment that is too wide by itself on the line it begins;
      // otherwise an empty line would be written before it.
      if (width > kBoxWidth && start > lineStart) {
        out.append(text.data() + lineStart, start - lineStart);
        out += u'\n';
        lineStart = start;
        // The new line starts at pen 0 with the whole segment, spaces included, since the next
        // word follows them.
        pen = uikit::TextGenerator::Advance(segment, settings_);
      } else {
        // Continues from width, which already holds the word, so only the trailing spaces remain
        // to be added.
        pen = uikit::TextGenerator::Advance(segment.substr(word.size()), settings_, width);
      }
    }
    // The loop writes a line only when the next one begins, so the last line is still due here.
    out.append(text.data() + lineStart, text.size() - lineStart);
    return out;
  }

 private:
  uikit::TextGenerationSettings settings_;
  std::unique_ptr<icu::BreakIterator> breaks_;
};

// Summing the returned sizes and testing the sum keeps the results in use, so the timed calls
// cannot be optimised away.
template <class Wrap>
double SecondsFor(Wrap wrap) {
  size_t units = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < kRepeats; ++r)
    units += wrap();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (units == 0) std::printf("no output\n");
  return elapsed.count();
}

// Counts separators plus one, so an empty text is still one line.
int Lines(const std::u16string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), u'\n'));
}

}  // namespace

int main() {
  engine::Engine engine{std::make_unique<engine::VirtualClock>()};
  auto object = engine::SceneObject::Create("label");
  // The width must match the one IcuWrapper fills to, or the two sides would wrap to different
  // boxes.
  object->transform()->sizeDelta = {kBoxWidth, 100};
  auto label = object->AddComponent<uikit::Text>();
  uikit::TextSettings settings;
  settings.fontSize = 24;
  label->SetSettings(settings);
  if (!label->font()) {
    std::printf("bench text_wrap: no font\n");
    return 1;
  }
  const std::u16string text = MakeText();
  // Taken after SetSettings, so the baseline measures with the label's own font and size 24.
  IcuWrapper icu(label->GetGenerationSettings({}));

  // Passes the original text on each call, so no call lays out the already shaped result of the
  // one before.
  const auto ours = [&] {
    Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*label, text, false);
    return label->text().size();
  };
  const auto baseline = [&] { return icu.Wrap(text).size(); };
  // The shaping step alone, which the layout cannot skip: the floor of our side.
  const auto shaping = [&] { return Zumrin::ArabicFixer::Fix(text, false, false).size(); };
  SecondsFor(ours);  // warm-up
  SecondsFor(baseline);

  // Keeps the fastest round, as disturbances from the machine mostly add time. The three take
  // turns within a round, so slow drifts fall on all of them.
  double oursBest = 1e9, icuBest = 1e9, shapingBest = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    oursBest = std::min(oursBest, SecondsFor(ours));
    icuBest = std::min(icuBest, SecondsFor(baseline));
    shapingBest = std::min(shapingBest, SecondsFor(shaping));
  }
  std::printf("Utils fixed-height layout: %.1f us for %d words into %d lines\n",
              oursBest * 1e6 / kRepeats, kWords, Lines(label->text()));
  std::printf("ICU line breaks + greedy fill: %.1f us into %d lines\n", icuBest * 1e6 / kRepeats,
              Lines(icu.Wrap(text)));
  std::printf("of which shaping alone: %.1f us (floor: ratio %.3f)\n", shapingBest * 1e6 / kRepeats,
              shapingBest / icuBest);
  std::printf("bench text_wrap: ratio %.3f (goal <= %.1f)\n", oursBest / icuBest, kGoal);
  return 0;
}
