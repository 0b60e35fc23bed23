#pragma once
// The retained canvas a takeoff view draws on: an RGB image that drawing
// writes to at once, outside any paint event; the view's paint only copies
// it to the screen. Like a window canvas it has a current pen, a current
// position and a font; its lines in xor mode undo themselves when drawn a
// second time.

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <memory>
#include <optional>
#include <span>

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
  // A canvas on the image, e.g. a transparent one for a stamp to draw on
  // other canvases.
  explicit Canvas(QImage image);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // The image to draw on directly counts as a drawing call on the whole
  // canvas.
  QImage& Image() { return ImageFor(QPoint(0, 0), image_.size()); }
  // The image to draw on directly within the pixels of an image of the size
  // with its top-left at the point alone: a drawing call that damages only
  // them.
  QImage& ImageFor(QPoint topLeft, QSize size) {
    ++generation_;
    AddDamage(topLeft, size);
    return image_;
  }
  // The image to draw on directly where earlier calls have damaged every
  // pixel this one sets.
  QImage& DamagedImage() {
    ++generation_;
    return image_;
  }
  QImage::Format Format() const { return image_.format(); }
  const QImage& Image() const { return image_; }
  // Counts the drawing calls so far: unchanged, nothing was drawn since.
  std::uint64_t Generation() const { return generation_; }
  // The pixels drawing may have changed since the last TakeDamage, within
  // the canvas: the bounds of the calls that know them (lines, fills and the
  // figures of Graphics), the whole canvas for any other call. A view
  // paints only these again after a small change.
  QRect TakeDamage();
  // Adds pixels changed by drawing that does not go through the canvas.
  void AddDamage(const QRect& pixels) {
    if (!pixels.isEmpty()) AddDamage(pixels.left(), pixels.top(), pixels.right(), pixels.bottom());
  }
  // The same for the pixels of an image of the size with its top-left at
  // the point, anywhere in int (a QRect's far corner could overflow).
  void AddDamage(QPoint topLeft, QSize size) {
    if (size.isEmpty()) return;
    const std::int64_t left = topLeft.x(), top = topLeft.y();
    AddDamage(left, top, left + size.width() - 1, top + size.height() - 1);
  }
  // The same for the pixels from (left, top) to (right, bottom), inclusive:
  // a few comparisons, since every segment of a cell adds its own. Wide
  // enough that a point anywhere in int, widened by a pen's reach, fits.
  void AddDamage(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    damage_.left = std::min(damage_.left, left);
    damage_.top = std::min(damage_.top, top);
    damage_.right = std::max(damage_.right, right);
    damage_.bottom = std::max(damage_.bottom, bottom);
  }

  CanvasPen& Pen() { return pen_; }
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font);
  // The advance of the text in the canvas's font, in pixels.
  int TextWidth(const QString& text) const;
  // The font measured on the canvas, at its pixels per inch.
  const QFontMetrics& Metrics() const { return metrics_; }
  // A font's point sizes turn into pixels at the canvas's resolution: the
  // screen's at creation, a printed page's once set.
  int PixelsPerInch() const;
  void SetPixelsPerInch(int ppi);

  // Lines from the current position with the current pen; a line covers
  // its start pixel but not its end pixel, so joined lines meet once.
  void MoveTo(QPoint p) { position_ = p; }
  void LineTo(QPoint p);
  void FillRect(const QRect& rect, QRgb color);

  // While a batch is open every drawing call shares one painter on the
  // image, which makes many small pieces much cheaper; batches nest. Outside
  // a batch each call paints on its own.
  void BeginBatch();
  void EndBatch();

  // The painter of one drawing call: the open batch's or one of its own.
  // Not anti-aliased; the call sets the pen, brush and font it draws with.
  class Painting {
   public:
    // A drawing call that damages the whole canvas.
    explicit Painting(Canvas& canvas);
    // One that damages only `pixels`.
    Painting(Canvas& canvas, const QRect& pixels);
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    QPainter& Painter() { return *painter_; }

   private:
    std::optional<QPainter> own_;
    QPainter* painter_;
  };

 private:
  friend class Graphics;  // reports the damage of each of its figures

  struct Bounds {
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  };

  // A solid opaque line one pixel wide along a row or a column in xor mode
  // only flips bits of its pixels: it is drawn without a painter, exactly as
  // the painter draws it. False for any other line.
  bool InvertAlongAxis(QPoint from, QPoint to);

  QImage image_;
  std::uint64_t generation_ = 0;
  Bounds damage_;
  CanvasPen pen_;
  QFont font_;
  QFontMetrics metrics_;
  mutable QString measuredText_;
  mutable int measuredWidth_ = 0;
  QPoint position_;
  std::unique_ptr<QPainter> batch_;
  int batchDepth_ = 0;
};

// Keeps a batch open on the canvas for its lifetime.
class CanvasBatch {
 public:
  explicit CanvasBatch(Canvas& canvas) : canvas_(canvas) { canvas_.BeginBatch(); }
  ~CanvasBatch() { canvas_.EndBatch(); }
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

 private:
  Canvas& canvas_;
};

// The pixels a line from `from` to `to` with a pen `penWidth` wide may
// cover, caps and joins included.
QRect LineBounds(QPoint from, QPoint to, int penWidth);

// The font sized in points: one sized in pixels for a canvas of `ppi`
// pixels per inch takes the point size it has there, so that it keeps its
// size on paper at any other resolution.
QFont InPoints(const QFont& font, int ppi);

}  // namespace tallyfox::gfx
