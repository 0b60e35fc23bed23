/*
 * A plain-text label that draws its text cut at the right with an ellipsis to fit its width, and
 * shows the whole text as a tooltip while it is cut. The painting, the cut test and the tooltip
 * all measure against the one TextRect, so they agree on when the text is cut.
 */
#include "foundation/controls/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace tallyfox {
namespace {

const QString kEllipsis = QStringLiteral("\u2026");

}  // namespace

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// contentsRect already leaves out the contents margins; QLabel's own margin() is taken off each
// side as well.
QRect TElidedLabel::TextRect() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

bool TElidedLabel::Elided() const { return fontMetrics().horizontalAdvance(text()) > TextRect().width(); }

QString TElidedLabel::ShownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width()); }

// The least width is just the ellipsis plus the margins, so a layout may shrink the label to a
// lone "…". The height stays QLabel's.
QSize TElidedLabel::minimumSizeHint() const {
  const QSize least = QLabel::minimumSizeHint();
  const QMargins m = contentsMargins();
  return {fontMetrics().horizontalAdvance(kEllipsis) + m.left() + m.right() + 2 * margin(), least.height()};
}

bool TElidedLabel::event(QEvent* event) {
  // A tooltip set on the label is left to QLabel; only a label without one shows its own text.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    // The whole text, only while it is cut.
    auto* help = static_cast<QHelpEvent*>(event);
    if (Elided()) {
      QToolTip::showText(help->globalPos(), text(), this);
    } else {
      // Hides any tooltip left from while the text was cut.
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QLabel::event(event);
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Paints ShownText itself rather than calling QLabel's painting, so the full text is never drawn
  // past the width. The alignment is mirrored for right-to-left layouts.
  style()->drawItemText(&painter, TextRect(), static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                        palette(), isEnabled(), ShownText(), foregroundRole());
}

}  // namespace tallyfox
