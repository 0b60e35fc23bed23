#include "model/print/rotate_bitmap.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace tallyfox {
namespace {

constexpr QRgb kOpaque = 0xFF000000u;

// Old pixel (i, j) goes to (j, w - 1 - i), for the old columns i0..i1 and
// rows j0..j1.
void TurnScalar(const QRgb* from, qsizetype in, QRgb* to, qsizetype out, int w, int i0, int i1, int j0, int j1) {
  for (int j = j0; j < j1; ++j) {
    const QRgb* row = from + j * in;
    for (int i = i0; i < i1; ++i) to[(w - 1 - i) * out + j] = row[i] | kOpaque;
  }
}

}  // namespace

QImage RotateBitmapQuarter(const QImage& bitmap) {
  QImage turned(bitmap.height(), bitmap.width(), QImage::Format_RGB32);
  RotateBitmapQuarter(bitmap, turned);
  return turned;
}

void RotateBitmapQuarter(const QImage& bitmap, QImage& turned) {
  const QImage source = bitmap.format() == QImage::Format_RGB32 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
  const int w = source.width(), h = source.height();
  if (turned.size() != QSize(h, w) || turned.format() != QImage::Format_RGB32)
    turned = QImage(h, w, QImage::Format_RGB32);
  turned.setDotsPerMeterX(source.dotsPerMeterY());
  turned.setDotsPerMeterY(source.dotsPerMeterX());
  const qsizetype in = source.bytesPerLine() / 4, out = turned.bytesPerLine() / 4;
  const auto* from = reinterpret_cast<const QRgb*>(source.constBits());
  auto* to = reinterpret_cast<QRgb*>(turned.bits());
  // In strips of 16 old columns (one cache line of each old row), which
  // become 16 new rows written from start to end; within a strip, in blocks
  // of 4 x 4 pixels.
  const int w4 = w / 4 * 4, h4 = h / 4 * 4;
  constexpr int kStrip = 16;
  for (int i0 = 0; i0 < w4; i0 += kStrip) {
    const int i1 = std::min(i0 + kStrip, w4);
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (int j = 0; j < h4; j += 4) {
      for (int i = i0; i < i1; i += 4) {
        __m128 r0 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + j * in + i)));
        __m128 r1 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + (j + 1) * in + i)));
        __m128 r2 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + (j + 2) * in + i)));
        __m128 r3 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + (j + 3) * in + i)));
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        const __m128 columns[4] = {r0, r1, r2, r3};
        for (int k = 0; k < 4; ++k) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(to + (w - 1 - i - k) * out + j),
                           _mm_or_si128(_mm_castps_si128(columns[k]), opaque));
        }
      }
    }
#else
    TurnScalar(from, in, to, out, w, i0, i1, 0, h4);
#endif
  }
  TurnScalar(from, in, to, out, w, w4, w, 0, h);
  TurnScalar(from, in, to, out, w, 0, w4, h4, h);
}

}  // namespace tallyfox
