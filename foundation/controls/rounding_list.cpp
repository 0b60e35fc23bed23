/*
 * Fills a combo box with the rounding entries for a units code. It stores the units on the box, so
 * the list is filled again only when the units change.
 */
#include "foundation/controls/rounding_list.h"

#include "foundation/rounding/rounding_codes.h"

#include <QComboBox>
#include <QVariant>

namespace tallyfox {
namespace {
constexpr const char* kUnitsProperty = "roundingUnits";
}

void FillRoundingList(QComboBox& list, int units) {
  const QVariant filled = list.property(kUnitsProperty);
  // The property is not set before the first fill, so the first call always fills.
  if (filled.isValid() && filled.toInt() == units) return;
  list.clear();
  for (const RoundingEntry& entry : RoundingEntries(units)) list.addItem(QString(entry.Text));
  list.setCurrentIndex(0);
  list.setProperty(kUnitsProperty, units);
}

}  // namespace tallyfox
