#include <gtest/gtest.h>

#include "model/draw_list/tests/draw_list_fixture.h"
#include "model/print/rotate_bitmap.h"
#include "model/render/annotation_painter.h"
#include "platform/gfx/testing/pixel_probe.h"
#include "platform/gfx/testing/printed_text.h"
#include "platform/print/testing/fake_printer.h"

#include <QFontMetricsF>

#include <algorithm>
#include <map>

namespace tallyfox::testing {
namespace {

using print::testing::FakePrinters;

constexpr QRgb kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u;

// A Letter page with half-inch margins on a fake printer; the drawing's
// factor 48 printed at 96 (one tablet inch is half an inch of paper).
class PrintPage : public ::testing::Test, public DrawListFixture {
 protected:
  explicit PrintPage(int ppi = 96) : printers(1, ppi) {
    list.SetFactor(48);
    list.OnGetPrinterMargins = [](double& l, double& r, double& t, double& b, TJebCustomDrawList*) {
      l = r = t = b = 0.5;
    };
    list.SetLineColor(255);
  }
  // Prints and returns the page the printer got.
  QImage Print(bool rotate = false) {
    list.NewPrint(rotate, 0, 0, "1/8\" = 1'", 96, false, {}, 0);
    EXPECT_FALSE(printers[0].Pages().empty());
    return printers[0].Pages().empty() ? QImage() : printers[0].Pages().back().Image;
  }
  // The non-white pixels' bounds within the rectangle.
  static QRect InkBounds(const QImage& image, const QRect& within) {
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
      for (int x = within.left(); x <= within.right(); ++x)
        if (image.pixel(x, y) != kWhite) bounds |= QRect(x, y, 1, 1);
    return bounds;
  }

  // The texts of the page: the title block's, a legend row's caption, a
  // sub-total's and a comment's are as high as their fonts' capitals at
  // their point sizes at the page's resolution.
  void ExpectTextsAtTheirPointSizes(int ppi) {
    // The view's font in pixels at 96 pixels per inch, as the preview sets it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    canvas.SetFont(font);
    list.ReportTitle1 = "TITLE";
    list.SetJob("EH");
    TJebStyleSet styles;
    for (const char* line : {"[Default]=0", "  HEX=0,0,0,1,2,1"}) styles.SetList()->Add(line);
    list.SetStyleControl(&styles);
    list.PrintStyleLegend = true;
    Cells().SetStyle(1);
    list.SetPrintMeasure(true);
    list.SetAdjFactor(1);
    list.SetAdjFactorY(1);
    // A segment 8 inches long 2 inches below the page's top (its sub-total
    // centred 3 inches from the left) and a comment in 10 points at 5
    // inches from the left, 7 inches down.
    SetCell(taSecLine, {"1,2000,16000", "3,10000,16000", "20,10000,6000,1,0",
                        "27,0,0,1,0,-13,DejaVu Sans,0,0,10,0,0,0,0", "21,0,0,EHT", "22"});
    const QImage page = Print();
    ASSERT_EQ(page.size(), QSize(ppi * 15 / 2, ppi * 10));
    const int W = page.width(), H = page.height(), k = PagePixels(1, ppi);
    const auto capHeight = [&](double points) {
      QImage probe(1, 1, QImage::Format_RGB32);
      probe.setDotsPerMeterX(static_cast<int>(std::lround(ppi / 0.0254)));
      probe.setDotsPerMeterY(probe.dotsPerMeterX());
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPointSizeF(points);
      return QFontMetricsF(f, &probe).capHeight();
    };
    const double eightPoints = capHeight(11 * 72.0 / 96), tenPoints = capHeight(10);
    using gfx::testing::InkHeight;
    const struct {
      const char* what;
      QRect within;
      double expected;
    } texts[] = {
        {"title block", QRect(QPoint(ppi / 8, H - ppi + 2 * k), QPoint(W - ppi / 8, H - ppi + ppi / 4 - 2 * k)),
         eightPoints},
        {"legend", QRect(QPoint(W / 4 + 2 * k, H - 2 * ppi), QPoint(W / 2, H - ppi - 2 * k)), eightPoints},
        // Right of the decimal separator, which may be a comma.
        {"sub-total", QRect(QPoint(3 * ppi + ppi / 32, 2 * ppi - ppi / 4), QPoint(3 * ppi + ppi / 10, 2 * ppi + ppi / 4)),
         eightPoints},
        {"comment", QRect(QPoint(5 * ppi, 7 * ppi), QSize(ppi / 8, ppi / 6)), tenPoints},
    };
    for (const auto& text : texts) {
      EXPECT_NEAR(InkHeight(page, text.within), text.expected, 0.15 * text.expected) << text.what << " at " << ppi;
    }
    list.SetStyleControl(nullptr);
  }

  FakePrinters printers;
};

TEST_F(PrintPage, LetterPortraitAt96PpiLeavesTheBottomInchToTheTitleBlock) {
  const QImage page = Print();
  EXPECT_EQ(page.size(), QSize(720, 960));
  EXPECT_EQ(printers[0].Pages()[0].AtInches, QPointF(0.5, 0.5));
  EXPECT_EQ(list.View(), QRect(0, 0, 720, 864));
  EXPECT_EQ(page.pixel(360, 864), kBlack);  // the title block's top, the whole width
  EXPECT_EQ(page.pixel(0, 900), kBlack);
  EXPECT_EQ(page.pixel(360, 863), kWhite);
}

TEST_F(PrintPage, LandscapeTurnsTheWidePageAndNarrowsTheTitleBlock) {
  list.PrintLandscape = true;
  const QImage page = Print();
  ASSERT_EQ(page.size(), QSize(720, 960));  // 960 x 720, turned onto the portrait paper
  EXPECT_EQ(list.View(), QRect(0, 0, 960, 624));
  // The title block's left line at x 240 of the wide page: its right edge is
  // at the top, so old column 240 is row 959 - 240.
  EXPECT_EQ(page.pixel(650, 959 - 240), kBlack);
  EXPECT_EQ(page.pixel(650, 959 - 239), kWhite);
  EXPECT_EQ(page.pixel(620, 959 - 500), kWhite);  // above the title block
  EXPECT_EQ(page.pixel(624, 959 - 500), kBlack);  // its top line
  // Pages printed after it come out whole, and the page the printer holds
  // stays as it was printed.
  const QImage first = page.copy();
  EXPECT_EQ(Print(), first);
  list.PrintLandscape = false;
  const QImage portrait = Print();
  list.PrintLandscape = true;
  EXPECT_EQ(Print(), first);
  EXPECT_EQ(printers[0].Pages().front().Image, first);
  EXPECT_NE(portrait, first);
}

TEST_F(PrintPage, TheBandIsRenderedWholeWhateverItHeld) {
  // The form hands the band over as it was allocated: the page sets every
  // pixel of it, upright or turned.
  SetCell(taContLine, {"1,2000,4000", "3,10000,4000"});
  for (const bool landscape : {false, true}) {
    list.PrintLandscape = landscape;
    const QImage printed = Print();
    for (const Qt::GlobalColor held : {Qt::white, Qt::blue}) {
      QImage band(printed.size(), QImage::Format_RGB32);
      band.fill(held);
      list.RenderReportPage(band, 96);
      EXPECT_EQ(band, printed) << (landscape ? "landscape" : "portrait") << " over " << held;
    }
  }
}

TEST_F(PrintPage, TheTransformPutsOneTabletInchOnHalfAnInchOfPaper) {
  list.SetPrintScale(96, 96, 96);
  EXPECT_DOUBLE_EQ(list.PixelX(), 0.048);
  Print();  // sets the page height the transform flips by
  int x = 0, y = 0;
  list.PointToPage(x, y, 1000, 1000, 960, 0, 0, list.PixelX(), list.PixelY(), false);
  EXPECT_EQ(x, 48);
  EXPECT_EQ(y, 960 - 48);
  list.PointToPage(x, y, 1000, 0, 960, 0, 0, list.PixelX(), list.PixelY(), true);
  EXPECT_EQ(x, 720);       // turned: tablet X runs up the page
  EXPECT_EQ(y, 960 - 48);
  list.PointToPage(x, y, 1e300, -1e300, 960, 0, 0, 1, 1, false);  // far points stay within range
  EXPECT_GT(x, 0);
}

TEST_F(PrintPage, ColourPrintersPrintTheCellsColourMonochromeOnesBlack) {
  SetCell(taContLine, {"1,2000,4000", "3,10000,4000"});  // 4000 counts: 192 pixels up the page
  EXPECT_EQ(Print().pixel(200, 960 - 192), kRed);
  printers[0].SetCaps({96, 96, 816, 1056, 0, 0, 816, 1056, 2});
  EXPECT_EQ(Print().pixel(200, 960 - 192), kBlack);
}

TEST_F(PrintPage, ACountSymbolOfWidthOneHasAHalfSizeOfSixPixels) {
  SetCell(taCount, {"2,5000,10000"});
  const QImage page = Print();
  const QPoint at(240, 960 - 480);
  EXPECT_EQ(InkBounds(page, QRect(at - QPoint(20, 20), QSize(41, 41))), QRect(at - QPoint(6, 6), QSize(13, 13)));
}

TEST_F(PrintPage, OverlappingCountSymbolsPrintAsWhenDrawnOneByOne) {
  // Symbols 4.8 pixels apart, overlapping, in a row across the page and one
  // over its top edge, with a line between the rows. A move before every
  // point has every symbol drawn on its own.
  QStringList joined, single;
  for (int k = 0; k < 60; ++k) {
    const QString point = QStringLiteral("2,%1,%2").arg(100 * k).arg(k < 30 ? 2000 : 19900);
    joined << point;
    single << QStringLiteral("1,0,0") << point;
    if (k == 29) joined << "1,0,0" << "4,3000,19900", single << "1,0,0" << "4,3000,19900";
  }
  for (const TOrskPointStyle style : {orskpsCross, orskpsBox, orskpsCircleX}) {
    SCOPED_TRACE(static_cast<int>(style));
    Cells().setStyleInfo(2, 255, 0, 2, style);
    SetCell(taCount, joined);
    const QImage page = Print();
    SetCell(taCount, single);
    EXPECT_EQ(page, Print());
  }
}

TEST_F(PrintPage, MeasuredSegmentsPrintTheirSubTotalsOnWhiteBoxes) {
  // A segment 192 pixels up the page from x 96 to 480, and back over its
  // right half: boxes halfway from the start to each end, at x 288 and 192.
  SetCell(taSecLine, {"1,2000,4000", "3,10000,4000", "3,6000,4000"});
  list.SetPrintMeasure(true);
  const QImage page = Print();
  const int y = 960 - 192;
  for (const int centre : {288, 192}) {
    SCOPED_TRACE(centre);
    int white = 0;
    for (int x = centre - 5; x <= centre + 5; ++x) white += page.pixel(x, y) == kWhite;
    EXPECT_GT(white, 0);  // the box hides the line
    EXPECT_NE(InkBounds(page, QRect(centre - 15, y - 6, 31, 5)), QRect());  // the text, centred on the line
  }
  EXPECT_EQ(page.pixel(150, y), kRed);  // the line beside the boxes
}

TEST_F(PrintPage, ASubTotalThatOverflowsFailsThePrintWithTheCalculationsError) {
  // Each figure's quantity is beyond a double, the page after it finite.
  const struct {
    const char* what;
    TTabletAction kind;
    QStringList lines;
  } cases[] = {
      {"area", taArea, {"1,1000,1000", "3,1E200,1000", "3,1E200,1E200", "3,1000,1E200", "4,1000,1000"}},
      {"continuous length", taContLine, {"1,1000,1000", "3,1E300,1E300", "3,-1E300,-1E300"}},
      {"section length", taSecLine, {"1,-1E300,-1E300", "3,1E300,1E300"}},
  };
  list.SetPrintMeasure(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCell(c.kind, c.lines);
    try {
      list.NewPrint(false, 0, 0, "1/8\" = 1'", 96, false, {}, 0);
      ADD_FAILURE() << "printed";
    } catch (const eJebCalcEngineException& error) {
      EXPECT_EQ(error.Message(), "A sub-total of cell A1 is not a finite number: its points lie too far apart, or its "
                                 "scale factor is too large, for a result to be computed.");
    }
    EXPECT_TRUE(printers[0].Pages().empty());
  }
  // Without sub-totals on the page the same figures print.
  list.SetPrintMeasure(false);
  EXPECT_FALSE(Print().isNull());
}

TEST_F(PrintPage, AnArcEndsOnItsThirdPointAndTheNextLineStartsThere) {
  // A half circle from (2000, 5000) over (4000, 7000) to (6000, 5000), then
  // a line on to (6000, 2000).
  SetCell(taContLine, {"1,2000,5000", "6,4000,7000", "7,6000,5000", "3,6000,2000"});
  const QImage page = Print();
  const QPoint end(288, 960 - 240);
  EXPECT_EQ(page.pixel(end), kRed);
  EXPECT_EQ(page.pixel(end + QPoint(1, 0)), kWhite);
  EXPECT_EQ(page.pixel(QPoint(192, 960 - 336)), kRed);  // the arc's top
  EXPECT_EQ(page.pixel(QPoint(288, 960 - 150)), kRed);  // the line below the end
}

TEST_F(PrintPage, TheFrameLiesOnTheOutermostPixels) {
  EXPECT_EQ(Print().pixel(0, 0), kWhite);
  list.PrintBorders = true;
  const QImage page = Print();
  for (const QPoint p : {QPoint(0, 0), QPoint(719, 0), QPoint(0, 959), QPoint(719, 959), QPoint(300, 0)})
    EXPECT_EQ(page.pixel(p), kBlack);
  EXPECT_EQ(page.pixel(1, 1), kWhite);
}

TEST_F(PrintPage, TheLegendOnASecondPageIsASecondJob) {
  TJebStyleSet styles;
  list.SetStyleControl(&styles);
  list.PrintStyle_2nd = true;
  list.PrintStyleLegend = true;
  Print();
  EXPECT_EQ(printers[0].Pages().size(), 2u);
  list.PrintStyleLegend = false;
  Print();
  EXPECT_EQ(printers[0].Pages().size(), 3u);
  EXPECT_EQ(TJebPrintDrawList::LegendFileName("/tmp/plan.pdf"), "/tmp/plan_Legend.pdf");
  EXPECT_EQ(TJebPrintDrawList::LegendFileName("/tmp/v1.0/plan"), "/tmp/v1.0/plan_Legend.pdf");
}

TEST_F(PrintPage, TextsAreAtTheirPointSizes) { ExpectTextsAtTheirPointSizes(96); }

// A segment with a comment in 10-point DejaVu Sans at the page point
// (x, y); the page 720 by 960 pixels, its title block from row 864.
QStringList SegmentWithComment(int x, int y, const QStringList& lines) {
  // At 96 ppi 0.048 pixels a count, the page's bottom at Y 0.
  QStringList cell{"1,2000,16000", "3,10000,16000",
                   QStringLiteral("20,%1,%2,1,0").arg(x / 0.048, 0, 'f', 0).arg((960 - y) / 0.048, 0, 'f', 0),
                   "27,0,0,1,0,-13,DejaVu Sans,0,0,10,0,0,0,0"};
  for (const QString& line : lines) cell << "21,0,0," + line;
  return cell << "22";
}

TEST_F(PrintPage, ACommentIsKeptOnThePageAboveTheTitleBlockAndTheLegend) {
  TFontSpec spec;
  spec.Name = QStringLiteral("DejaVu Sans");
  const QFont font = FontOfSpecAt(spec, 10, 96);
  const QString first = QStringLiteral("Door frames to be checked on site"),
                second = QStringLiteral("before the walls are closed");
  const struct {
    const char* what;
    QPoint at;
  } cases[] = {
      {"off the right edge", {600, 300}},
      {"under the title block", {200, 850}},
      {"under the legend", {20, 800}},
      {"off the top left", {-50, -10}},
  };
  TJebStyleSet styles;
  for (const char* line : {"[Default]=0", "  HEX=255,0,0,1,2,1"}) styles.SetList()->Add(line);
  list.SetStyleControl(&styles);
  list.PrintStyleLegend = true;
  Cells().SetStyle(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCell(taSecLine, SegmentWithComment(c.at.x(), c.at.y(), {first, second}));
    const QImage page = Print();
    EXPECT_EQ(gfx::testing::CountPrintedText(page, first, font, 96, 2), 1);
    EXPECT_EQ(gfx::testing::CountPrintedText(page, second, font, 96, 2), 1);
  }
  list.SetStyleControl(nullptr);
}

TEST_F(PrintPage, AWallWithACommentPrintsItsSubTotalByTheWall) {
  // A wall 2 tablet inches up with a comment after its points, whose text
  // lines stand at (0, 0): the sub-total stands by the wall, not off the
  // page by the comment's lines.
  list.SetPrintMeasure(true);
  list.SetAdjFactor(1);
  list.SetAdjFactorY(1);
  for (const bool comment : {false, true}) {
    SCOPED_TRACE(comment ? "with a comment" : "alone");
    QStringList cell{"1,8000,6000", "3,8000,8000"};
    if (comment) cell << SegmentWithComment(500, 300, {"Check"}).mid(2);
    SetCell(taContLine, cell);
    const QImage page = Print();
    // Ink either side of the wall's line, from x 384: the sub-total's digits.
    const QRect nearTheWall(QPoint(384 - 60, 960 - 384), QSize(120, 96));
    EXPECT_GT(InkBounds(page, nearTheWall).width(), 20);
  }
}

TEST_F(PrintPage, ACommentWiderThanThePageIsWrappedToItsWidth) {
  const QString words = QStringLiteral("A long comment on the drawing that no page of letter paper is wide enough "
                                       "to hold on one line, so it is broken between its words");
  SetCell(taSecLine, SegmentWithComment(10, 100, {words}));
  const QImage page = Print();
  const QRect ink = InkBounds(page, QRect(0, 60, 720, 700));
  EXPECT_GE(ink.left(), 0);
  EXPECT_LT(ink.right(), 720 - 1);  // the frame's right line within the page
  EXPECT_GT(ink.height(), 40);      // more than one line
  // Nothing of it under the title block.
  EXPECT_EQ(page.pixel(360, 863), kWhite);
}

class PrintPageAt300 : public PrintPage {
 protected:
  PrintPageAt300() : PrintPage(300) {}
};

TEST_F(PrintPageAt300, TextsKeepTheirPointSizes) { ExpectTextsAtTheirPointSizes(300); }

// The distance between the first two runs of the colour down column x.
int HatchLineDistance(const QImage& image, int x, int fromY, int toY, QRgb color) {
  std::vector<int> starts;
  for (int y = fromY; y < toY && starts.size() < 2; ++y)
    if (image.pixel(x, y) == color && image.pixel(x, y - 1) != color) starts.push_back(y);
  return starts.size() == 2 ? starts[1] - starts[0] : 0;
}

TEST_F(PrintPageAt300, HatchCellsScaleAsTheFixedPixels) {
  // A 4 inch square area in horizontal hatch: lines 8 pixels apart on the
  // screen.
  list.SetFillStyle(2);
  SetCell(taArea, {"1,2000,2000", "3,10000,2000", "3,10000,10000", "4,2000,10000"});
  list.Draw();
  const int onScreen = HatchLineDistance(canvas.Image(), 50, 20, 80, kRed);
  EXPECT_EQ(onScreen, 8);
  const QImage page = Print();
  // At 300 ppi 0.15 pixels a count: the square spans rows 1500 to 2700.
  EXPECT_EQ(HatchLineDistance(page, 900, 1520, 2680, kRed), onScreen * PagePixels(1, 300));
}

// The distance that most often parts the starts of the colour's runs down
// column x; 0 without two runs.
int CommonRunDistance(const QImage& image, int x, int fromY, int toY, QRgb color) {
  std::map<int, int> counts;
  int last = -1;
  for (int y = std::max(fromY, 1); y < toY; ++y) {
    if (image.pixel(x, y) != color || image.pixel(x, y - 1) == color) continue;
    if (last >= 0) ++counts[y - last];
    last = y;
  }
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == counts.end() ? 0 : most->first;
}

TEST_F(PrintPageAt300, TheLegendSwatchIsHatchedAsTheFiguresAre) {
  // The area of the hatch test, its style's swatch in the legend of an
  // 18-point font: rows of 225 pixels above the title block, the swatch's
  // square right of its middle, about x 420.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(24);
  canvas.SetFont(font);
  TJebStyleSet styles;
  for (const char* line : {"[Default]=0", "  HATCH=255,2,0,1,2,1"}) styles.SetList()->Add(line);
  list.SetStyleControl(&styles);
  list.PrintStyleLegend = true;
  Cells().SetStyle(1);
  list.SetFillStyle(2);
  SetCell(taArea, {"1,2000,2000", "3,10000,2000", "3,10000,10000", "4,2000,10000"});
  const QImage page = Print();
  list.SetStyleControl(nullptr);
  const int figure = HatchLineDistance(page, 900, 1520, 2680, kRed);
  ASSERT_EQ(figure, 8 * PagePixels(1, 300));
  const int titleTop = page.height() - 300;
  EXPECT_EQ(CommonRunDistance(page, 420, titleTop - 250, titleTop, kRed), figure);
}

TEST_F(PrintPageAt300, ArrowsAndCentreCirclesPrintAsOnTheScreen) {
  // An arrow from (4000, 4000) to (8000, 4000) and a circle about (12000,
  // 12000) through (13000, 12000): at 300 ppi 0.15 pixels a count.
  SetCell(taCount, {"2,1000,1000", "28,4000,4000,1,0,255,-1,0", "29,8000,4000,", "30", "31,12000,12000,1,0,255",
                    "32,13000,12000"});
  const QImage page = Print();
  const int arrowY = 3000 - 600;
  int ink = 0;
  for (int y = arrowY - 5; y <= arrowY + 5; ++y) ink += page.pixel(900, y) == kRed;
  EXPECT_EQ(ink, PagePixels(1, 300));  // a line of width 1 in the page's pixels
  EXPECT_GT(gfx::testing::CountColor(page, QRect(1200 - 16, arrowY - 8, 14, 17), kRed), 100);  // the head
  const QPoint centre(1800, 3000 - 1800);
  EXPECT_GT(gfx::testing::CountColor(page, QRect(centre - QPoint(100, 100), QSize(200, 200)), kRed), 1000);
  EXPECT_GT(gfx::testing::CountColor(page, QRect(centre + QPoint(146, -3), QSize(8, 7)), kRed), 0);  // its rim
}

TEST_F(PrintPageAt300, LinesOfWidthOneAreThreePixelsWide) {
  SetCell(taContLine, {"1,2000,4000", "3,10000,4000"});
  const QImage page = Print();
  ASSERT_EQ(page.size(), QSize(2250, 3000));
  const int x = 600;
  int ink = 0;
  for (int y = 0; y < 2700; ++y) ink += page.pixel(x, y) == kRed;  // at 300 ppi: 625 pixels up
  EXPECT_EQ(ink, 3);
}

TEST(RotateBitmapQuarter, TheOldRightEdgeBecomesTheTop) {
  // Sizes that are and are not whole blocks and strips, and one shared out
  // among threads.
  for (const QSize size : {QSize(3, 2), QSize(8, 4), QSize(130, 67), QSize(67, 130), QSize(1501, 2102)}) {
    QImage bitmap(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) bitmap.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 7));
    const QImage turned = RotateBitmapQuarter(bitmap);
    ASSERT_EQ(turned.size(), size.transposed());
    // Into a bitmap of the turned size holding other pixels, or of another
    // size, the same pixels.
    QImage into(size.transposed(), QImage::Format_RGB32), resized(size, QImage::Format_RGB32);
    into.fill(Qt::blue);
    resized.fill(Qt::blue);
    RotateBitmapQuarter(bitmap, into);
    RotateBitmapQuarter(bitmap, resized);
    EXPECT_EQ(into, turned);
    EXPECT_EQ(resized, turned);
    const int w = size.width();
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < size.height(); ++j)
        ASSERT_EQ(turned.pixel(j, w - 1 - i), bitmap.pixel(i, j)) << i << "," << j << " of " << w;
  }
}

}  // namespace
}  // namespace tallyfox::testing
