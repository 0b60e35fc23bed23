/*
 * Tests FillRoundingList, which fills a combo box with the rounding entries of a unit system,
 * along with the conversions between list index and rounding code. Refilling with the same units
 * keeps the selection, while other units reset it to "None" at index 0.
 */
#include "foundation/controls/rounding_list.h"

#include "foundation/rounding/rounding_codes.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

QStringList Entries(const QComboBox& list) {
  QStringList entries;
  for (int i = 0; i < list.count(); ++i) entries << list.itemText(i);
  return entries;
}

TEST(RoundingListTest, FillsTheEntriesOfTheUnitsWithTheFirstSelected) {
  QComboBox list;
  FillRoundingList(list, 1);
  EXPECT_EQ(Entries(list), QStringList({"None", "1'", "8\"", "6\"", "4\"", "3\""}));
  EXPECT_EQ(list.currentIndex(), 0);
  FillRoundingList(list, 2);
  EXPECT_EQ(Entries(list), QStringList({"None", "1m", "50cm", "10cm", "1cm"}));
  // SetRoundingCode(3, 2) gives the list index of "10cm".
  list.setCurrentIndex(SetRoundingCode(3, 2));
  EXPECT_EQ(list.currentText(), "10cm");
}

TEST(RoundingListTest, TheSameUnitsKeepTheSelectionAndOtherUnitsShowNone) {
  QComboBox list;
  FillRoundingList(list, 1);
  list.setCurrentIndex(2);
  FillRoundingList(list, 1);
  EXPECT_EQ(list.currentIndex(), 2);
  // Index 2, "8\"" in units 1, maps to rounding code 5.
  EXPECT_EQ(GetRoundingCode(list.currentIndex(), 1), 5);
  FillRoundingList(list, 3);
  EXPECT_EQ(list.currentIndex(), 0);
  EXPECT_EQ(list.count(), 6);
}

}  // namespace
}  // namespace tallyfox
