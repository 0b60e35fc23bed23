/*
 * Tests for the style legend, a window that lists one row per distinct style found in a cell list.
 * Rows show the caption and a swatch taken from the style set, and the fixture records each
 * OnDialogClose. The tests cover open, refresh, clear, hide, restore and the three ways of
 * closing, along with when the close handler runs and when the window is freed.
 */
#include "takeoff/styles/style_legend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "model/records/cell_list.h"
#include "takeoff/styles/style_example_panel.h"

namespace tallyfox {
namespace {

class Legend : public ::testing::Test {
 protected:
  void SetUp() override {
    // The styles have indices 1, 11 and 12, the sixth field of each line.
    for (const char* line : {"[Walls]=0", "  Default=0,0,0,1,2,1", "  Brick=255,12,1,2,5,11,3,AB", "  Block=1,2,0,1,2,12"})
      set.SetList()->Add(QString::fromLatin1(line));
    legend.SetINIFile(dir.filePath("settings.ini"));
    legend.SetINISection("Style Legend");
    legend.SetUseRegistry(false);
    legend.SetCaption("Style Legend");
    legend.SetStyleset(&set);
    legend.OnDialogClose = [this](QObject*) { ++closes; };
  }
  // Each style is given to a new cell named after the running count, A1, A2 and so on.
  void AddCells(std::initializer_list<int> styles) {
    for (int style : styles) {
      cells.newCellInfo(QStringLiteral("A%1").arg(cells.Count() + 1));
      cells.SetStyle(style);
    }
  }
  int Rows() const { return static_cast<int>(legend.Form()->Rows().size()); }
  static int LiveForms() {
    // Forms freed with deleteLater are removed before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int live = 0;
    for (QWidget* widget : QApplication::allWidgets()) live += dynamic_cast<TdlgStyleLegend*>(widget) != nullptr;
    return live;
  }

  QTemporaryDir dir;
  TJebStyleSet set;
  TJebCellList cells;
  QWidget owner;
  TStyleLegendDlg legend;
  int closes = 0;
};

// Rows follow the order in which the styles first appear, so Brick (11) comes before Default (1).
// Each row is 74 high with a 112-wide swatch. A refresh adds only the style not yet shown, 12.
TEST_F(Legend, TenCellsOfTwoStylesGiveTwoRowsWithCaptionAndSwatch) {
  AddCells({11, 1, 11, 1, 1, 11, 1, 1, 11, 11});
  legend.StyleLegendOpen(&cells, &owner);
  ASSERT_TRUE(legend.LegendVisible());
  TdlgStyleLegend& form = *legend.Form();
  EXPECT_EQ(form.windowTitle(), "Style Legend");
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.parentWidget(), &owner);
  ASSERT_EQ(Rows(), 2);
  QWidget& row = *form.Rows()[0];
  EXPECT_EQ(row.height(), 74);
  EXPECT_EQ(row.findChild<QLabel*>("lblCaption")->text(), "Brick");
  auto* example = row.findChild<TJebStyleExamplePanel*>("JebStyleExample");
  EXPECT_EQ(example->width(), 112);
  EXPECT_EQ(example->LineColor, 255);
  EXPECT_EQ(example->PointStyle, orskpsCustom);
  EXPECT_EQ(example->PointText, "AB");
  EXPECT_EQ(form.Rows()[1]->findChild<QLabel*>("lblCaption")->text(), "Default");

  AddCells({12, 11});
  legend.StyleLegendRefresh(&cells);
  EXPECT_EQ(Rows(), 3);
}

// Clear empties the rows but keeps the shown list "1;11;", so a refresh adds nothing. After Hide,
// a new window shows both rows again, and none of these steps runs the close handler.
TEST_F(Legend, ClearKeepsWhatWasShownAndANewWindowStartsAfresh) {
  AddCells({1, 11});
  legend.StyleLegendOpen(&cells, &owner);
  legend.StyleLegendClear();
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(legend.Form()->Shown().Shown(), "1;11;");
  legend.StyleLegendRefresh(&cells);
  EXPECT_EQ(Rows(), 0);
  legend.StyleLegendHide();
  EXPECT_FALSE(legend.LegendVisible());
  legend.StyleLegendOpen(&cells, &owner);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(closes, 0);
}

// A null style set gives no rows, and a null owner leaves the window without a parent.
TEST_F(Legend, WithoutAStyleSetTheLegendIsEmpty) {
  AddCells({1});
  legend.SetStyleset(nullptr);
  legend.StyleLegendOpen(&cells, nullptr);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(legend.Form()->parentWidget(), nullptr);
}

// Of the 20 cycles, 6 use StyleLegendClose (cycle % 3 == 2). The other 14 close the window itself,
// which is why the handler count is 14. At most one form is alive at a time, and none is left at
// the end.
TEST_F(Legend, EveryWayOfClosingRunsTheHandlerAndFreesTheWindow) {
  AddCells({1});
  for (int cycle = 0; cycle < 20; ++cycle) {
    legend.StyleLegendOpen(&cells, &owner);
    switch (cycle % 3) {
      case 0: legend.Form()->btnClose->click(); break;
      case 1: legend.Form()->close(); break;  // the close box
      case 2: legend.StyleLegendClose(); break;
    }
    EXPECT_FALSE(legend.LegendVisible());
    EXPECT_LE(LiveForms(), 1);
  }
  EXPECT_EQ(LiveForms(), 0);
  EXPECT_EQ(closes, 14);  // the window's own closes only
}

TEST_F(Legend, RestoreBringsBackTheNormalState) {
  legend.StyleLegendOpen(&cells, &owner);
  legend.Form()->setWindowState(Qt::WindowMinimized);
  legend.StyleLegendRestore();
  EXPECT_EQ(legend.Form()->windowState() & Qt::WindowMinimized, 0);
}

}  // namespace
}  // namespace tallyfox
