#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "model/draw_list/tests/draw_list_fixture.h"

namespace tallyfox::testing {
namespace {

class Printing : public ::testing::Test, public DrawListFixture {
 protected:
  Printing() {
    QFont font("Arial");
    font.setPixelSize(10);
    page.SetFont(font);
    for (const char* line : {"[Default]=0", "  Default=0,0,0,1,2,1", "  Eleven=255,2,0,1,1,11"}) {
      styles.SetList()->Add(line);
    }
    list.SetStyleControl(&styles);
    // Cells of styles 1, 11 and 1 again.
    Cells().SetStyle(1);
    for (const char* address : {"Sheet1!$A$2", "Sheet1!$A$3"}) list.ChangeSRC(address);
    Cells().SetCellIndex(1);
    Cells().SetStyle(11);
    Cells().SetCellIndex(2);
    Cells().SetStyle(1);
  }

  gfx::Canvas page{400, 300};
  TJebStyleSet styles;
};

TEST_F(Printing, LegendHasOneRowPerDistinctStyleGrowingUpFromTheBottom) {
  const std::vector<TLegendRow> rows = list.LegendRows(page, QRect(0, 0, 400, 300), false);
  ASSERT_EQ(rows.size(), 2u);  // 1 and 11 are two styles
  EXPECT_EQ(rows[0].StyleIndex, 1);
  EXPECT_EQ(rows[0].Caption, "Default");
  // Row height 3 x 10; swatch from 8 to 8 + 184 / 2 - 4.
  EXPECT_EQ(rows[0].Swatch, QRect(QPoint(8, 266), QPoint(96, 288)));
  EXPECT_EQ(rows[0].CaptionAt, QPoint(106, 270));
  EXPECT_EQ(rows[1].StyleIndex, 11);
  EXPECT_EQ(rows[1].Caption, "Eleven");
  EXPECT_EQ(rows[1].Swatch, QRect(QPoint(8, 236), QPoint(96, 258)));
  EXPECT_EQ(rows[1].Style.LineColor, 255);
  // The last cell is current and its style the set's.
  EXPECT_EQ(Cells().CellRef(), "A3");
  EXPECT_EQ(styles.StyleIndex(), 1);
}

TEST_F(Printing, FullPageLegendGrowsDownFromTheTop) {
  const std::vector<TLegendRow> rows = list.LegendRows(page, QRect(0, 0, 400, 300), true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Swatch, QRect(QPoint(50, 34), QPoint(196, 56)));  // (400 - 300) / 2, 50 + 150 - 4
  EXPECT_EQ(rows[1].Swatch, QRect(QPoint(50, 64), QPoint(196, 86)));
}

TEST_F(Printing, LegendPaintsEachSwatchInItsStyle) {
  list.PrintStyles(page, QRect(0, 0, 400, 300), false);
  EXPECT_EQ(page.Image().pixel(8, 247), 0xFFFF0000u);  // the red frame of style 11
  EXPECT_EQ(page.Image().pixel(8, 277), 0xFF000000u);  // the black frame of style 1
}

TEST_F(Printing, TitleBlockTextsInTheirCells) {
  list.ReportTitle1 = "Job:";
  list.ReportTitle2 = "Location:";
  list.ReportTitle3 = "Measured:";
  list.SetLocation("Main Street");
  list.SetAppProgram("Tallyfox XL");
  const QRect block(10, 20, 400, 200);  // rows of 50 pixels, dividers at 110 and 310
  const std::vector<TTitleBlockText> texts = list.TitleBlockTexts(page, block, 0, "1/4\" = 1'");
  ASSERT_EQ(texts.size(), 6u);
  const struct {
    QString text;
    QRect clip;
  } expected[] = {
      {"Job: ", QRect(QPoint(10, 20), QPoint(409, 69))},  // an empty job keeps caption and blank
      {"Location: Main Street", QRect(QPoint(10, 70), QPoint(409, 119))},
      {"Measured: ", QRect(QPoint(10, 120), QPoint(409, 169))},
      {"Print Scale: 1/4\" = 1'", QRect(QPoint(10, 170), QPoint(109, 219))},
      {"Tallyfox XL", QRect(QPoint(110, 170), QPoint(309, 219))},
      {"Date: " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
       QRect(QPoint(310, 170), QPoint(409, 219))},
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].Text, expected[i].text);
    EXPECT_EQ(texts[i].Clip, expected[i].clip);
    const QFontMetrics metrics(texts[i].Font, &page.Image());
    EXPECT_EQ(texts[i].At, QPoint(expected[i].clip.left(), expected[i].clip.top() + (50 - metrics.height()) / 2));
    // Wholly inside its cell, never cut.
    EXPECT_LE(metrics.horizontalAdvance(texts[i].Text), texts[i].Clip.width());
    EXPECT_LE(metrics.height(), texts[i].Clip.height());
  }
  const std::vector<TTitleBlockText> inset = list.TitleBlockTexts(page, block, 5, "");
  // The clip keeps the line width (2) left of the text for a glyph that
  // reaches left of its start, as a "T" does.
  EXPECT_EQ(inset[4].Clip, QRect(QPoint(113, 170), QPoint(304, 219)));
  EXPECT_EQ(inset[4].At.x(), 115);
}

TEST_F(Printing, TitleBlockTextsTooLargeForTheirCellsPrintSmaller) {
  // A 1 1/2" scale in a print font taller than a row: the text is shown
  // whole, as the user reads the scale's name.
  QFont large = page.Font();
  large.setPixelSize(60);
  page.SetFont(large);
  const QRect block(10, 20, 400, 200);
  const std::vector<TTitleBlockText> texts = list.TitleBlockTexts(page, block, 0, "1 1/2\"\"");
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[3].Text, "Print Scale: 1 1/2\"");
  for (const TTitleBlockText& text : texts) {
    SCOPED_TRACE(text.Text.toStdString());
    const QFontMetrics metrics(text.Font, &page.Image());
    EXPECT_LE(metrics.horizontalAdvance(text.Text), text.Clip.width());
    EXPECT_LE(metrics.height(), text.Clip.height());
    EXPECT_GE(text.At.y(), text.Clip.top());
  }
}

TEST_F(Printing, TitleBlockFramesFourRowsAndDividesTheLast) {
  page.Image().fill(Qt::blue);
  list.PrintTitleBlock(page, QRect(10, 20, 400, 200), 0, "");
  const QImage& image = page.Image();
  for (const int y : {20, 70, 120, 170, 219}) EXPECT_EQ(image.pixel(200, y), 0xFF000000u) << y;
  EXPECT_EQ(image.pixel(200, 45), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(110, 200), 0xFF000000u);
  EXPECT_EQ(image.pixel(310, 200), 0xFF000000u);
  EXPECT_EQ(image.pixel(110, 100), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(5, 100), 0xFF0000FFu);  // outside the block
}

}  // namespace
}  // namespace tallyfox::testing
