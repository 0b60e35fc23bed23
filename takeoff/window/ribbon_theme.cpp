/*
 * Maps a theme name, or failing that a version number, to a ribbon style, gives each style a set
 * of six colours, and derives the ribbon's row height from the screen's pixels per inch.
 */
#include "takeoff/window/ribbon_theme.h"

#include "platform/text/rounding.h"

#include <utility>

namespace tallyfox {

TRibbonStyle RibbonStyleForTheme(const QString& themeName, int excelVersion) {
  static const std::pair<const char*, TRibbonStyle> kThemes[] = {
      {"Metro Blue", TRibbonStyle::Office2003Blue},
      {"Lavender Classico", TRibbonStyle::Office2003Silver},
      {"Smokey Quartz Kamri", TRibbonStyle::Office2003Classic},
      {"Iceberg Classico", TRibbonStyle::Office2007Luna},
      {"Saphire Kamri", TRibbonStyle::Office2007Luna},
      {"Amethyst Kamri", TRibbonStyle::Office2007Silver},
      {"Cyan Dusk", TRibbonStyle::Office2007Silver},
      {"Aqua Light Slate", TRibbonStyle::Terminal},
      {"Emerald Light Slate", TRibbonStyle::Terminal},
      {"Slate Classico", TRibbonStyle::Terminal},
      {"Turquoise Gray", TRibbonStyle::Terminal},
      {"Ruby Graphite", TRibbonStyle::Office2010Black},
      {"Golden Graphite", TRibbonStyle::Office2010Black},
  };
  // Names are compared exactly, case included, and the first match wins.
  for (const auto& [name, style] : kThemes) {
    if (themeName == QLatin1String(name)) return style;
  }
  // Only when no theme name matches does the version number choose: 12 and 13 have styles of their
  // own, and any other value gets the style RibbonColors also falls back to.
  if (excelVersion == 12) return TRibbonStyle::Office2007Luna;
  if (excelVersion == 13) return TRibbonStyle::Office2010Blue;
  return TRibbonStyle::Office2003Blue;
}

TRibbonColors RibbonColors(TRibbonStyle style) {
  struct Entry {
    TRibbonStyle style;
    QRgb pageTop, pageBottom, groupBody, groupFrame, captionBand, captionText;
  };
  static const Entry kColors[] = {
      {TRibbonStyle::Office2003Blue, 0xE3EFFF, 0xAFD2FF, 0xF4F9FF, 0x6593CF, 0xC1D8F0, 0x15428B},
      {TRibbonStyle::Office2003Silver, 0xF3F3F7, 0xC9C8D9, 0xF8F8FA, 0x9C9BB6, 0xDCDCE6, 0x4A4A63},
      {TRibbonStyle::Office2003Classic, 0xF0F0F0, 0xD4D0C8, 0xF7F7F5, 0x808080, 0xDAD6CE, 0x000000},
      {TRibbonStyle::Office2007Luna, 0xDBE6F4, 0xBFD4EE, 0xEDF3FB, 0x8DB2E3, 0xC2D9F0, 0x2B579A},
      {TRibbonStyle::Office2007Silver, 0xF2F4F7, 0xD3D8DE, 0xF7F8FA, 0xA4A9B0, 0xDDE1E6, 0x4C535C},
      {TRibbonStyle::Office2010Blue, 0xFFFFFF, 0xDCE6F4, 0xFAFCFE, 0xA7BAD7, 0xE4ECF7, 0x1E395B},
      {TRibbonStyle::Office2010Black, 0x636363, 0x3B3B3B, 0xE6E6E6, 0x262626, 0x4A4A4A, 0xFFFFFF},
      {TRibbonStyle::Terminal, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000},
  };
  // A style without an entry gets the fallback style's colours; the recursion ends because that
  // style has an entry.
  for (const Entry& e : kColors) {
    if (e.style == style) {
      // QColor::fromRgb ignores the alpha byte of a QRgb, so every colour is opaque.
      return {QColor::fromRgb(e.pageTop),     QColor::fromRgb(e.pageBottom),  QColor::fromRgb(e.groupBody),
              QColor::fromRgb(e.groupFrame), QColor::fromRgb(e.captionBand), QColor::fromRgb(e.captionText)};
    }
  }
  return RibbonColors(TRibbonStyle::Office2003Blue);
}

int RibbonHeight(TRibbonStyle style, int pixelsPerInch) {
  const bool office2010 = style == TRibbonStyle::Office2010Blue || style == TRibbonStyle::Office2010Black;
  // The height is scaled from 96 pixels per inch: 102 at 96, 153 at 144 and 204 at 192; for the
  // two styles checked above, 96, 144 and 192.
  return static_cast<int>(text::RoundHalfEven(pixelsPerInch * (office2010 ? 96.0 : 102.0) / 96.0));
}

}  // namespace tallyfox
