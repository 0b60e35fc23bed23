/*
 * Splits a premultiplied ARGB image into runs of its opaque pixels, giving up on any partly clear
 * pixel, and tells which formats an opaque pixel simply overwrites.
 */
#include "platform/gfx/pixel_runs.h"

namespace tallyfox::gfx {

std::optional<std::vector<PixelRun>> OpaqueRuns(const QImage& image) {
  if (image.format() != QImage::Format_ARGB32_Premultiplied) return std::nullopt;
  std::vector<PixelRun> runs;
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width;) {
      const int alpha = qAlpha(row[x]);
      // A single partly clear pixel rules out the whole image, not just its row.
      if (alpha != 0 && alpha != 255) return std::nullopt;
      const int start = x;
      while (x < width && qAlpha(row[x]) == alpha) ++x;
      // The inner loop spans pixels of equal alpha, and only opaque spans are kept; for example,
      // alphas 255, 255, 0, 255 give runs at x 0 of length 2 and at x 3 of length 1.
      if (alpha == 255) runs.push_back({y, start, x - start});
    }
  }
  return runs;
}

bool TakesOpaquePixels(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace tallyfox::gfx
