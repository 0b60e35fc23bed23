/*
 * Counts a widget's paint events and collects the regions they cover, through an event filter on
 * that widget; Take reads the region and starts the count afresh.
 */
#include "platform/ui/testing/paint_watch.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include <utility>

namespace tallyfox::ui::testing {

PaintWatch::PaintWatch(QWidget& widget) : widget_(&widget) { widget.installEventFilter(this); }

PaintWatch::~PaintWatch() {
  // The QPointer is null if the widget is already gone, and then there is no filter to remove.
  if (widget_) widget_->removeEventFilter(this);
}

QRegion PaintWatch::Take() {
  count_ = 0;
  return std::exchange(region_, {});
}

bool PaintWatch::WaitForPaint(int passes) {
  // Stops as soon as a paint arrives; with passes at 0, it only reports the current count.
  for (int pass = 0; pass < passes && count_ == 0; ++pass) QCoreApplication::processEvents();
  return count_ > 0;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_ && event->type() == QEvent::Paint) {
    ++count_;
    region_ += static_cast<QPaintEvent*>(event)->region();
  }
  // Returning false lets the widget still paint normally.
  return false;
}

}  // namespace tallyfox::ui::testing
