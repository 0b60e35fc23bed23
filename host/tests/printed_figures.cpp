// Measures the figures of a printed page: the page's own pixels, as poppler's
// pdfimages takes them out of the PDF file. For each colour given (RRGGBB)
// it writes one line
//   RRGGBB PIXELS LEFT TOP RIGHT BOTTOM
// the number of pixels of exactly that colour and their bounds (inclusive,
// 0 0 -1 -1 for none). A first line "page WIDTH HEIGHT" gives the page's size.
//
//   printed_figures PAGE-IMAGE RRGGBB...
#include <QImage>
#include <QRect>

#include <cstdio>

namespace {

struct Figure {
  long pixels = 0;
  QRect bounds;
};

Figure Measure(const QImage& page, QRgb colour) {
  Figure f;
  for (int y = 0; y < page.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width(); ++x) {
      if ((row[x] & 0xFFFFFFu) != colour) continue;
      ++f.pixels;
      f.bounds |= QRect(x, y, 1, 1);
    }
  }
  return f;
}

void PrintRect(const QRect& r) {
  if (r.isEmpty())
    std::printf(" 0 0 -1 -1");
  else
    std::printf(" %d %d %d %d", r.left(), r.top(), r.right(), r.bottom());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: printed_figures PAGE-IMAGE RRGGBB...\n");
    return 2;
  }
  const QImage page = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (page.isNull()) {
    std::fprintf(stderr, "printed_figures: %s is no image\n", argv[1]);
    return 2;
  }
  std::printf("page %d %d\n", page.width(), page.height());
  for (int i = 2; i < argc; ++i) {
    const Figure f = Measure(page, QString::fromLocal8Bit(argv[i]).toUInt(nullptr, 16));
    std::printf("%s %ld", argv[i], f.pixels);
    PrintRect(f.bounds);
    std::printf("\n");
  }
  return 0;
}
