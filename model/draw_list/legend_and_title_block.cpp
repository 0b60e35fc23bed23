// The printed style legend and title block of a takeoff page.
#include <QDate>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <array>
#include <set>

#include "model/base/standard_scales.h"
#include "model/draw_list/jeb_custom_draw_list_vb.h"
#include "model/style_paint/style_paint.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"

namespace tallyfox {
namespace {

// The colour value used for the title block's outlines and dividers.
constexpr int kBlack = 0;

// The font's height in pixels on the canvas, at the canvas's resolution.
int FontPixelHeight(const gfx::Canvas& canvas) {
  const QFont& font = canvas.Font();
  // A pixel-sized font is used as is. A point size is converted at the canvas's resolution: 10
  // points at 96 per inch give 13.33, rounded to 13.
  if (font.pixelSize() > 0) return font.pixelSize();
  return static_cast<int>(std::lround(font.pointSizeF() * canvas.PixelsPerInch() / 72.0));
}

void WriteText(gfx::Canvas& canvas, const TTitleBlockText& text) {
  // Each text gets its own painter, clipped to its cell.
  QPainter painter(&canvas.Image());
  painter.setClipRect(text.Clip);
  painter.setFont(text.Font);
  painter.setPen(QColor(Qt::black));
  // Text is drawn at its baseline, so adding the ascent makes At the top of the text.
  painter.drawText(text.At + QPoint(0, QFontMetrics(text.Font, &canvas.Image()).ascent()), text.Text);
}

// The canvas's font, or when the text does not fit the room in it, the
// largest whole pixel size of it that does (a pixel at least).
QFont FittingFont(const gfx::Canvas& canvas, const QString& text, QSize room) {
  const auto fits = [&](const QFont& font) {
    const QFontMetrics metrics(font, &canvas.Image());
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
  };
  QFont font = canvas.Font();
  if (fits(font)) return font;
  // Steps down one pixel at a time to 2 pixels, then falls back to 1 without checking whether it
  // fits.
  for (int pixels = FontPixelHeight(canvas) - 1; pixels > 1; --pixels) {
    font.setPixelSize(pixels);
    if (fits(font)) return font;
  }
  font.setPixelSize(1);
  return font;
}

}  // namespace

std::vector<TLegendRow> TJebCustomDrawListVB::LegendRows(const gfx::Canvas& theCanvas, const QRect& theRect,
                                                         bool FullPage) {
  std::vector<TLegendRow> rows;
  TJebCellList* cells = CurrentCells();
  if (!cells || !fStyleControl) return rows;
  // Each row is three font heights, e.g. 36 pixels for a 12 pixel font.
  const int rowHeight = 3 * std::abs(FontPixelHeight(theCanvas));
  const int k = PagePixel();
  const int width = theRect.width();
  // Full page centres the legend over three quarters of the width, e.g. left 125 and span 750 for
  // a width of 1000. Otherwise it takes the left half, 8 page pixels in.
  const int left = FullPage ? (width - width * 3 / 4) / 2 : theRect.left() + 8 * k;
  const int span = FullPage ? width * 3 / 4 : width / 2 - 16 * k;
  // The swatch takes half the span, and the caption starts 10 page pixels to its right.
  const int right = left + span / 2 - 4 * k;
  const int bottom = theRect.top() + theRect.height();
  std::set<int> printed;
  for (int i = 0; i < cells->Count(); ++i) {
    // Every cell becomes current in turn, and the style set moves with it; neither is restored.
    cells->SetCellIndex(i);
    const int style = cells->Style();
    fStyleControl->SetStyleIndex(style);
    // One row per distinct style, in the order the styles first appear among the cells.
    if (!printed.insert(style).second) continue;
    const int n = static_cast<int>(rows.size());
    // On a full page rows run downward from the top; otherwise they stack upward from the
    // rectangle's bottom.
    const int top = FullPage ? (n + 1) * rowHeight + 4 * k : bottom - (n + 1) * rowHeight - 4 * k;
    // The caption is the style name without its first two characters.
    rows.push_back({style, fStyleControl->StyleName().mid(2), QPoint(right + 10 * k, top + 4 * k),
                    QRect(QPoint(left, top), QPoint(right, top + rowHeight - 8 * k)), fStyleControl->CurrentStyle()});
  }
  return rows;
}

int TJebCustomDrawListVB::LegendHeight(const gfx::Canvas& pageCanvas) {
  // Laid out against an empty rectangle, since only the row count is needed.
  const auto rows = static_cast<int>(LegendRows(pageCanvas, QRect(), false).size());
  if (rows == 0) return 0;
  // As LegendRows lays them out on the page: rows of three font heights,
  // the lowest four page pixels off the rectangle's bottom.
  return rows * 3 * std::abs(FontPixelHeight(pageCanvas)) + 4 * PagePixels(1, pageCanvas.PixelsPerInch());
}

void TJebCustomDrawListVB::PrintStyles(gfx::Canvas& theCanvas, const QRect& theRect, bool FullPage) {
  TJebStyleExample swatch;
  // A printing canvas uses its own resolution; any other canvas uses the screen's.
  swatch.ScreenPixelsPerInch = PrintCanvas() == &theCanvas ? theCanvas.PixelsPerInch() : ScreenPixelsPerInch();
  swatch.HatchCell = PagePixel();
  for (const TLegendRow& row : LegendRows(theCanvas, theRect, FullPage)) {
    swatch.FillStyle = row.Style.FillStyle;
    swatch.LineColor = row.Style.LineColor;
    swatch.PointStyle = row.Style.PointStyle;
    // The style's line width is given in page pixels.
    swatch.LineWidth = row.Style.LineWidth * PagePixel();
    swatch.LineStyle = row.Style.LineStyle;
    swatch.PointText = row.Style.PointText;
    gfx::Graphics(theCanvas).DrawString(row.Caption, theCanvas.Font(), row.CaptionAt,
                                        gfx::Brush::Solid(gfx::ColorToARGB(row.Style.LineColor)));
    swatch.PaintExample(theCanvas, row.Swatch);
  }
}

std::vector<TTitleBlockText> TJebCustomDrawListVB::TitleBlockTexts(const gfx::Canvas& theCanvas, const QRect& drawRect,
                                                                   int iSpace, const QString& sScale) const {
  const int left = drawRect.left(), top = drawRect.top();
  const int right = left + drawRect.width(), bottom = top + drawRect.height();
  // Four rows of a quarter height each. The last row is split into three cells at a quarter and
  // three quarters of the width.
  const int r = drawRect.height() / 4;
  const int firstDivider = left + drawRect.width() / 4, secondDivider = right - drawRect.width() / 4;
  // A text keeps two line widths off the cell's lines.
  const int line = 2 * PagePixel();
  const auto cell = [&](const QString& text, int cellLeft, int cellTop, int cellRight, int cellBottom) {
    // A glyph may reach a pixel or two left of the text's start (the edge
    // of a "T" or a "V"): the clip keeps that room, within the cell's line.
    const int textLeft = cellLeft + iSpace;
    const QRect clip(QPoint(std::max(cellLeft, textLeft - line), cellTop), QPoint(cellRight - iSpace - 1, cellBottom - 1));
    // The room is the cell's width inside the spacing, less a line width, and the clip's height
    // less two line widths.
    const QFont font = FittingFont(theCanvas, text, QSize(cellRight - iSpace - textLeft - line, clip.height() - 2 * line));
    // Centres the text in a row of height r, e.g. (40 - 16) / 2 = 12 for a 16 pixel font.
    const int offset = (r - QFontMetrics(font, &theCanvas.Image()).height()) / 2;
    return TTitleBlockText{text, clip, QPoint(textLeft, cellTop + offset), font};
  };
  return {
      cell(ReportTitle1 + u' ' + Job(), left, top, right, top + r),
      cell(ReportTitle2 + u' ' + Location(), left, top + r, right, top + 2 * r),
      cell(ReportTitle3 + u' ' + Measurement(), left, top + 2 * r, right, top + 3 * r),
      cell("Print Scale: " + ScaleNameAsRead(sScale), left, top + 3 * r, firstDivider, bottom),
      cell(AppProgram(), firstDivider, top + 3 * r, secondDivider, bottom),
      cell("Date: " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), secondDivider, top + 3 * r, right,
           bottom),
  };
}

void TJebCustomDrawListVB::PrintTitleBlock(gfx::Canvas& theCanvas, const QRect& drawRect, int iSpace,
                                           const QString& sScale) const {
  const int left = drawRect.left(), top = drawRect.top();
  const int right = drawRect.right(), bottom = drawRect.bottom();
  const int r = drawRect.height() / 4;
  {
    gfx::Graphics g(theCanvas);
    g.FillRectangle(gfx::Brush::Solid(gfx::kOpaqueWhite), QRectF(drawRect));
    // The last row runs to the bottom, so it takes the remainder of the height left after dividing
    // by four.
    const std::array<QRect, 4> rows = {QRect(QPoint(left, top), QPoint(right, top + r)),
                                       QRect(QPoint(left, top + r), QPoint(right, top + 2 * r)),
                                       QRect(QPoint(left, top + 2 * r), QPoint(right, top + 3 * r)),
                                       QRect(QPoint(left, top + 3 * r), QPoint(right, bottom))};
    const int width = PagePixel();
    for (const QRect& row : rows) OutlineWithStylePen(g, row, kBlack, width, gfx::psSolid);
    const gfx::Pen pen{gfx::ColorToARGB(kBlack), static_cast<qreal>(width), {}};
    for (const int x : {left + drawRect.width() / 4, left + drawRect.width() - drawRect.width() / 4}) {
      // The dividers cross the bottom row only and reach one pixel past it, down to the bottom
      // edge.
      g.DrawLine(pen, QPoint(x, top + 3 * r), QPoint(x, bottom + 1));
    }
  }  // the texts paint once the lines' painter is done
  // Each text is written with its own fitted font and clip.
  for (const TTitleBlockText& text : TitleBlockTexts(theCanvas, drawRect, iSpace, sScale)) WriteText(theCanvas, text);
}

}  // namespace tallyfox
