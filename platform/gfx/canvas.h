#pragma once
// The retained canvas a takeoff view draws on: an RGB image that drawing
// writes to at once, outside any paint event; the view's paint only copies
// it to the screen. Like a window canvas it has a current pen, a current
// position and a font; its lines in xor mode undo themselves when drawn a
// second time.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

namespace tallyfox::gfx {

enum class PenMode { Copy, Xor, NotXor };

// Line styles by their stored ordinals.
enum PenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

struct CanvasPen {
  QRgb color = 0xFF000000u;
  int width = 1;
  int style = psSolid;
  PenMode mode = PenMode::Copy;
};

class Canvas {
 public:
  // A white image of the size.
  Canvas(int width, int height);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  CanvasPen& Pen() { return pen_; }
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font) { font_ = font; }
  // The advance of the text in the canvas's font, in pixels.
  int TextWidth(const QString& text) const;

  // Lines from the current position with the current pen; a line covers
  // its start pixel but not its end pixel, so joined lines meet once.
  void MoveTo(QPoint p) { position_ = p; }
  void LineTo(QPoint p);
  void FillRect(const QRect& rect, QRgb color);

 private:
  QImage image_;
  CanvasPen pen_;
  QFont font_;
  QPoint position_;
};

}  // namespace tallyfox::gfx
