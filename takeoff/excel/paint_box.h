#pragma once
// The drawing surface of the spreadsheet takeoff window: a widget that shows
// a retained canvas of its own size. The draw list draws on the canvas; the
// widget only copies it to the screen. A resize gives a fresh canvas and
// tells the owner, who redraws.

#include "platform/gfx/canvas.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tallyfox {

class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent = nullptr);

  gfx::Canvas& Canvas() { return *canvas_; }
  std::function<void()> OnResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<gfx::Canvas> canvas_;
};

}  // namespace tallyfox
