/*
 * Draws each toolbar picture of the print preview with a QPainter on a transparent square pixmap
 * of kPreviewPictureSize pixels, antialiased, with a 1.5-pixel pen in the ink colour.
 * MakePreviewPicture builds one icon from two such pixmaps: the normal one in the palette's button
 * text and highlight colours, and a disabled one whose ink and accent are both the disabled button
 * text colour. Draw picks the shapes by a switch on the picture. Printer and Page are outlines
 * that several pictures share, and Turn draws both rotate pictures.
 */
#include "takeoff/print/preview_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace tallyfox {
namespace {

constexpr int S = kPreviewPictureSize;

void Printer(QPainter& p) {
  p.drawRect(6, 2, 8, 5);        // paper in
  p.drawRoundedRect(2, 7, 16, 7, 1, 1);
  p.drawRect(6, 12, 8, 6);       // paper out
  p.drawPoint(15, 9);
}

void Page(QPainter& p) {
  QPainterPath page;
  page.moveTo(4, 1);
  page.lineTo(12, 1);
  page.lineTo(16, 5);
  page.lineTo(16, 18);
  page.lineTo(4, 18);
  page.closeSubpath();
  p.drawPath(page);
  p.drawPolyline(QPolygon({{12, 1}, {12, 5}, {16, 5}}));
}

// A three-quarter circle with its arrow head; `clockwise` turns it over.
void Turn(QPainter& p, bool clockwise) {
  // Counter-clockwise is the clockwise picture mirrored about the square's middle: x becomes S -
  // x, so x = 6 lands at 14.
  if (!clockwise) {
    p.translate(S, 0);
    p.scale(-1, 1);
  }
  // Qt counts angles in sixteenths of a degree. The arc starts at the top (90) and runs 270
  // degrees clockwise, leaving the top-left quarter open for the arrow head.
  p.drawArc(QRect(3, 3, 13, 13), 90 * 16, -270 * 16);
  p.drawPolyline(QPolygon({{6, 1}, {9, 3}, {6, 6}}));
}

void Draw(QPainter& p, PreviewPicture picture, const QColor& ink, const QColor& accent) {
  switch (picture) {
    case PreviewPicture::Print: Printer(p); break;
    case PreviewPicture::PrintToFile:
      Page(p);
      p.drawLine(10, 7, 10, 15);
      p.drawPolyline(QPolygon({{7, 12}, {10, 15}, {13, 12}}));
      break;
    case PreviewPicture::PrintSetup:
      Printer(p);
      p.setBrush(ink);
      p.drawEllipse(QPoint(15, 15), 3, 3);
      p.setBrush(Qt::NoBrush);
      break;
    case PreviewPicture::Options:
      for (int y : {4, 10, 16}) {
        p.drawRect(2, y - 2, 4, 4);
        p.drawLine(9, y, 18, y);
      }
      break;
    case PreviewPicture::Margins:
      Page(p);
      // The inner dotted frame is drawn in the accent colour. In the disabled icon the accent
      // equals the ink, so the frame greys with the rest.
      p.setPen(QPen(accent, 1, Qt::DotLine));
      p.drawRect(6, 6, 8, 10);
      break;
    case PreviewPicture::Orientation:
      p.drawRect(2, 2, 9, 14);
      // The landscape sheet is drawn over the portrait one in the accent colour, with a wider pen.
      p.setPen(QPen(accent, 1.5));
      p.drawRect(6, 9, 12, 8);
      break;
    case PreviewPicture::Font: {
      QFont font = p.font();
      font.setPixelSize(16);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRect(0, 0, S, S), Qt::AlignCenter, QStringLiteral("A"));
      break;
    }
    case PreviewPicture::RotateCCW: Turn(p, false); break;
    case PreviewPicture::RotateCW: Turn(p, true); break;
    case PreviewPicture::Border:
      p.setPen(QPen(ink, 2.5));
      p.drawRect(3, 3, 14, 14);
      break;
    case PreviewPicture::Measure:
      p.drawRect(1, 7, 18, 7);
      // Ticks fall every 3 pixels at x = 4, 7, 10, 13 and 16. Even x (4, 10, 16) reach down to 12
      // and odd x reach only to 10.
      for (int x = 4; x < 18; x += 3) p.drawLine(x, 7, x, x % 2 == 0 ? 12 : 10);
      break;
    case PreviewPicture::Legend:
      for (int y : {2, 8, 14}) {
        // The swatches use fixed colours, not the palette, so they stay red, green and blue in the
        // disabled icon too.
        p.fillRect(2, y, 5, 4, y == 2 ? QColor(Qt::red) : y == 8 ? QColor(Qt::darkGreen) : QColor(Qt::blue));
        p.drawLine(9, y + 2, 18, y + 2);
      }
      break;
    case PreviewPicture::Help: {
      p.drawEllipse(QRect(2, 2, 16, 16));
      QFont font = p.font();
      font.setPixelSize(13);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRect(2, 2, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case PreviewPicture::Close:
      p.setPen(QPen(ink, 2));
      p.drawLine(5, 5, 15, 15);
      p.drawLine(15, 5, 5, 15);
      break;
  }
}

QPixmap Paint(PreviewPicture picture, const QColor& ink, const QColor& accent) {
  QPixmap pixmap(S, S);
  // The pixmap is filled transparent so that only the strokes show over the button face.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 1.5));
  Draw(p, picture, ink, accent);
  return pixmap;
}

}  // namespace

QIcon MakePreviewPicture(PreviewPicture picture, const QPalette& palette) {
  QIcon icon;
  icon.addPixmap(Paint(picture, palette.color(QPalette::ButtonText), palette.color(QPalette::Highlight)));
  icon.addPixmap(Paint(picture, palette.color(QPalette::Disabled, QPalette::ButtonText),
                       palette.color(QPalette::Disabled, QPalette::ButtonText)),
                 QIcon::Disabled);
  return icon;
}

}  // namespace tallyfox
