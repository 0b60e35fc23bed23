/*
 * Writes, reads and picks apart the one-line text of a drawing record, a name, "=" and
 * comma-separated values. MakeDrawingRecordText and ReadDrawingRecordText must list the values in
 * the same order, since a value is known only by its position.
 */
#include "model/records/drawing_record.h"

#include "foundation/strings/jeb_strings.h"
#include "model/records/record_fields.h"
#include "platform/text/number_text.h"

namespace tallyfox {

namespace {
using text::ReadInt;
using text::ReadReal;
using text::RealToText;

// Written in place of the record's own RecordVersion, so reading and writing a record raises its
// version to this one.
constexpr int kWrittenVersion = 3;
QString Int(int value) { return QString::number(value); }
}  // namespace

QString NewDrawingRecordText(const QString& name, int drawingIndex) {
  // The record ends after value 18, so reading it leaves the version and every later value at
  // their defaults, RecordVersion 1 among them.
  return name + u'=' + Int(drawingIndex) + QStringLiteral(",0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0");
}

QString DrawingRecordName(const QString& record) {
  QStringView rest = record;
  return NextEquals(rest).toString();
}

QString DrawingRecordValue(const QString& record, int n) {
  QStringView rest = record;
  NextEquals(rest);
  QStringView value;
  // Steps past n values and keeps the last one taken; n of 0 or less returns an empty text.
  for (int i = 1; i <= n; ++i) value = NextComma(rest);
  return value.toString();
}

TDrawingRecord ReadDrawingRecordText(const QString& record) {
  QStringView rest = record;
  // Each call takes the next field in order, so the reads below must follow the record's value
  // order.
  auto next = [&rest] { return NextComma(rest); };
  TDrawingRecord d;
  d.Name = NextEquals(rest).toString();
  d.DrawingIndex = ReadInt(next(), 0);
  d.OriginX = ReadInt(next(), 0);
  d.OriginY = ReadInt(next(), 0);
  d.Skew = ReadReal(next(), 0);
  d.Style = ReadInt(next(), 0);
  d.Units = ReadInt(next(), 1);
  d.Scale = next().toString();
  d.Factor = ReadReal(next(), 0);
  d.Registered = ReadFlag(next());
  d.LineStyle = ReadInt(next(), 0);
  d.PointStyle = ReadPointStyle(next());
  d.LineColor = ReadInt(next(), 0);
  d.LineWidth = ReadInt(next(), 1);
  d.FillStyle = ReadInt(next(), 4);
  d.Rounding = ReadInt(next(), 0);
  d.RoundUp = ReadFlag(next());
  d.IsDetail = ReadFlag(next());
  d.Parent = ReadInt(next(), -1);
  d.Deleted = ReadFlag(next());
  d.RecordVersion = ReadInt(next(), 1);
  d.LastTakeoffCell = next().toString();
  // Only the exact text "1" sets the flag here.
  d.DualScale = next() == u"1";
  d.ScaleSkew = ReadReal(next(), 0);
  d.ScaleY = next().toString();
  d.FactorY = ReadReal(next(), 0);
  return d;
}

QString MakeDrawingRecordText(const TDrawingRecord& d) {
  const QString values[] = {
      Int(d.DrawingIndex),    Int(d.OriginX),         Int(d.OriginY),    RealToText(d.Skew),
      Int(d.Style),           Int(d.Units),           d.Scale,           RealToText(d.Factor),
      FlagText(d.Registered), Int(d.LineStyle),       Int(d.PointStyle), Int(d.LineColor),
      Int(d.LineWidth),       Int(d.FillStyle),       Int(d.Rounding),   FlagText(d.RoundUp),
      FlagText(d.IsDetail),   Int(d.Parent),          FlagText(d.Deleted), Int(kWrittenVersion),
      d.LastTakeoffCell,      FlagText(d.DualScale),  RealToText(d.ScaleSkew), d.ScaleY,
      RealToText(d.FactorY),
  };
  QString out = d.Name + u'=';
  // Each value is followed by a comma and the last comma is chopped off, so an empty Scale still
  // keeps its place as ",,".
  for (const QString& value : values) out += value + u',';
  out.chop(1);
  return out;
}

}  // namespace tallyfox
