/*
 * Tests for the fill style display control, the fill pattern dialog and ChooseFillPattern. They
 * check the display's lookup button geometry, bitmap and events, and how a grid of 8 by 7 cells
 * maps clicks and keys to pattern numbers. They also check how the grid and the preview paint, and
 * what OK and Cancel return through a request.
 */
#include "takeoff/styles/dlg_fill_style.h"
#include "takeoff/styles/fill_style_display.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "foundation/controls/paint_box.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;

// Opaque ARGB values, which match grabbed pixels once those are converted to RGB32.
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;

// With no border and a bevel of 1, a 30-pixel height leaves 28 for the button, which is 22 wide
// and ends at x 98. At height 21 the button shrinks to 19 by 19. The display area runs from (2,2)
// to 2 pixels left of the button.
TEST(FillStyleDisplay, TheButtonFillsTheHeightUpTo22Wide) {
  TFillStyleDisplay display;
  display.show();
  display.resize(100, 30);
  display.SetBorderWidth(0);
  display.SetBevelWidth(1);
  EXPECT_EQ(display.LookupButton()->size(), QSize(22, 28));
  EXPECT_EQ(display.LookupButton()->geometry().right(), 98);
  EXPECT_EQ(display.DisplayRect(), QRect(QPoint(2, 2), QPoint(display.LookupButton()->x() - 2, 27)));
  display.resize(100, 21);
  EXPECT_EQ(display.LookupButton()->size(), QSize(19, 19));
}

TEST(FillStyleDisplay, TheButtonShowsTheFillStyleButtonBitmap) {
  TFillStyleDisplay display;
  const QImage bitmap = ui::BitmapResource("FILLSTYLEBUTTON");
  ASSERT_EQ(bitmap.size(), QSize(16, 16));
  const QImage shown = display.LookupButton()->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
  // The bottom-left pixel's colour is treated as the transparent colour.
  const QRgb transparent = bitmap.pixel(0, 15);
  int opaque = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (bitmap.pixel(x, y) == transparent) {
        EXPECT_EQ(qAlpha(shown.pixel(x, y)), 0) << x << "," << y;
      } else {
        ++opaque;
        EXPECT_EQ(shown.pixel(x, y), bitmap.pixel(x, y) | 0xFF000000u) << x << "," << y;
      }
    }
  }
  // More than 50 opaque pixels shows that the loop compared real content and did not pass on an
  // empty icon.
  EXPECT_GT(opaque, 50);
}

// Setting the pattern raises OnChange once, and setting the colour does not. The colour 255 paints
// as pure red in the solid pattern 0, and disabling the display also disables its button.
TEST(FillStyleDisplay, APatternNotifiesAndAColourOnlyRepaints) {
  TFillStyleDisplay display;
  display.resize(100, 30);
  int changes = 0, lookups = 0;
  display.OnChange = [&changes](QObject*) { ++changes; };
  display.OnLookup = [&lookups](QObject*) { ++lookups; };
  display.SetFillPattern(0);
  display.SetLineColor(255);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(display.LineColor(), 255);
  display.LookupButton()->click();
  EXPECT_EQ(lookups, 1);
  const QImage image = display.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(image.pixel(display.DisplayRect().center()), kRed);
  display.setEnabled(false);
  EXPECT_FALSE(display.LookupButton()->isEnabled());
}

class FillDialog : public ::testing::Test {
 protected:
  // The dialog is shown first so the grid has its final size. The cell sizes are integer divisions
  // of it, so a strip may be left past the last column.
  FillDialog() {
    dialog.SetINIFile(dir.filePath("settings.ini"));
    dialog.show();
    cw = dialog.PaintBox1->width() / 8;
    ch = dialog.PaintBox1->height() / 7;
  }
  void ClickCell(int column, int row) { Click(QPoint(column * cw + cw / 2, row * ch + ch / 2)); }
  void Click(QPoint at) { QTest::mouseClick(dialog.PaintBox1, Qt::LeftButton, {}, at); }

  QTemporaryDir dir;
  TdlgFillStyle dialog;
  int cw = 0, ch = 0;
};

// Pattern numbers run row by row from 1: (0,0) gives 1, (1,0) gives 2 and (0,1) gives 9. Cell 52
// at (4,6) gives 53, and cell 53 at (5,6) gives the solid pattern 0.
TEST_F(FillDialog, CellsChooseTheirPatterns) {
  dialog.SetFillPattern(9);
  struct Case {
    int column, row, pattern;
  };
  for (const Case c : {Case{0, 0, 1}, Case{5, 6, 0}, Case{1, 0, 2}, Case{0, 1, 9}, Case{4, 6, 53}}) {
    ClickCell(c.column, c.row);
    EXPECT_EQ(dialog.FillPattern(), c.pattern) << c.column << "," << c.row;
  }
  // The empty area and the strip past the last column pick nothing.
  ClickCell(6, 6);
  // Neither empty cell changes the choice, and neither does the click at x = 8*cw, where CellAt
  // reports -1, so the pattern stays 53.
  ClickCell(7, 6);
  Click(QPoint(8 * cw, ch / 2));
  EXPECT_EQ(dialog.CellAt(QPoint(8 * cw, ch / 2)), -1);
  EXPECT_EQ(dialog.FillPattern(), 53);
}

// The two cells after the solid one are painted as one panel-coloured area with no divider between
// them. They have a black line above, the solid cell is black and pattern 1's cell is white in the
// middle.
TEST_F(FillDialog, TheLastTwoCellsAreOneEmptyAreaAndTheSolidCellIsBlack) {
  const QImage grid = dialog.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb panel = dialog.pnlRight->palette().color(QPalette::Window).rgb();
  EXPECT_EQ(grid.pixel(6 * cw + cw / 2, 6 * ch + ch / 2), panel);
  EXPECT_EQ(grid.pixel(7 * cw, 6 * ch + ch / 2), panel);  // no divider between them
  EXPECT_EQ(grid.pixel(7 * cw, 5 * ch + ch / 2), kBlack);  // the line above the area
  EXPECT_EQ(grid.pixel(5 * cw + cw / 2, 6 * ch + ch / 2), kBlack);
  EXPECT_EQ(grid.pixel(cw / 2, ch / 2), 0xFFFFFFFFu);
}

// A pattern of 60 leaves the preview in the panel colour, and pattern 0 fills it with the line
// colour, red.
TEST_F(FillDialog, APatternOutsideTheRangeIsNotPreviewed) {
  dialog.SetLineColor(255);
  dialog.SetFillPattern(60);
  const QRgb panel = dialog.pnlRight->palette().color(QPalette::Window).rgb();
  QImage preview = dialog.PaintBox2->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(preview.pixel(5, 5), panel);
  dialog.SetFillPattern(0);
  preview = dialog.PaintBox2->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(preview.pixel(5, 5), kRed);
}

// The grid as a keyboard user reaches it: focused on opening and by Tab
// from the buttons, the arrows moving its cursor, Space and Enter choosing,
// the choice framed.
TEST_F(FillDialog, TheKeyboardReachesMovesAndChoosesInTheGrid) {
  // The window must be active before focus can be checked.
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(QApplication::focusWidget(), dialog.PaintBox1);
  dialog.SetFillPattern(9);  // cell 8, the second row's first
  dialog.btnOK->setFocus();
  // Two Tabs from OK lead back to the grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), dialog.PaintBox1);
  struct Step {
    Qt::Key key;
    int cursor, pattern;
  };
  // Each step lists the key, then the expected cursor cell and pattern. Arrows move the cursor by
  // 1 or 8 and stop at the edges. Space, Return and Enter choose the cursor cell as pattern cell +
  // 1.
  const Step steps[] = {
      {Qt::Key_Right, 9, 9},   {Qt::Key_Down, 17, 9},  {Qt::Key_Space, 17, 18}, {Qt::Key_Up, 9, 18},
      {Qt::Key_Up, 1, 18},     {Qt::Key_Up, 1, 18},    {Qt::Key_Left, 0, 18},   {Qt::Key_Left, 0, 18},
      {Qt::Key_Return, 0, 1},  {Qt::Key_Down, 8, 1},   {Qt::Key_Enter, 8, 9},
  };
  for (const Step& step : steps) {
    QTest::keyClick(dialog.PaintBox1, step.key);
    EXPECT_EQ(dialog.CursorCell(), step.cursor) << QKeySequence(step.key).toString().toStdString();
    EXPECT_EQ(dialog.FillPattern(), step.pattern) << QKeySequence(step.key).toString().toStdString();
  }
  // Enter chose in the grid and left the dialog open.
  EXPECT_TRUE(dialog.isVisible());
  // The empty area at the bottom right takes no cursor.
  dialog.SetFillPattern(47);  // cell 46, above the empty area
  // Down from cell 46 would reach the empty area, so the cursor stays.
  QTest::keyClick(dialog.PaintBox1, Qt::Key_Down);
  EXPECT_EQ(dialog.CursorCell(), 46);

  const QImage grid = dialog.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb mark = dialog.palette().color(QPalette::Highlight).rgb();
  // The chosen cell (6, 5) is framed; the cell left of it is not.
  EXPECT_EQ(grid.pixel(6 * cw + cw / 2, 5 * ch + 2), mark);
  EXPECT_NE(grid.pixel(5 * cw + cw / 2, 5 * ch + 2), mark);
}

// OK returns true and writes the dialog's pattern into the out parameter. Cancel returns false and
// leaves the earlier 7 there. The request's colour, pattern, help context and INI file reach the
// dialog before it shows.
TEST(ChooseFillPattern, OkGivesTheChoiceAndCancelNothing) {
  QTemporaryDir dir;
  TFillPatternRequest request;
  request.INIFile = dir.filePath("settings.ini");
  request.LineColor = 255;
  request.FillPattern = 4;
  request.HelpContext = 5830;
  ModalDriver driver;
  driver.Next("dlgFillStyle").Do([](QWidget& window) {
    auto& dialog = static_cast<TdlgFillStyle&>(window);
    EXPECT_EQ(dialog.windowTitle(), "Select Fill Pattern");
    EXPECT_EQ(dialog.FillPattern(), 4);
    EXPECT_EQ(dialog.LineColor(), 255);
    EXPECT_EQ(dialog.HelpContext(), 5830);
    EXPECT_EQ(dialog.INISection(), "Fill Style Dialog");
    dialog.SetFillPattern(7);
  }).Click("btnOK");
  int pattern = 0;
  EXPECT_TRUE(ChooseFillPattern(nullptr, request, pattern));
  EXPECT_EQ(pattern, 7);
  driver.Next("dlgFillStyle").Click("btnCancel");
  EXPECT_FALSE(ChooseFillPattern(nullptr, request, pattern));
  EXPECT_EQ(pattern, 7);
}

}  // namespace
}  // namespace tallyfox
