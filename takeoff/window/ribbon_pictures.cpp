/*
 * Draws the ribbon buttons' pictures with QPainter on a 16 by 16 grid and scales that grid to the
 * pixmap's size, so one drawing routine serves every size. RibbonPicture builds an icon from a 16
 * and a 32 pixel pixmap, and the icon chooses between them by the size it is shown at.
 */
#include "takeoff/window/ribbon_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tallyfox {
namespace {

const QColor kInk(0x1F, 0x3A, 0x68);
// kGo is used by Positive, Resume and OK, kStop by Negative, Suspend and Cancel.
const QColor kGo(0x2E, 0x8B, 0x3A);
const QColor kStop(0xC0, 0x20, 0x20);

// Draws the picture on a 16 by 16 grid.
void Draw(QPainter& p, TRibbonPicture picture) {
  // Each picture starts from the same round-capped ink pen; the cases that need another colour or
  // width set their own.
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(kInk, 1.6);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  switch (picture) {
    // Angles are in sixteenths of a degree, so 180 * 16 is a half turn: the upper half of an
    // ellipse reaching y 20, whose top half ends at y 12.
    case TRibbonPicture::Arc: p.drawArc(QRectF(2, 4, 12, 16), 0, 180 * 16); break;
    case TRibbonPicture::Circle: p.drawEllipse(QRectF(2.5, 2.5, 11, 11)); break;
    case TRibbonPicture::Rectangle: p.drawRect(QRectF(2.5, 4.5, 11, 8)); break;
    case TRibbonPicture::Annotate: {
      p.drawLine(QPointF(3, 3), QPointF(13, 3));
      p.drawLine(QPointF(8, 3), QPointF(8, 13));
      break;
    }
    case TRibbonPicture::Highlight: p.fillRect(QRectF(2, 5, 12, 6), QColor(0xFF, 0xE0, 0x40)); break;
    case TRibbonPicture::Negative:
    case TRibbonPicture::Positive: {
      // Negative is the horizontal bar alone in kStop; Positive adds the vertical bar in kGo.
      p.setPen(QPen(picture == TRibbonPicture::Negative ? kStop : kGo, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3, 8), QPointF(13, 8));
      if (picture == TRibbonPicture::Positive) p.drawLine(QPointF(8, 3), QPointF(8, 13));
      break;
    }
    case TRibbonPicture::DeleteLast: {
      p.drawLine(QPointF(13, 8), QPointF(3, 8));
      p.drawLine(QPointF(3, 8), QPointF(7, 4));
      p.drawLine(QPointF(3, 8), QPointF(7, 12));
      break;
    }
    case TRibbonPicture::Resume: {
      QPainterPath triangle;
      triangle.moveTo(4, 2.5);
      triangle.lineTo(13, 8);
      triangle.lineTo(4, 13.5);
      triangle.closeSubpath();
      p.fillPath(triangle, kGo);
      break;
    }
    case TRibbonPicture::Suspend: {
      p.fillRect(QRectF(3.5, 2.5, 3, 11), kStop);
      p.fillRect(QRectF(9.5, 2.5, 3, 11), kStop);
      break;
    }
    case TRibbonPicture::SelectObject: {
      QPainterPath arrow;
      arrow.moveTo(3, 2);
      arrow.lineTo(3, 13);
      arrow.lineTo(6, 10);
      arrow.lineTo(8.5, 14);
      arrow.lineTo(10, 13);
      arrow.lineTo(7.5, 9);
      arrow.lineTo(11.5, 9);
      arrow.closeSubpath();
      // The arrow is filled white first and then outlined with the ink pen.
      p.fillPath(arrow, Qt::white);
      p.drawPath(arrow);
      break;
    }
    case TRibbonPicture::EditStyles: {
      p.fillRect(QRectF(2, 2, 6, 6), QColor(0xC0, 0x20, 0x20));
      p.fillRect(QRectF(8, 2, 6, 6), QColor(0x2E, 0x8B, 0x3A));
      p.fillRect(QRectF(2, 8, 6, 6), QColor(0x20, 0x50, 0xC0));
      p.fillRect(QRectF(8, 8, 6, 6), QColor(0xE0, 0xB0, 0x20));
      break;
    }
    case TRibbonPicture::OK: {
      p.setPen(QPen(kGo, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
      break;
    }
    case TRibbonPicture::Cancel: {
      p.setPen(QPen(kStop, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    }
    case TRibbonPicture::Help: {
      // The disc is filled with no outline; the pen then turns white for the mark.
      p.setBrush(QColor(0x20, 0x60, 0xC0));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      QFont font = p.font();
      font.setPixelSize(11);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
}

QPixmap Picture(TRibbonPicture picture, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's content is undefined, so it is cleared to transparent and the space around the
  // shapes stays see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // Maps the grid onto the pixmap: a factor of 2 for the 32 pixel one, so every coordinate
  // doubles.
  painter.scale(size / 16.0, size / 16.0);
  Draw(painter, picture);
  return pixmap;
}

}  // namespace

QIcon RibbonPicture(TRibbonPicture picture) {
  QIcon icon;
  for (const int size : {16, 32}) icon.addPixmap(Picture(picture, size));
  return icon;
}

}  // namespace tallyfox
