#pragma once
// A paint box: a widget that shows a retained canvas of its own size. Its
// owner draws on the canvas (the takeoff drawing, a style preview, a fill
// pattern), either at any time or in OnPaint, which runs at every paint
// just before the canvas is copied to the screen. A resize gives a fresh
// canvas and tells the owner, who redraws.

#include "platform/gfx/canvas.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tallyfox {

class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent = nullptr);

  gfx::Canvas& Canvas() { return *canvas_; }
  const gfx::Canvas& Canvas() const { return *canvas_; }
  std::function<void()> OnResize;
  std::function<void()> OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<gfx::Canvas> canvas_;
};

}  // namespace tallyfox
