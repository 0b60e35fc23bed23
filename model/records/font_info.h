#pragma once
// A font as plain values, and its one-line text form, the FontInfo text:
//   Charset,Color,Height,Name,Orientation,Pitch,Size,Bold,Italic,Underline,StrikeOut
// Comments and the print font are stored in it. The windows turn the value
// into a real font; the model needs only the values.

#include <QString>

namespace tallyfox {

struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const TFontStyles&) const = default;
};

class TFontSpec {
 public:
  // Height and Size are one value in two units, tied by the screen's pixels
  // per inch.
  static constexpr int kPixelsPerInch = 96;
  static constexpr int clWindowText = -16777208;

  int Charset = 1;            // the default character set
  int Color = clWindowText;   // negative: a system colour
  int Height = -11;           // negative: character height in pixels
  QString Name = QStringLiteral("Tahoma");
  int Orientation = 0;        // tenths of a degree
  int Pitch = 0;              // 0 default, 1 variable, 2 fixed
  TFontStyles Style;

  // The point size.
  int Size() const;
  void SetSize(int points);

  bool operator==(const TFontSpec&) const = default;
};

// The FontInfo text of a font.
QString FontToFontInfo(const TFontSpec& font);
// Applies the values of a FontInfo text to the font in order; a value that
// is not an integer takes its default, the size wins over the height, and
// each style value other than "0" adds its style (a missing one adds none).
void FontInfoToFont(TFontSpec& font, const QString& fontInfo);

// The GDI+ font styles, by their values there.
enum TGPFontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8,
};

// Only one of strike-out, underline and bold/italic survives, in that order.
TGPFontStyle FontStyleToGPStyle(const TFontStyles& style);

}  // namespace tallyfox
