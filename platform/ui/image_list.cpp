/*
 * Keeps fixed-size ARGB32 images cut from colour-keyed bitmaps. AddMasked converts the bitmap,
 * clears every pixel whose RGB matches the key, then slices the result left to right into cells
 * width_ wide. Image, Icon and Draw read by index and ignore any index outside the list.
 */
#include "platform/ui/image_list.h"

#include <QPainter>
#include <QPixmap>

namespace tallyfox::ui {

ImageList::ImageList(int width, int height) : width_(width), height_(height) {}

int ImageList::AddMasked(const QImage& bitmap, std::optional<QColor> transparent) {
  // A list with a non-positive size rejects every bitmap.
  if (bitmap.isNull() || width_ <= 0 || height_ <= 0 || bitmap.width() < width_) return -1;
  QImage strip = bitmap.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced opaque on both sides of the comparison, so the key matches on RGB alone.
  const QRgb key = (transparent ? transparent->rgb() : strip.pixel(0, strip.height() - 1)) | 0xFF000000;
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) {
      if ((line[x] | 0xFF000000) == key) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  const int first = Count();
  // Trailing columns narrower than one cell are dropped: a 40-wide strip at width 16 gives two
  // images.
  for (int left = 0; left + width_ <= strip.width(); left += width_) {
    QImage image(width_, height_, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode copies the cleared pixels' transparency instead of blending them. A strip
    // shorter than height_ leaves the lower rows transparent.
    painter.drawImage(0, 0, strip, left, 0, width_, std::min(height_, strip.height()));
    painter.end();
    images_.push_back(std::move(image));
  }
  return first;
}

QImage ImageList::Image(int index) const {
  return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : QImage();
}

QIcon ImageList::Icon(int index) const { return QIcon(QPixmap::fromImage(Image(index))); }

void ImageList::Draw(QPainter& painter, int x, int y, int index) const {
  if (index >= 0 && index < Count()) painter.drawImage(x, y, images_[static_cast<size_t>(index)]);
}

}  // namespace tallyfox::ui
