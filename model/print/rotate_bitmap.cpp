#include "model/print/rotate_bitmap.h"

namespace tallyfox {

QImage RotateBitmapQuarter(const QImage& bitmap) {
  const QImage source = bitmap.format() == QImage::Format_RGB32 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
  const int w = source.width(), h = source.height();
  QImage turned(h, w, QImage::Format_RGB32);
  turned.setDotsPerMeterX(source.dotsPerMeterY());
  turned.setDotsPerMeterY(source.dotsPerMeterX());
  // Row by row of the source, so that its rows are read in order; the
  // turned image is written a column at a time.
  const qsizetype stride = turned.bytesPerLine() / 4;
  auto* out = reinterpret_cast<QRgb*>(turned.bits());
  for (int j = 0; j < h; ++j) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(j));
    QRgb* column = out + j + static_cast<qsizetype>(w - 1) * stride;
    for (int i = 0; i < w; ++i, column -= stride) *column = row[i] | 0xFF000000u;
  }
  return turned;
}

}  // namespace tallyfox
