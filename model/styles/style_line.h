#pragma once
// The lines of a style set. A group line is "[Caption]=GroupIndex"; a style
// line is two blanks, the caption, "=" and the comma-separated values
//   LineColor,PointStyle,LineStyle,LineWidth,FillStyle,StyleIndex,3,PointText
// A group or style added here also carries an identity, one more value at
// the end ("[Caption]=GroupIndex,Identity", "...,PointText,Identity"), which
// readers of the look pass over.
// Every reader here is total: a missing or malformed value takes its default.

#include <QString>
#include <QStringView>

#include "model/base/takeoff_kinds.h"

namespace tallyfox {

// Positions of a style line's values.
enum TStyleField {
  sfLineColor = 0,
  sfPointStyle = 1,
  sfLineStyle = 2,
  sfLineWidth = 3,
  sfFillStyle = 4,
  sfStyleIndex = 5,
  sfFormat = 6,  // always 3; no reader uses it
  sfPointText = 7,
  sfIdentity = 8,
};
// The position of a group line's identity.
inline constexpr int kGroupIdentityField = 1;

inline constexpr int kDefaultLineColor = 0;
inline constexpr int kDefaultPointStyle = 0;
inline constexpr int kDefaultLineStyle = 0;
inline constexpr int kDefaultLineWidth = 1;
inline constexpr int kDefaultFillStyle = 4;
// How the custom-text symbol is written in the file.
inline constexpr int kFilePointStyleCustom = -1;

// One style's look as the style components exchange it.
struct TJebStyleInfo {
  int StyleIndex = 0;
  int LineColor = kDefaultLineColor;
  TOrskPointStyle PointStyle = orskpsCross;
  int LineStyle = kDefaultLineStyle;
  int LineWidth = kDefaultLineWidth;
  int FillStyle = kDefaultFillStyle;
  QString PointText;

  friend bool operator==(const TJebStyleInfo&, const TJebStyleInfo&) = default;
};

// The text before the first "="; empty when the line has none.
QStringView StyleLineName(QStringView line);
// The text after the first "="; empty when the line has none.
QStringView StyleLineValues(QStringView line);
bool IsGroupLine(QStringView line);
bool IsStyleLine(QStringView line);

// The line's value at `field` (0 is the first after "="); empty when missing.
QStringView StyleLineField(QStringView line, int field);
int StyleLineInt(QStringView line, int field, int fallback);

// The number a lookup by index matches: a style line's StyleIndex, a group
// line's group index (its first value), each defaulting to `position`.
int StyleLineIndex(QStringView line, int position);
// The identity of a group or style line; empty when it has none.
QString StyleLineIdentity(QStringView line);
// A new identity for a group or style, which no other process can also make.
QString NewStyleIdentity();
// The line with its index (a style's StyleIndex, a group's first value)
// replaced by `index`; missing values before it take their defaults.
QString WithStyleLineIndex(QStringView line, int index);
// The group caption without its brackets.
QString GroupCaption(QStringView line);
// The style caption without its two leading blanks.
QString StyleCaption(QStringView line);

// The symbol of a PointStyle value: 0 to 12, the file's -1 as the custom
// symbol, anything else the default cross.
TOrskPointStyle PointStyleOf(int value);

// The line's look, with StyleIndex defaulting to `position`.
TJebStyleInfo DecodeStyleLine(QStringView line, int position);

}  // namespace tallyfox
