// Renders a sample drawing with every count symbol, every line style and a
// row of fills, and writes it as sample_drawing.png into the build folder
// for a person to look at.
#include "render_fixture.h"

#include <QDir>

#include <array>

#include <gtest/gtest.h>

namespace tallyfox::testing {
namespace {

constexpr int kDarkRed = 0x000080;
constexpr int kGreen = 0x008000;

TEST(SampleDrawing, HasEverySymbolLineStyleAndAFewFills) {
  RecordingWarningSink warnings;
  TPixelDrawList view(warnings, 1000, 620);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  view.Canvas().SetFont(font);
  gfx::Canvas& canvas = view.Canvas();
  view.SetRedraw(false);  // a completed circle would redraw the whole view

  for (int style = orskpsCross; style <= orskpsCustom; ++style)
    view.DrawPointSymbol(40 + 75 * style, 50, 18, 18, kDarkRed, static_cast<TOrskPointStyle>(style), 2, canvas,
                         QStringLiteral("AB"));

  for (int style = 0; style <= 4; ++style) {
    for (int width = 1; width <= 3; width += 2) {
      const int y = 120 + style * 40 + (width - 1) * 8;
      const std::array<QPoint, 3> line{{{20, y}, {480, y}, {560, y + 20}}};
      view.DrawPolyline(line, kGreen, style, width, canvas, false);
    }
  }

  const std::array<int, 10> fills{0, 1, 2, 5, 9, 10, 20, 37, 53, 255};
  view.SetCell(taArea, {});
  for (std::size_t k = 0; k < fills.size(); ++k) {
    view.Cells().setStyleInfo(fills[k], kBlue, 0, 1, orskpsCross);
    const int x = 20 + static_cast<int>(k) * 95;
    const std::array<QPoint, 4> square{{{x, 340}, {x + 80, 340}, {x + 80, 420}, {x, 420}}};
    view.DrawPolygon(square, kBlue, false, true, 0, fills[k], 1, canvas);
  }

  // A whole area cell with a deducted rectangle, an arc and a circle.
  view.SetCell(taArea, {QStringLiteral("1,620,120"), QStringLiteral("3,960,120"), QStringLiteral("6,990,200"),
                        QStringLiteral("7,960,280"), QStringLiteral("4,620,280"), QStringLiteral("15,660,150"),
                        QStringLiteral("12,760,150"), QStringLiteral("13,760,250"), QStringLiteral("8,820,200"),
                        QStringLiteral("9,860,160"), QStringLiteral("10,900,200")});
  view.Cells().setStyleInfo(37, kDarkRed, 0, 2, orskpsCross);
  view.DrawTakeoff();
  // A line cell with a comment and an arrow.
  view.SetSRC(QStringLiteral("Sheet1!$B$1"));
  view.SetCell(taSecLine, {QStringLiteral("1,40,480"), QStringLiteral("3,400,600"), QStringLiteral("6,600,460"),
                           QStringLiteral("7,900,600"), QStringLiteral("20,620,480,1,0"),
                           QStringLiteral("27,0,0,1,0,-12,DejaVu Sans,0,0,10,0,0,0,0"),
                           QStringLiteral("21,0,0,Sample comment"), QStringLiteral("22"),
                           QStringLiteral("28,0,0,1,0,255,0,4"), QStringLiteral("29,760,590,"), QStringLiteral("30")});
  view.Cells().setStyleInfo(0, kBlue, 3, 2, orskpsCross);
  view.DrawTakeoff();

  EXPECT_GT(CountInk(canvas.Image().copy(0, 20, 1000, 60)), 12 * 40);
  EXPECT_GT(CountInk(canvas.Image().copy(0, 110, 600, 200)), 5 * 400);
  EXPECT_GT(CountInk(canvas.Image().copy(0, 330, 1000, 100)), 9 * 320);
  const QString path = QDir(QStringLiteral(TALLYFOX_SAMPLE_DIR)).filePath(QStringLiteral("sample_drawing.png"));
  EXPECT_TRUE(canvas.Image().save(path)) << path.toStdString();
}

}  // namespace
}  // namespace tallyfox::testing
