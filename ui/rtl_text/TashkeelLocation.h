#pragma once
// A diacritic taken out of a line before shaping. `position` is the index the mark takes when the
// marks are put back, so that it lands right after the letter it followed.

namespace Zumrin {

struct TashkeelLocation {
  char16_t tashkeel;
  int position;

  bool operator==(const TashkeelLocation&) const = default;
};

}  // namespace Zumrin
