#pragma once
// A style that draws check boxes' and radio buttons' indicators as its base
// style does and outlines them in the text colour of the control's palette,
// so that they stand out as well as the control's text in every palette
// (Fusion outlines them in a shade of the window colour, which dark palettes
// make almost invisible).

#include <QProxyStyle>

namespace tallyfox::ui {

class OutlinedIndicators : public QProxyStyle {
 public:
  // Takes ownership of `base`.
  explicit OutlinedIndicators(QStyle* base);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace tallyfox::ui
