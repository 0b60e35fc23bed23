/*
 * Draws check box and radio button indicators through the base style, then strokes a 1-pixel
 * outline over them in the palette's text colour. The base drawing comes first so the outline lies
 * on top, and the painter's state is saved and restored around the outline alone.
 */
#include "platform/ui/outlined_indicators.h"

#include <QPainter>
#include <QStyleOption>

namespace tallyfox::ui {

OutlinedIndicators::OutlinedIndicators(QStyle* base) : QProxyStyle(base) {}

void OutlinedIndicators::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  // Every other primitive is left exactly as the base style drew it.
  if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) return;
  // A disabled control gets the disabled text colour, so its outline greys out along with its
  // label.
  const QPalette::ColorGroup group = (option->state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
  painter->save();
  // Antialiasing is needed only to smooth the circle; the square is left crisp.
  painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
  painter->setPen(QPen(option->palette.color(group, QPalette::WindowText), 1));
  painter->setBrush(Qt::NoBrush);
  // Insetting by half a pixel centres the 1-pixel pen on the edge pixels, so the stroke stays
  // inside the indicator's rectangle.
  const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
  if (element == PE_IndicatorRadioButton) {
    painter->drawEllipse(box);
  } else {
    painter->drawRect(box);
  }
  painter->restore();
}

}  // namespace tallyfox::ui
