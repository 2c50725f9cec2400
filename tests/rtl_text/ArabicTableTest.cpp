/*
 * Fixes the content of the table that maps general Arabic letters to isolated presentation forms.
 * A copy of the rows serves twice: once for order and size, once for lookups through Convert.
 */
#include "ui/rtl_text/ArabicTable.h"

#include <gtest/gtest.h>

#include <utility>

namespace rtl_text_test {
namespace {

using Zumrin::ArabicTable;

// The order is not by code point: 0627 stands before 0623. Alef maksura 0649 maps to FBFC, a Farsi
// yeh form, and not into the FE80 range.
const std::pair<int, int> kRowsInOrder[] = {
    {0x0621, 0xFE80}, {0x0627, 0xFE8D}, {0x0623, 0xFE83}, {0x0624, 0xFE85}, {0x0625, 0xFE87},
    {0x0649, 0xFBFC}, {0x0626, 0xFE89}, {0x0628, 0xFE8F}, {0x062A, 0xFE95}, {0x062B, 0xFE99},
    {0x062C, 0xFE9D}, {0x062D, 0xFEA1}, {0x062E, 0xFEA5}, {0x062F, 0xFEA9}, {0x0630, 0xFEAB},
    {0x0631, 0xFEAD}, {0x0632, 0xFEAF}, {0x0633, 0xFEB1}, {0x0634, 0xFEB5}, {0x0635, 0xFEB9},
    {0x0636, 0xFEBD}, {0x0637, 0xFEC1}, {0x0638, 0xFEC5}, {0x0639, 0xFEC9}, {0x063A, 0xFECD},
    {0x0641, 0xFED1}, {0x0642, 0xFED5}, {0x0643, 0xFED9}, {0x0644, 0xFEDD}, {0x0645, 0xFEE1},
    {0x0646, 0xFEE5}, {0x0647, 0xFEE9}, {0x0648, 0xFEED}, {0x064A, 0xFEF1}, {0x0622, 0xFE81},
    {0x0629, 0xFE93}, {0x067E, 0xFB56}, {0x0686, 0xFB7A}, {0x0698, 0xFB8A}, {0x06AF, 0xFB92},
    {0x06A9, 0xFB8E},
};

TEST(ArabicTable, HoldsTheRowsInTheirFixedOrder) {
  const auto& rows = ArabicTable::ArabicMapper().mapList();
  // Stops the test on a size mismatch, since the loop indexes both lists by the same count.
  ASSERT_EQ(rows.size(), std::size(kRowsInOrder));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].from, kRowsInOrder[i].first) << "row " << i + 1;
    EXPECT_EQ(rows[i].to, kRowsInOrder[i].second) << "row " << i + 1;
  }
}

TEST(ArabicTable, ConvertsLettersOfTheTableOnly) {
  const ArabicTable& table = ArabicTable::ArabicMapper();
  for (const auto& [from, to] : kRowsInOrder)
    EXPECT_EQ(table.Convert(from), to) << from;
  // Values without a row come back unchanged, even negative ones or those above 16 bits. FE8F is
  // itself a result, so converting twice changes nothing more.
  for (const int other : {0x0000, 0x0620, 0x0640, 0x064B, 0x06FF, 0xFE8F, 0xFEFF, 0x1F600, -1}) {
    EXPECT_EQ(table.Convert(other), other) << other;
  }
}

TEST(ArabicTable, IsBuiltOnce) {
  EXPECT_EQ(&ArabicTable::ArabicMapper(), &ArabicTable::ArabicMapper());
}

}  // namespace
}  // namespace rtl_text_test
