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
  for (const auto& [name, style] : kThemes) {
    if (themeName == QLatin1String(name)) return style;
  }
  if (excelVersion == 12) return TRibbonStyle::Office2007Luna;
  if (excelVersion == 13) return TRibbonStyle::Office2010Blue;
  return TRibbonStyle::Office2003Blue;
}

int RibbonHeight(TRibbonStyle style, int pixelsPerInch) {
  const bool office2010 = style == TRibbonStyle::Office2010Blue || style == TRibbonStyle::Office2010Black;
  return static_cast<int>(text::RoundHalfEven(pixelsPerInch * (office2010 ? 96.0 : 102.0) / 96.0));
}

}  // namespace tallyfox
