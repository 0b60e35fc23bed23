/*
 * Loads images from Qt resources and turns mask and colour bitmap pairs into ARGB32 cursor images
 * pixel by pixel. It then wraps those images in QCursor with a hot spot.
 */
#include "platform/ui/bitmaps.h"

#include "platform/base/exception.h"

#include <QPixmap>

namespace tallyfox::ui {

QImage BitmapResource(const QString& name) {
  QImage image(QStringLiteral(":/bitmaps/") + name);
  if (image.isNull()) throw Exception(QStringLiteral("Bitmap resource %1 not found").arg(name));
  return image;
}

QImage CursorImage(const QImage& mask, const QImage& colour) {
  const QImage maskBits = mask.convertToFormat(QImage::Format_RGB32);
  const QImage colourBits = colour.convertToFormat(QImage::Format_RGB32);
  // The result takes the colour image's size; the mask is only read where it has pixels.
  QImage result(colourBits.size(), QImage::Format_ARGB32);
  for (int y = 0; y < result.height(); ++y) {
    for (int x = 0; x < result.width(); ++x) {
      const QRgb c = colourBits.pixel(x, y);
      // A mask pixel counts as white when its grey level is 128 or more; outside a smaller mask
      // the colour pixel is shown.
      const bool screenShows = maskBits.valid(x, y) && qGray(maskBits.pixel(x, y)) >= 128;
      const bool black = (c & 0xFFFFFF) == 0;
      // Transparent only where a white mask meets a black colour pixel; every other pixel is the
      // colour forced to full alpha, e.g. red under white stays opaque red.
      result.setPixel(x, y, screenShows && black ? qRgba(0, 0, 0, 0) : (c | 0xFF000000));
    }
  }
  return result;
}

QCursor CursorFromBitmaps(const QImage& mask, const QImage& colour, QPoint hotSpot) {
  return QCursor(QPixmap::fromImage(CursorImage(mask, colour)), hotSpot.x(), hotSpot.y());
}

}  // namespace tallyfox::ui
