/*
 * Checks the conversions between UTF-8 and UTF-16: valid text survives both ways, and malformed
 * input yields U+FFFD.
 */
#include <gtest/gtest.h>

#include "platform/device/TextEncoding.h"

namespace {

using engine::Utf16ToUtf8;
using engine::Utf8ToUtf16;

TEST(TextEncodingTest, RoundTripsEveryPlane) {
  std::string text =
      "abc \xD8\xAC\xD8\xA7\xD8\xB1 \xE2\x82\xAC \xF0\x9F\x98\x80";  // Latin, Arabic, euro, emoji
  std::u16string wide = Utf8ToUtf16(text);
  // The emoji lies above U+FFFF and takes two units, so the string has 12.
  EXPECT_EQ(wide, u"abc \u062C\u0627\u0631 \u20AC \U0001F600");
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(TextEncodingTest, BadInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  // A broken sequence gives one mark, not one per byte, but E2 28 A1 gives two, since the valid
  // "(" splits it.
  for (const Case& c :
       {Case{"\xFF", u"\uFFFD"}, Case{"a\xC3", u"a\uFFFD"}, Case{"\xC0\xAF", u"\uFFFD"},
        Case{"\xED\xA0\x80", u"\uFFFD"}, Case{"\xE2\x28\xA1", u"\uFFFD(\uFFFD"}}) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected);
  }
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
}

}  // namespace
