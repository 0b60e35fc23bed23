#include "foundation/controls/paint_box.h"

#include "platform/ui/exception_boundary.h"

#include <QPainter>
#include <QResizeEvent>

namespace tallyfox {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), canvas_(std::make_unique<gfx::Canvas>(1, 1)) {}

void TPaintBox::paintEvent(QPaintEvent*) {
  if (OnPaint) {
    canvas_->SetFont(font());
    ui::Guarded([this] { OnPaint(); });
  }
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_->Image());
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
  canvas_ = std::make_unique<gfx::Canvas>(std::max(1, event->size().width()), std::max(1, event->size().height()));
  if (OnResize) ui::Guarded([this] { OnResize(); });
}

}  // namespace tallyfox
