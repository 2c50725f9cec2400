/*
 * Prepares text for shaping and puts the shaped lines back together; each line itself goes through
 * ArabicFixerTool::FixLine. The Fix overloads differ in how they choose options and cut the text,
 * and what they shape ends in the Shape that fills a caller's buffer. The setting for combining
 * tashkeel is shared state in ArabicFixerTool, read by the calls that do not take it as an
 * argument.
 */
#include "ui/rtl_text/ArabicFixer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "ui/rtl_text/ShapingTraits.h"

namespace Zumrin {

namespace {

constexpr char16_t kLineSeparator = u'\n';

// Keeps empty pieces, so n separators give n + 1 pieces: "a,,b" split at commas gives "a", "" and
// "b". The views point into `text`, which must outlive them.
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separators) {
  std::vector<std::u16string_view> pieces;
  size_t start = 0;
  for (size_t end; (end = text.find_first_of(separators, start)) != std::u16string_view::npos;
       start = end + 1) {
    pieces.push_back(text.substr(start, end - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

// A word with a lower-case letter in its middle is taken for a left-to-right word.
bool IsLeftToRightWord(std::u16string_view word) {
  return !word.empty() &&
         ShapingTraits::Instance().Has(ShapingTraits::ToLower(word[word.size() / 2]),
                                       ShapingTraits::kLowerCase);
}

}  // namespace

std::u16string ArabicFixer::Fix(const std::u16string& text) {
  if (text.empty()) return {};
  return Fix(text, false, false);
}

std::u16string ArabicFixer::Fix(const std::u16string* text) {
  return text != nullptr ? Fix(*text) : std::u16string();
}

std::u16string ArabicFixer::Fix(const std::u16string& text, bool showTashkeel,
                                bool useHinduNumbers) {
  return Shape(text, {showTashkeel, ArabicFixerTool::CombineTashkeel(), useHinduNumbers});
}

std::u16string ArabicFixer::Fix(const std::u16string& text, bool showTashkeel, bool combineTashkeel,
                                bool useHinduNumbers) {
  // Stays set after the call and so affects later calls of the overloads without this argument.
  ArabicFixerTool::SetCombineTashkeel(combineTashkeel);
  return Shape(text, {showTashkeel, combineTashkeel, useHinduNumbers});
}

std::u16string ArabicFixer::Fix(const std::u16string& text, bool rtl) {
  if (rtl) return Fix(text);
  if (text.empty()) return {};
  std::u16string result;
  std::u16string pending;
  for (const std::u16string_view word : Split(text, u" ")) {
    // Other words gather in `pending` and are shaped as one run: in "abc X Y def", with X and Y
    // Arabic, both go through Fix together once def is reached.
    if (IsLeftToRightWord(word)) {
      result += Fix(pending);
      result += word;
      result += u' ';
      pending.clear();
    } else {
      pending += word;
      pending += u' ';
    }
  }
  if (!pending.empty()) result += Fix(pending);
  return result;
}

std::u16string ArabicFixer::ArabicWithColor(const std::u16string& text) {
  std::u16string withoutSpaces;
  std::copy_if(text.begin(), text.end(), std::back_inserter(withoutSpaces),
               [](char16_t c) { return c != u' '; });

  std::vector<std::u16string_view> openingTags;
  std::u16string marked;
  for (const std::u16string_view piece : Split(withoutSpaces, u"<>")) {
    if (!Contains(piece, u"color")) {
      marked += piece;
      continue;
    }
    // A colour tag becomes one '*', so that shaping sees a single mark instead of the tag's
    // letters. Only tags with a '#' value are kept for putting back.
    marked += u'*';
    if (Contains(piece, u"#")) openingTags.push_back(piece);
  }

  const std::u16string shaped = Fix(marked, false, false);
  const std::vector<std::u16string_view> pieces = Split(shaped, u"*");
  std::u16string result;
  for (size_t i = 0; i < pieces.size(); ++i) {
    result += pieces[i];
    // Marks alternate between opening and closing, and opening tags are taken last first. For A,
    // B, C with B in color=#f00, `marked` is A*B*C: the first mark becomes the opening tag, which
    // empties the list, and the second the closing one.
    if (openingTags.empty()) {
      if (i + 1 < pieces.size()) result += u"</color>";
    } else if (i % 2 == 0) {
      result += u'<';
      result += openingTags.back();
      result += u'>';
      openingTags.pop_back();
    } else {
      result += u"</color>";
    }
  }
  return result;
}

void ArabicFixer::FixForWrapping(std::u16string_view text, bool useHinduNumbers,
                                 std::u16string& out, std::vector<size_t>& runSpaces) {
  // Cleared here because Shape hands the list to each FixLine call without clearing it.
  runSpaces.clear();
  Shape(text, {false, ArabicFixerTool::CombineTashkeel(), useHinduNumbers}, out, &runSpaces);
}

std::u16string ArabicFixer::Shape(std::u16string_view text, const ShapingOptions& options) {
  std::u16string result;
  Shape(text, options, result, nullptr);
  return result;
}

// `text` must not be a view of `out`, which is emptied before the lines are read.
void ArabicFixer::Shape(std::u16string_view text, const ShapingOptions& options,
                        std::u16string& out, std::vector<size_t>* runSpaces) {
  std::u16string_view lines = text;
  if (HasCodeUnitIn(text, u'(', u')')) {
    // Kept per thread so that its memory is reused; `lines` views it until the call ends.
    thread_local std::u16string expanded;
    InsertEmptyCharByBrackets(text, expanded);
    lines = expanded;
  }

  // Shaping never lengthens a line, so this is the one allocation of the call.
  out.clear();
  out.reserve(lines.size());
  size_t start = 0;
  if (HasCodeUnitIn(lines, kLineSeparator, kLineSeparator)) {
    for (size_t end; (end = lines.find(kLineSeparator, start)) != std::u16string_view::npos;
         start = end + 1) {
      ArabicFixerTool::FixLine(lines.substr(start, end - start), options, out, runSpaces);
      out.push_back(kLineSeparator);
    }
  }
  // The part after the last newline, or the whole text when there is none.
  ArabicFixerTool::FixLine(lines.substr(start), options, out, runSpaces);
}

// Each bracket adds two code units: the 4 units of a(b) become 8.
void ArabicFixer::InsertEmptyCharByBrackets(std::u16string_view text, std::u16string& out) {
  out.clear();
  for (const char16_t c : text) {
    if (c == u'(' || c == u')') {
      out.push_back(u'\r');
      out.push_back(c);
      out.push_back(u'\r');
    } else {
      out.push_back(c);
    }
  }
}

}  // namespace Zumrin
