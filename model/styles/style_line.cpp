/*
 * Parses and rewrites single style-set lines: the name and values are split at the first "=", the
 * values at commas, and each number reader falls back to a given default. DecodeStyleLine builds a
 * TJebStyleInfo from these readers, and WithStyleLineIndex rebuilds a line around one replaced
 * value.
 */
#include "model/styles/style_line.h"

#include <QStringList>
#include <QUuid>

#include "model/base/drawn_width.h"
#include "platform/text/number_text.h"

namespace tallyfox {

QStringView StyleLineName(QStringView line) {
  const qsizetype equals = line.indexOf(u'=');
  return equals < 0 ? QStringView() : line.left(equals);
}

QStringView StyleLineValues(QStringView line) {
  const qsizetype equals = line.indexOf(u'=');
  return equals < 0 ? QStringView() : line.mid(equals + 1);
}

bool IsGroupLine(QStringView line) {
  const QStringView name = StyleLineName(line);
  return name.startsWith(u'[') && name.endsWith(u']');
}

// A line without "=" has an empty name, so it is neither a style nor a group line.
bool IsStyleLine(QStringView line) { return StyleLineName(line).startsWith(u"  "); }

QStringView StyleLineField(QStringView line, int field) {
  QStringView rest = StyleLineValues(line);
  if (rest.isEmpty()) return {};
  // Skips `field` commas. For values "5,0,0", field 2 gives "0", and field 3 runs out of commas
  // and gives empty.
  for (int i = 0; i < field; ++i) {
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0) return {};
    rest = rest.mid(comma + 1);
  }
  const qsizetype comma = rest.indexOf(u',');
  return comma < 0 ? rest : rest.left(comma);
}

int StyleLineInt(QStringView line, int field, int fallback) {
  return text::ReadInt(StyleLineField(line, field), fallback);
}

int StyleLineIndex(QStringView line, int position) {
  // A group keeps its index in its first value, a style in its sixth.
  return StyleLineInt(line, IsStyleLine(line) ? sfStyleIndex : 0, position);
}

QString StyleLineIdentity(QStringView line) {
  return StyleLineField(line, IsStyleLine(line) ? sfIdentity : kGroupIdentityField).trimmed().toString();
}

QString NewStyleIdentity() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString WithStyleLineIndex(QStringView line, int index) {
  const bool style = IsStyleLine(line);
  const int field = style ? sfStyleIndex : 0;
  QStringList values = StyleLineValues(line).toString().split(u',');
  // Splitting an empty text yields one empty value; clearing it lets the padding start at field 0.
  if (StyleLineValues(line).isEmpty()) values.clear();
  static constexpr int kDefaults[] = {kDefaultLineColor, kDefaultPointStyle, kDefaultLineStyle, kDefaultLineWidth,
                                      kDefaultFillStyle};
  while (values.size() < field) values << QString::number(kDefaults[values.size()]);
  if (values.size() == field) values << QString();
  values[field] = QString::number(index);
  return StyleLineName(line).toString() + u'=' + values.join(u',');
}

QString GroupCaption(QStringView line) {
  const QStringView name = StyleLineName(line);
  // The brackets are dropped, not checked; a name shorter than two characters gives an empty
  // caption.
  return name.size() < 2 ? QString() : name.mid(1, name.size() - 2).toString();
}

QString StyleCaption(QStringView line) { return StyleLineName(line).mid(2).toString(); }

TOrskPointStyle PointStyleOf(int value) {
  // The file's -1 is tested before the range check, which would otherwise turn it into the default
  // cross.
  if (value == kFilePointStyleCustom) return orskpsCustom;
  if (value < orskpsCross || value > orskpsCustom) return orskpsCross;
  return static_cast<TOrskPointStyle>(value);
}

TJebStyleInfo DecodeStyleLine(QStringView line, int position) {
  TJebStyleInfo info;
  info.LineColor = StyleLineInt(line, sfLineColor, kDefaultLineColor);
  info.PointStyle = PointStyleOf(StyleLineInt(line, sfPointStyle, kDefaultPointStyle));
  info.LineStyle = StyleLineInt(line, sfLineStyle, kDefaultLineStyle);
  info.LineWidth = DrawnWidth(StyleLineInt(line, sfLineWidth, kDefaultLineWidth));
  info.FillStyle = StyleLineInt(line, sfFillStyle, kDefaultFillStyle);
  info.StyleIndex = StyleLineInt(line, sfStyleIndex, position);
  info.PointText = StyleLineField(line, sfPointText).toString();
  return info;
}

}  // namespace tallyfox
