// Reads texts back from a printed page: the page's own pixels, as poppler's
// pdfimages takes them out of the PDF file, and writes for each text how
// often it stands on the page with white all round it (compared with the
// same text drawn alone in the print font), as "COUNT TEXT" lines.
//
//   printed_texts [--landscape] PAGE-IMAGE PPI FAMILY POINTS TEXT...
//
// A landscape page is printed turned onto the portrait paper, its right
// edge at the top; --landscape turns it upright first.
// POINTS is the print font's size as the preview's font dialog sets it:
// whole 96-ppi pixels, so 14 points print at 18 pixels (13.5 points). A
// number's "." stands for the user's decimal point and "%date%" for today's
// date in the user's short format, as the page writes them. A text starting
// with "~" is a title block text: it is looked for in the page's last inch,
// in the print font or, where that does not fit its cell, in any smaller
// whole pixel size; its count is that of the largest size found.
#include "platform/gfx/testing/printed_text.h"

#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTransform>

#include <cmath>
#include <cstdio>

namespace {

QString PageText(QString text) {
  if (QRegularExpression(QStringLiteral("^-?[0-9]+\\.[0-9]+$")).match(text).hasMatch())
    text.replace(u'.', QLocale().decimalPoint());
  text.replace(QStringLiteral("%date%"), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  return text;
}

int TitleBlockCount(const QImage& page, const QString& text, QFont font, int ppi) {
  const QImage block = page.copy(0, page.height() - ppi, page.width(), ppi);
  if (const int n = tallyfox::gfx::testing::CountPrintedText(block, text, font, ppi, 2)) return n;
  for (int pixels = static_cast<int>(std::lround(font.pointSizeF() * ppi / 72)) - 1; pixels > 4; --pixels) {
    font.setPixelSize(pixels);
    if (const int n = tallyfox::gfx::testing::CountPrintedText(block, text, font, ppi, 2)) return n;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const bool landscape = argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--landscape");
  if (landscape) {
    --argc;
    ++argv;
  }
  if (argc < 5) {
    std::fprintf(stderr, "usage: printed_texts [--landscape] PAGE-IMAGE PPI FAMILY POINTS TEXT...\n");
    return 2;
  }
  QImage page = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (landscape) page = page.transformed(QTransform().rotate(90));
  if (page.isNull()) {
    std::fprintf(stderr, "printed_texts: %s is no image\n", argv[1]);
    return 2;
  }
  const int ppi = QString::fromLocal8Bit(argv[2]).toInt();
  QFont font(QString::fromLocal8Bit(argv[3]));
  const int pixelsAt96 = QString::fromLocal8Bit(argv[4]).toInt() * 96 / 72;
  font.setPointSizeF(pixelsAt96 * 72.0 / 96);
  for (int i = 5; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    const int count = arg.startsWith(u'~') ? TitleBlockCount(page, PageText(arg.mid(1)), font, ppi)
                                           : tallyfox::gfx::testing::CountPrintedText(page, PageText(arg), font, ppi, 6);
    std::printf("%d %s\n", count, argv[i]);
  }
  return 0;
}
