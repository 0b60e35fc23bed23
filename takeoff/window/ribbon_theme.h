#pragma once
// The look of the takeoff window's ribbon for the control's theme: each
// theme name has its ribbon style, other names follow Excel's version.

#include <QColor>
#include <QString>

namespace tallyfox {

enum class TRibbonStyle {
  Office2003Blue,
  Office2003Silver,
  Office2003Classic,
  Office2007Luna,
  Office2007Silver,
  Office2010Blue,
  Office2010Black,
  Terminal,
};

TRibbonStyle RibbonStyleForTheme(const QString& themeName, int excelVersion);

// The colours a ribbon style paints with. A group's body stays light in
// every style and its controls take the group's own light colours whatever
// the theme, so that their black texts read on it.
struct TRibbonColors {
  QColor pageTop;
  QColor pageBottom;
  QColor groupBody;
  QColor groupFrame;
  QColor captionBand;
  QColor captionText;
  QColor groupText = Qt::black;
};

TRibbonColors RibbonColors(TRibbonStyle style);

// The height of one row of the ribbon in pixels: 96 at 96 pixels per inch
// for the Office 2010 looks, else 102, scaled with the screen's pixels per
// inch.
int RibbonHeight(TRibbonStyle style, int pixelsPerInch);

}  // namespace tallyfox
