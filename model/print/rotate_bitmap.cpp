#include "model/print/rotate_bitmap.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace tallyfox {
namespace {

constexpr QRgb kOpaque = 0xFF000000u;

struct Turn {
  const QRgb* from;
  qsizetype in;  // pixels per old row
  QRgb* to;
  qsizetype out;  // pixels per new row
  int w, h;
};

// Old pixel (i, j) goes to (j, w - 1 - i), for the old columns i0..i1 and
// rows j0..j1.
void TurnScalar(const Turn& t, int i0, int i1, int j0, int j1) {
  for (int j = j0; j < j1; ++j) {
    const QRgb* row = t.from + j * t.in;
    for (int i = i0; i < i1; ++i) t.to[(t.w - 1 - i) * t.out + j] = row[i] | kOpaque;
  }
}

// The old columns i0..i1 (whole blocks of 4) of the rows 0..h4, in strips
// of 64 old rows walked along the columns: a strip reads its rows as
// sequential streams the processor fetches ahead by itself, and writes 256
// contiguous bytes into each new row. Walking down the old columns instead
// reads every old row in short pieces a memory page apart and waits on
// memory at each of them.
void TurnColumns(const Turn& t, int i0, int i1, int h4) {
#if defined(__SSE2__)
  constexpr int kStripRows = 64;
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (int top = 0; top < h4; top += kStripRows) {
    const int bottom = std::min(top + kStripRows, h4);
    for (int i = i0; i < i1; i += 4) {
      QRgb* const newRow = t.to + (t.w - 1 - i) * t.out;
      for (int j = top; j < bottom; j += 4) {
        const QRgb* block = t.from + j * t.in + i;
        __m128 r0 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)));
        __m128 r1 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + t.in)));
        __m128 r2 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 2 * t.in)));
        __m128 r3 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 3 * t.in)));
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        const __m128 columns[4] = {r0, r1, r2, r3};
        for (int k = 0; k < 4; ++k) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(newRow - k * t.out + j),
                           _mm_or_si128(_mm_castps_si128(columns[k]), opaque));
        }
      }
    }
  }
#else
  TurnScalar(t, i0, i1, 0, h4);
#endif
}

// One core waits on memory for most of a page-sized turn, so a large
// bitmap's columns are shared out among a few threads; each writes its own
// new rows.
int TurnThreads(const Turn& t) {
  constexpr qsizetype kPixelsPerThread = 1 << 20;
  constexpr int kMostThreads = 4;
  const qsizetype byPixels = qsizetype(t.w) * t.h / kPixelsPerThread;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return static_cast<int>(std::clamp<qsizetype>(std::min<qsizetype>(byPixels, cores), 1, kMostThreads));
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
  const Turn t{reinterpret_cast<const QRgb*>(source.constBits()), source.bytesPerLine() / 4,
               reinterpret_cast<QRgb*>(turned.bits()), turned.bytesPerLine() / 4, w, h};
  const int w4 = w / 4 * 4, h4 = h / 4 * 4;
  const int threads = TurnThreads(t);
  {
    std::vector<std::jthread> helpers;
    const int blocks = w4 / 4;
    for (int k = 1; k < threads; ++k) {
      const int from = blocks * k / threads * 4, to = blocks * (k + 1) / threads * 4;
      // Without a thread to spare this one turns the columns itself.
      try {
        helpers.emplace_back(TurnColumns, std::cref(t), from, to, h4);
      } catch (const std::system_error&) {
        TurnColumns(t, from, to, h4);
      }
    }
    TurnColumns(t, 0, blocks / threads * 4, h4);
  }
  TurnScalar(t, w4, w, 0, h);
  TurnScalar(t, 0, w4, h4, h);
}

}  // namespace tallyfox
