/*
 * Turns a font's values into the FontInfo text and back, and maps its styles to one GDI+ style.
 * Height and point size are converted through MulDiv at 96 pixels per inch, so writing stores
 * both, while reading sets the height and then lets the size overwrite it.
 */
#include "model/records/font_info.h"

#include "foundation/strings/jeb_strings.h"
#include "platform/text/number_text.h"

#include <QStringList>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace tallyfox {

namespace {

// a * b / c rounded half away from zero; -1 when the result does not fit.
int MulDiv(int a, int b, int c) {
  // The product is taken in 64 bits, so large a and b cannot overflow before the division.
  const std::int64_t product = std::int64_t{a} * b;
  // Adding c / 2 rounds half away from zero; for Height -11 at 72/96 this gives (792 + 48) / 96 =
  // 8, and Size returns 8.
  const std::int64_t magnitude = (std::llabs(product) + c / 2) / c;
  if (magnitude > INT_MAX) return -1;
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

QString Flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

constexpr int kStyleValues = 4;
constexpr int kValues = 11;

}  // namespace

// Height is negative, so it is negated to give a positive point size.
int TFontSpec::Size() const { return -MulDiv(Height, 72, kPixelsPerInch); }

// SetSize(12) gives (1152 + 36) / 72 = 16, so Height becomes -16.
void TFontSpec::SetSize(int points) { Height = -MulDiv(points, kPixelsPerInch, 72); }

QString FontToFontInfo(const TFontSpec& font) {
  const QStringList values = {
      QString::number(font.Charset),  QString::number(font.Color), QString::number(font.Height),
      font.Name,                      QString::number(font.Orientation), QString::number(font.Pitch),
      QString::number(font.Size()),   Flag(font.Style.Bold),       Flag(font.Style.Italic),
      Flag(font.Style.Underline),     Flag(font.Style.StrikeOut),
  };
  return values.join(u',');
}

void FontInfoToFont(TFontSpec& font, const QString& fontInfo) {
  // Only values the text holds can add a style.
  const qsizetype valueCount = fontInfo.isEmpty() ? 0 : fontInfo.count(u',') + 1;
  QString rest = fontInfo;
  font.Charset = text::ReadInt(NextComma(rest), 1);
  font.Color = text::ReadInt(NextComma(rest), 255);
  font.Height = text::ReadInt(NextComma(rest), -10);
  font.Name = NextComma(rest);
  font.Orientation = text::ReadInt(NextComma(rest), 0);
  font.Pitch = text::ReadInt(NextComma(rest), 0);
  font.SetSize(text::ReadInt(NextComma(rest), 12));
  bool* const styles[kStyleValues] = {&font.Style.Bold, &font.Style.Italic, &font.Style.Underline,
                                      &font.Style.StrikeOut};
  for (int k = 0; k < kStyleValues; ++k) {
    const QString value = NextComma(rest);
    // Style k is field 7 + k, so a text with fewer fields leaves that style as it was; a style
    // already set is never cleared.
    if (kValues - kStyleValues + k < valueCount && value != u"0") *styles[k] = true;
  }
}

TGPFontStyle FontStyleToGPStyle(const TFontStyles& style) {
  if (style.StrikeOut) return FontStyleStrikeout;
  if (style.Underline) return FontStyleUnderline;
  return static_cast<TGPFontStyle>((style.Bold ? FontStyleBold : 0) | (style.Italic ? FontStyleItalic : 0));
}

}  // namespace tallyfox
