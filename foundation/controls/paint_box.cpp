#include "foundation/controls/paint_box.h"

#include "platform/ui/exception_boundary.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <utility>

namespace tallyfox {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), canvas_(std::make_unique<gfx::Canvas>(1, 1)) {
  // The canvas covers the box: what lies beneath is never painted for it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  if (OnPaint) {
    canvas_->SetFont(font());
    ui::Guarded([this] { OnPaint(); });
  }
  // Only the part that needs painting is copied.
  QPainter painter(this);
  painter.drawImage(event->rect(), std::as_const(*canvas_).Image(), event->rect());
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
  canvas_ = std::make_unique<gfx::Canvas>(std::max(1, event->size().width()), std::max(1, event->size().height()));
  if (OnResize) ui::Guarded([this] { OnResize(); });
}

}  // namespace tallyfox
