#pragma once
// Utils: named stopwatches that log their elapsed time, the millisecond time stamp, and the
// right-to-left text layout (defined with the shaper in ui/rtl_text/UtilsText.cpp). Main thread
// (the stopwatch table has no lock; the layout writes into the text component it measures with).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uikit {
class Text;
}

class Utils {
 public:
  // Starts (or restarts) the stopwatch of `key`; an empty key does nothing.
  static void StartTimer(std::string_view key);
  // Logs "{key} 耗时 = {elapsed}ms" and forgets the stopwatch; an empty or unknown key does
  // nothing.
  static void StopTimer(std::string_view key);
  // Milliseconds since 1970-01-01 00:00:00 UTC, fraction dropped.
  static int64_t GetTimeStamp();
  // No distribution channel is known to the shell: always none.
  static std::optional<std::string> GetChannelId() { return std::nullopt; }

  // Right-to-left text layout: the component's text measured with its own settings and no
  // wrapping, in local units.
  static float GetTextContextWidth(const uikit::Text& text);
  static float GetTextContextHeight(const uikit::Text& text);
  // The words between runs of U+0020, in order; never an empty word.
  static std::vector<std::u16string> StringSplitToWordsFromBlankSpace(const std::u16string& str);
  // The elements startIndex..endIndex (both included, clamped to the array) in reverse order.
  template <class T>
  static std::vector<T> AntiSortArray(const std::vector<T>& array, int startIndex, int endIndex);
  // Shapes and wraps every line of `str` to the component's width, sets the result as its text and
  // fits its height to it. An empty text, or a component that cannot lay out (no font, a font
  // size or a width of 0 or below), leaves the component as it is.
  static void AutoTypeSetTextComponentFixedHeightOnlyAr(uikit::Text& text,
                                                        const std::u16string& str,
                                                        bool transfromNumber);
  // `str` cut between code units (never inside a surrogate pair) into lines that, with the font
  // size added, fit `width`; each line holds at least one character. `line` gets the line count.
  static std::u16string StringSplitTextComponentToLineFromWidth(uikit::Text& text,
                                                                const std::u16string& str,
                                                                float width, int& line);

 private:
  // One source line shaped, cut into words and filled greedily into lines of the component's
  // width, the line with the first words on top, each line in display order; appended to `out`.
  static void AutoTypeSetTextComponentFixedWidthOnlyArCore(uikit::Text& text,
                                                           std::u16string_view str,
                                                           bool transfromNumber,
                                                           std::u16string& out);
};

template <class T>
std::vector<T> Utils::AntiSortArray(const std::vector<T>& array, int startIndex, int endIndex) {
  std::vector<T> reversed;
  const int last = static_cast<int>(array.size()) - 1;
  startIndex = startIndex < 0 ? 0 : startIndex;
  endIndex = endIndex > last ? last : endIndex;
  for (int i = endIndex; i >= startIndex; --i)
    reversed.push_back(array[i]);
  return reversed;
}
