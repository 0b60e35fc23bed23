/*
 * Brings a style list read from a file to a normal form. Lines that are neither group nor style
 * lines are dropped. Then each style line from the third on is rebuilt from its parsed values, and
 * indices of 0 are replaced by new numbers above the highest.
 */
#include "model/styles/style_list_cleaning.h"

#include <QStringList>
#include <algorithm>

#include "model/styles/style_line.h"

namespace tallyfox {
namespace {

// The first line renumbered; the two before it keep their text as read.
constexpr int kFirstRenumberedLine = 2;

// The values after the sixth, as they stand.
QString RestAfterStyleIndex(QStringView line) {
  const QStringList values = StyleLineValues(line).toString().split(u',');
  return values.mid(sfStyleIndex + 1).join(u',');
}

}  // namespace

void SetDefaultStyleSet(text::StringList& list) {
  list.Clear();
  list.Add(QStringLiteral("[Default]=0"));
  list.Add(QStringLiteral("  Default=0,0,0,1,2,1"));
}

bool CleanAndRenumberStyles(text::StringList& list) {
  for (int i = list.Count() - 1; i >= 0; --i) {
    if (!IsStyleLine(list.Strings(i)) && !IsGroupLine(list.Strings(i))) list.Delete(i);
  }
  if (list.Count() <= kFirstRenumberedLine) return false;

  // 64 bits, so that numbering on past the highest 32-bit index cannot overflow.
  qint64 highest = 0;
  for (int i = kFirstRenumberedLine; i < list.Count(); ++i) {
    if (IsStyleLine(list.Strings(i)))
      highest = std::max<qint64>(highest, StyleLineInt(list.Strings(i), sfStyleIndex, i));
  }
  for (int i = kFirstRenumberedLine; i < list.Count(); ++i) {
    const QString line = list.Strings(i);
    if (!IsStyleLine(line)) continue;
    qint64 index = StyleLineInt(line, sfStyleIndex, i);
    // For example, indices 4, 0, 7, 0 in line order give 4, 8, 7, 9, because highest is 7 before
    // this loop.
    if (index == 0) index = ++highest;
    const auto number = [&line](TStyleField field, int fallback) {
      return QString::number(StyleLineInt(line, field, fallback)) + u',';
    };
    list.SetStrings(i, StyleLineName(line).toString() + u'=' + number(sfLineColor, kDefaultLineColor) +
                           number(sfPointStyle, kDefaultPointStyle) + number(sfLineStyle, kDefaultLineStyle) +
                           number(sfLineWidth, kDefaultLineWidth) + number(sfFillStyle, kDefaultFillStyle) +
                           QString::number(index) + u',' + RestAfterStyleIndex(line));
  }
  return true;
}

}  // namespace tallyfox
