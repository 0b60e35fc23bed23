// Measures the figures of a printed page: the page's own pixels, as poppler's
// pdfimages takes them out of the PDF file. For each colour given (RRGGBB)
// it writes one line
//   RRGGBB PIXELS LEFT TOP RIGHT BOTTOM ACROSS UP
// the number of pixels of exactly that colour, their bounds (inclusive, 0 0
// -1 -1 for none) and the longest unbroken run of them across and up the
// page. A first line "page WIDTH HEIGHT" gives the page's size, and a last
// line "ink LEFT TOP RIGHT BOTTOM" the bounds of everything not white
// within the page less its outer `frame` pixels (the border).
//
//   printed_figures PAGE-IMAGE FRAME RRGGBB...
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdio>

namespace {

struct Figure {
  long pixels = 0;
  QRect bounds;
  int across = 0, up = 0;
};

Figure Measure(const QImage& page, QRgb colour) {
  Figure f;
  std::vector<int> column(page.width(), 0);
  for (int y = 0; y < page.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    int run = 0;
    for (int x = 0; x < page.width(); ++x) {
      if ((row[x] & 0xFFFFFFu) != colour) {
        run = 0;
        column[x] = 0;
        continue;
      }
      ++f.pixels;
      f.bounds |= QRect(x, y, 1, 1);
      f.across = std::max(f.across, ++run);
      f.up = std::max(f.up, ++column[x]);
    }
  }
  return f;
}

QRect Ink(const QImage& page, int frame) {
  QRect ink;
  for (int y = frame; y < page.height() - frame; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = frame; x < page.width() - frame; ++x)
      if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) ink |= QRect(x, y, 1, 1);
  }
  return ink;
}

void PrintRect(const QRect& r) {
  if (r.isEmpty())
    std::printf(" 0 0 -1 -1");
  else
    std::printf(" %d %d %d %d", r.left(), r.top(), r.right(), r.bottom());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: printed_figures PAGE-IMAGE FRAME RRGGBB...\n");
    return 2;
  }
  const QImage page = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (page.isNull()) {
    std::fprintf(stderr, "printed_figures: %s is no image\n", argv[1]);
    return 2;
  }
  std::printf("page %d %d\n", page.width(), page.height());
  for (int i = 3; i < argc; ++i) {
    const Figure f = Measure(page, QString::fromLocal8Bit(argv[i]).toUInt(nullptr, 16));
    std::printf("%s %ld", argv[i], f.pixels);
    PrintRect(f.bounds);
    std::printf(" %d %d\n", f.across, f.up);
  }
  std::printf("ink");
  PrintRect(Ink(page, QString::fromLocal8Bit(argv[2]).toInt()));
  std::printf("\n");
  return 0;
}
