// The takeoff window's style tools on the real style widgets, through the
// digitizer interface over a replayed tablet.

#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/excel/tests/started_component.h"

#include "foundation/controls/color_box.h"
#include "platform/ui/buttons.h"
#include "takeoff/styles/dlg_fill_style.h"
#include "takeoff/styles/fill_style_display.h"
#include "takeoff/styles/style_example_panel.h"
#include "foundation/controls/paint_box.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/styles/style_widgets.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// Button 0 takes a point, button 1 stops digitising.
constexpr const char* kSettings = "[Buttons]\nButton0_Action=1\nButton1_Action=2\n";
// Start puts this in front of every replay script, so each test's presses follow the same axes
// line and wait.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";
// Style 0 is the set's first style; the others keep their own numbers.
constexpr const char* kStyles =
    "[Walls]=0\r\n  Plain=0,0,0,1,2,0,3,\r\n  Brick=255,2,1,3,5,3,3,\r\n[Doors]=1\r\n"
    "  Block=65280,3,2,2,7,5,3,\r\n";

// A separator becomes "-", so a whole menu layout can be compared in a single EXPECT_EQ.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) captions << (action->isSeparator() ? "-" : action->text());
  return captions;
}

// sendEvent delivers the Enter event synchronously, so the palette's hover handling runs before
// the next line without any real pointer movement.
void Enter(QWidget& widget) {
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(&widget, &enter);
}

// Each test gets a fresh replay tablet folder. SetUp writes the settings and style files there,
// and the test calls Start with its own script.
class WindowStylesTest : public ::testing::Test {
 protected:
  // Both files must exist before Start: StartedComponent reads settings.ini and SetStyleFile reads
  // the style file. A failed open ends the test here.
  void SetUp() override {
    QFile settings(replay_.FilePath("settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(kSettings);
    QFile styles(StyleFile());
    ASSERT_TRUE(styles.open(QIODevice::WriteOnly));
    styles.write(kStyles);
  }

  QString StyleFile() const { return replay_.FilePath("styles.ini"); }

  // The script is queued on the tablet before the component starts. SetUseStyles is called before
  // SetStyleFile, so the style file is loaded with styles already switched on or off.
  void Start(const QString& script, bool useStyles) {
    replay_.Play(QString(kAxes) + script);
    digitizer_ = testing::StartedComponent(replay_.FilePath("settings.ini"));
    digitizer_->SetUseStyles(useStyles);
    digitizer_->SetStyleFile(StyleFile());
  }

  TfrmDigCtrl_xl& Window() { return *digitizer_->Window(); }
  TJebDrawListVB& DrawList() { return Window().JebDrawListVB1(); }
  // Reads the current item's data, which is the style number and not the item index. The groups
  // are combo items too, so the index and the style number differ.
  int ComboStyle() { return Window().cmbStyle->currentData().toInt(); }

  // A count takeoff whose window runs `step`, then plays the script.
  int Count(const std::function<void()>& step = {}) {
    // Queues a handler for the next frmDigCtrl_xl window. It runs `step` while the window is open,
    // then moves the manual clock on by 100000.
    driver_.Next("frmDigCtrl_xl").Do([this, step](QWidget&) {
      if (step) step();
      clock_.Advance(100000);
    });
    // Filled in by Digitize_Count; the modal result is what the helper returns.
    double count = -1;
    return digitizer_->Digitize_Count(count);
  }

  // replay_ is declared first, so it is constructed before clock_ binds to its clock. digitizer_
  // is declared last, so it is destroyed before the driver, the dialogs and the tablet.
  tablet::testing::ReplayTablet replay_;
  ui::ManualClock& clock_ = replay_.Clock();
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TJebDigitizer_InterfaceXL> digitizer_;
};

TEST_F(WindowStylesTest, StyleToolbarsMenusAndActions) {
  Start("", true);
  TfrmDigCtrl_xl& w = Window();
  const struct {
    TRibbonGroup* bar;
    const char* caption;
    QStringList controls;
  } bars[] = {
      {w.atbStyle, "Style", {"cmbStyle", "JebStyleExample1", "btnEditStyles"}},
      {w.atbStyle_Simple, "Style", {"ColorBox1", "cmbLineStyle", "seWidth", "cmbPointStyle", "FillStyleDisplay1"}},
  };
  for (const auto& bar : bars) {
    EXPECT_EQ(bar.bar->windowTitle(), bar.caption);
    // findChild searches all descendants by object name, and the streamed name shows which control
    // is missing.
    for (const QString& name : bar.controls) EXPECT_NE(bar.bar->findChild<QWidget*>(name), nullptr) << name.toStdString();
  }
  EXPECT_EQ(w.cmbLineStyle->count(), 5);
  EXPECT_EQ(w.cmbPointStyle->itemText(11), "Diamond X");
  EXPECT_EQ(w.seWidth->minimum(), 1);
  EXPECT_EQ(w.seWidth->maximum(), 8);

  const struct {
    QAction* action;
    const char* caption;
    const char* hint;
  } actions[] = {
      {w.actChangeStyles, "Edit Styles", "Add/Edit/Delete Styles"},
      {w.actStyleShowPalette, "Show Style Palette", ""},
      {w.actStyleAutohidePalette, "Autohide Style Palette", ""},
      {w.actStyleHidePalette, "Hide Style Palette", ""},
  };
  for (const auto& a : actions) {
    EXPECT_EQ(a.action->text(), a.caption);
    // An empty hint means the tooltip is not checked for that action.
    if (*a.hint) {
      EXPECT_EQ(a.action->toolTip(), a.hint);
    }
    EXPECT_EQ(a.action->property("Category").toString(), "Styles");
    EXPECT_TRUE(a.action->shortcut().isEmpty());
  }

  // The set's styles (the first group's directly), Edit Styles, and the
  // legend kept through every rebuild.
  const QStringList styles{"Plain", "Brick", "Doors", "-", "Edit Styles", "-", "Style &Legend"};
  EXPECT_EQ(Captions(*w.mnuStyles), styles);
  w.ReloadStyles();
  // The same captions after ReloadStyles show that a rebuild does not duplicate Edit Styles or the
  // legend.
  EXPECT_EQ(Captions(*w.mnuStyles), styles);
  EXPECT_EQ(w.cmbStyle->count(), 5);  // two groups and three styles
  EXPECT_FALSE(w.cmbStyle->itemIcon(1).isNull());
  EXPECT_FALSE(w.mnuStyles->actions().at(0)->icon().isNull());
  // The example shows once a style is chosen.
  EXPECT_TRUE(w.JebStyleExample1->isHidden());
  // Style numbers are the sixth field of each kStyles line, so 3 is Brick, 5 is Block and 0 is
  // Plain.
  w.SetStyle(3);
  EXPECT_FALSE(w.JebStyleExample1->isHidden());

  // Only the first five items are compared, so later Options items do not affect this check.
  QStringList options = Captions(*w.mnuOptions).mid(0, 5);
  EXPECT_EQ(options, QStringList({"&Color ...", "&Fill Style ...", "&Line Style", "&Point Style", "Line &Width"}));
  EXPECT_EQ(Captions(*w.mnuOptLineStyle), QStringList({"Dash", "Dash Dot", "Dash Dot Dot", "Dot", "Solid"}));
  EXPECT_EQ(Captions(*w.mnuOptPointStyle), QStringList({"Cross", "Circle", "Diamond", "Square", "Triangle", "X"}));
  EXPECT_EQ(Captions(*w.mnuOptLineWidth), QStringList({"&1", "&2", "&3", "&4", "&Increase", "&Decrease"}));

  // Styles in use: the Style toolbar and Styles menu; else the simple tools.
  EXPECT_FALSE(w.atbStyle->isHidden());
  EXPECT_TRUE(w.atbStyle_Simple->isHidden());
  EXPECT_TRUE(w.mnuStyles->menuAction()->isVisible());
  EXPECT_FALSE(w.mnuOptColor->isVisible());
  // Turning styles off swaps the toolbars and menus at once, without restarting the component.
  digitizer_->SetUseStyles(false);
  EXPECT_TRUE(w.atbStyle->isHidden());
  EXPECT_FALSE(w.atbStyle_Simple->isHidden());
  EXPECT_FALSE(w.mnuStyles->menuAction()->isVisible());
  EXPECT_TRUE(w.mnuOptLineWidth->menuAction()->isVisible());

  // Shared styles without writing cannot be edited.
  EXPECT_TRUE(w.actChangeStyles->isEnabled());
  // These flags are set directly on the style set and take effect only when SetUseStyles(true)
  // re-applies the style state.
  w.JebStyleSet1().ShareStyles = true;
  w.JebStyleSet1().AllowWriting = false;
  digitizer_->SetUseStyles(true);
  EXPECT_FALSE(w.actChangeStyles->isEnabled());
}

TEST_F(WindowStylesTest, SetStyleAndEveryShowSelectTheCellsStyleOrStyleZero) {
  // Per kSettings, button 0 takes a point and button 1 stops, so each of the two Count calls takes
  // one point and then ends.
  Start("press 1000 1000 0\npress 1000 1000 1\npress 2000 1000 0\npress 2000 1000 1\n", true);
  TfrmDigCtrl_xl& w = Window();
  w.SetStyle(5);
  EXPECT_EQ(ComboStyle(), 5);
  EXPECT_EQ(DrawList().Style(), 5);
  // 65280 and 7 are the first and fifth fields of Block's kStyles line, its colour and its fill.
  EXPECT_EQ(DrawList().LineColor(), 65280);  // applied: the style's look
  EXPECT_EQ(DrawList().FillStyle(), 7);
  EXPECT_EQ(w.sbInfoPanels[1]->text(), "  Block");
  w.SetStyle(9);  // no such style: style 0 instead
  EXPECT_EQ(ComboStyle(), 0);
  EXPECT_EQ(DrawList().Style(), 0);

  // The digitizer's style is applied when Count shows the window, so the step checks the combo,
  // palette and draw list while the window is open.
  digitizer_->SetStyle(3);
  ASSERT_EQ(Count([&] {
              EXPECT_EQ(ComboStyle(), 3);
              EXPECT_EQ(w.StylePalette->SelectedStyle(), 3);
              // 255 and 3 are the first and fourth fields of Brick's line, its colour and its
              // width.
              EXPECT_EQ(DrawList().LineColor(), 255);
              EXPECT_EQ(DrawList().LineWidth(), 3);
            }),
            ui::mrOk);
  EXPECT_EQ(DrawList().Style(), 3);

  digitizer_->SetSRC("Sheet1!$B$2");
  // With a cell reference set, an unknown style such as 42 still falls back to style 0 when the
  // window shows.
  digitizer_->SetStyle(42);
  ASSERT_EQ(Count([&] { EXPECT_EQ(ComboStyle(), 0); }), ui::mrOk);
  EXPECT_EQ(DrawList().Style(), 0);
}

TEST_F(WindowStylesTest, OddCellValuesShowAsNoneOrClampedAndOnlyTheUsersChangeIsWritten) {
  Start("press 1000 1000 0\npress 1000 1000 1\n", false);
  TfrmDigCtrl_xl& w = Window();
  ASSERT_EQ(Count(), ui::mrOk);
  TJebDrawListVB& list = DrawList();
  // Values outside the widgets' ranges are written straight into the draw list, bypassing the
  // window.
  list.SetPointStyle(static_cast<TOrskPointStyle>(12));
  list.SetLineStyle(7);
  list.SetLineWidth(20);
  list.SetFillStyle(60);
  list.SetRounding(9);
  // The compressed drawing is kept to prove that a pass without user changes writes nothing back.
  const QString before = list.compressDrawing();

  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    // Values that match no combo item show as index -1. Width 20 is clamped to the spin box's
    // maximum of 8, and fill 60 is shown as it is.
    EXPECT_EQ(w.cmbPointStyle->currentIndex(), -1);
    EXPECT_EQ(w.cmbLineStyle->currentIndex(), -1);
    EXPECT_EQ(w.seWidth->value(), 8);
    EXPECT_EQ(w.FillStyleDisplay1->FillPattern(), 60);
    EXPECT_EQ(w.cmbRounding->currentIndex(), -1);
  }).Click("btnOK");
  double count = -1;
  ASSERT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  // Even though the spin box showed 8, that clamped value was not written back, so the drawing is
  // unchanged.
  EXPECT_EQ(list.compressDrawing(), before);

  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    w.cmbLineStyle->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as the
    // user's pick. Only this change is written, and the other odd values survive.
    emit w.cmbLineStyle->activated(1);
  }).Click("btnOK");
  ASSERT_EQ(digitizer_->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(list.LineStyle(), 1);
  EXPECT_EQ(list.LineWidth(), 20);
  EXPECT_EQ(list.FillStyle(), 60);
  EXPECT_EQ(static_cast<int>(list.PointStyle()), 12);
  EXPECT_EQ(list.Rounding(), 9);
}

TEST_F(WindowStylesTest, ThePaletteHidesItselfInSixteenStepsAfterThePointerEntersTheDrawing) {
  Start("", true);
  TfrmDigCtrl_xl& w = Window();
  w.ShowStylePalette = true;
  w.AutoHideStylePalette = true;
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    QWidget& panel = *w.pnlStylePalette;
    ASSERT_TRUE(w.pnlStylePaletteDock->isVisible());
    EXPECT_TRUE(panel.isHidden());  // auto-hide: shown only over the dock
    Enter(*w.pnlStylePaletteDock);
    ASSERT_TRUE(panel.isVisible());
    // The expected width is the set's palette width plus a scroll bar's width when the palette
    // shows a vertical scroll bar.
    const int width = w.JebStyleSet1().StylePaletteWidth() +
                      (w.StylePalette->VerticalScrollBarVisible() ? w.style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
    EXPECT_EQ(panel.width(), width);
    EXPECT_EQ(panel.geometry().topLeft(), w.pnlStylePaletteDock->geometry().topLeft());
    EXPECT_EQ(panel.height(), w.pnlStylePaletteDock->height());

    // The hide slides over 16 equal integer steps down to the button's width. For example, a width
    // of 200 and a button of 24 give 176 / 16 = 11 pixels per step.
    const int step = (width - w.btnHidePalette->width()) / 16;
    // Entering the drawing starts the hide: nothing moves at 1999, and the first step comes at
    // exactly 2000.
    Enter(*w.PaintBox1);
    clock_.Advance(1999);
    EXPECT_EQ(panel.width(), width);
    clock_.Advance(1);
    EXPECT_EQ(panel.width(), width - step);
    int steps = 1;
    // Each further 30 advances one step. The bound of 40 stops the loop if the panel never hides,
    // and 15 to 17 steps allows for rounding in the step size.
    while (panel.isVisible() && steps < 40) {
      clock_.Advance(30);
      ++steps;
    }
    EXPECT_TRUE(panel.isHidden());
    EXPECT_GE(steps, 15);
    EXPECT_LE(steps, 17);

    // Shown again from the dock; the hide button keeps it closed while the
    // pointer is still over the dock.
    Enter(*w.pnlStylePaletteDock);
    EXPECT_EQ(panel.width(), width);
    // After the hide button, the first Enter over the dock leaves the panel closed, and only the
    // next Enter shows it again.
    w.btnHidePalette->click();
    EXPECT_TRUE(panel.isHidden());
    Enter(*w.pnlStylePaletteDock);
    EXPECT_TRUE(panel.isHidden());
    Enter(*w.pnlStylePaletteDock);
    EXPECT_TRUE(panel.isVisible());
  }).Click("btnCancel");
  double count = -1;
  // Opens the window so the queued handler runs; the Cancel result is not checked.
  digitizer_->Digitize_Count(count);
}

TEST_F(WindowStylesTest, AStyleFromThePaletteOrTheMenuIsTheCellsAndIsNamed) {
  Start("", true);
  TfrmDigCtrl_xl& w = Window();
  // A selection from the palette with a null sender updates the combo, the draw list and the
  // style's look, just like SetStyle.
  w.StylePalette->OnStyleSelect(5, nullptr);
  EXPECT_EQ(ComboStyle(), 5);
  EXPECT_EQ(DrawList().Style(), 5);
  EXPECT_EQ(DrawList().LineColor(), 65280);
  // The first group's styles sit directly in the menu, so action 0 is Plain and action 1 is Brick.
  QAction* brick = w.mnuStyles->actions().at(1);
  ASSERT_EQ(brick->text(), "Brick");
  brick->trigger();
  EXPECT_EQ(ComboStyle(), 3);
  EXPECT_EQ(w.StylePalette->SelectedStyle(), 3);
  EXPECT_EQ(DrawList().Style(), 3);
  EXPECT_EQ(w.sbInfoPanels[1]->text(), "  Brick");
}

TEST_F(WindowStylesTest, AcceptedEditsWhoseSaveFailsRebuildTheToolsThenShowTheFailure) {
  Start("", true);
  TfrmDigCtrl_xl& w = Window();
  w.SetStyle(5);
  // The file cannot be written: a folder stands in its place.
  const QString blocked = replay_.FilePath("blocked");
  // A folder is created at the file's path, so writing the style file fails.
  ASSERT_TRUE(QDir().mkpath(blocked + "/styles.ini"));
  w.JebStyleSet1().SetStyleFile(blocked + "/styles.ini");
  int menuBefore = static_cast<int>(w.mnuStyles->actions().size());
  driver_.Next("dlgStyleSet").Do([&](QWidget& dialog) {
    // The user deletes the selected style Block.
    auto* tree = dialog.findChild<QTreeWidget*>("StyleTreeView");
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> block = tree->findItems("Block", Qt::MatchRecursive);
    ASSERT_EQ(block.size(), 1);
    tree->setCurrentItem(block[0]);
    dialog.findChild<QAbstractButton*>("btnDelete")->click();
    ASSERT_TRUE(tree->findItems("Block", Qt::MatchRecursive).isEmpty());
  }).Click("btnOK");
  // Expects exactly one error dialog with any text; Pending of 0 below shows that it appeared.
  dialogs_.ExpectAny().Type(ui::MsgDlgType::Error);
  w.actChangeStyles->trigger();
  EXPECT_EQ(dialogs_.Pending(), 0);
  // The menu must not have grown after Block was deleted, even though the save failed.
  EXPECT_LT(static_cast<int>(w.mnuStyles->actions().size()), menuBefore + 1);
  EXPECT_EQ(w.cmbStyle->findData(5), -1);  // rebuilt without Block
  EXPECT_EQ(ComboStyle(), 0);              // the default style instead
  EXPECT_EQ(DrawList().Style(), 0);
}


QAction* Item(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions())
    if (action->text() == caption) return action;
  // The failure names the missing caption and the test continues; the caller receives null.
  ADD_FAILURE() << "no item " << caption.toStdString();
  return nullptr;
}

TEST_F(WindowStylesTest, TheOptionsMenusStyleItemsWriteTheUsersChoices) {
  Start("", false);
  TfrmDigCtrl_xl& w = Window();

  driver_.Next("ColorDialog1").Do([](QWidget& dialog) {
    static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 0, 255));
    static_cast<QDialog&>(dialog).accept();
  });
  w.mnuOptColor->trigger();
  // The colour is stored with blue in the high byte, so the dialog's (0, 0, 255) is read back as
  // 0xFF0000.
  EXPECT_EQ(DrawList().LineColor(), 0xFF0000);
  EXPECT_EQ(w.ColorBox1->Selected(), 0xFF0000);
  EXPECT_EQ(w.FillStyleDisplay1->LineColor(), 0xFF0000);

  // Emitting aboutToShow lets the menu refresh its checks as it would on opening; Solid is checked
  // by default.
  emit w.mnuOptLineStyle->aboutToShow();
  EXPECT_TRUE(Item(*w.mnuOptLineStyle, "Solid")->isChecked());
  Item(*w.mnuOptLineStyle, "Dot")->trigger();
  // The menu is in alphabetical order, so Dot is the fourth item but code 2, and the combo index
  // follows the code.
  EXPECT_EQ(DrawList().LineStyle(), 2);
  EXPECT_EQ(w.cmbLineStyle->currentIndex(), 2);
  Item(*w.mnuOptPointStyle, "Diamond")->trigger();
  EXPECT_EQ(DrawList().PointStyle(), orskpsDiamond);
  // Diamond is the menu's third item but index 5 in the point combo, which has twelve items.
  EXPECT_EQ(w.cmbPointStyle->currentIndex(), 5);

  // The fill display's lookup and the menu's Fill Style both ask the fill
  // pattern dialog.
  driver_.Next("dlgFillStyle").Do([](QWidget& dialog) {
    static_cast<TdlgFillStyle&>(dialog).SetFillPattern(9);
  }).Click("btnOK");
  // The lookup button of the fill display opens the same fill dialog as the menu item, with the
  // handler queued before the click.
  static_cast<TFillStyleDisplay*>(w.FillStyleDisplay1)->LookupButton()->click();
  EXPECT_EQ(DrawList().FillStyle(), 9);
  EXPECT_EQ(dialogs_.Pending(), 0);
  driver_.Next("dlgFillStyle").Do([](QWidget& dialog) {
    // The second dialog opens with the pattern and line colour chosen earlier.
    EXPECT_EQ(static_cast<TdlgFillStyle&>(dialog).FillPattern(), 9);
    EXPECT_EQ(static_cast<TdlgFillStyle&>(dialog).LineColor(), 0xFF0000);
    static_cast<TdlgFillStyle&>(dialog).SetFillPattern(12);
  }).Click("btnOK");
  w.mnuOptFillStyle->trigger();
  EXPECT_EQ(DrawList().FillStyle(), 12);
  EXPECT_EQ(w.FillStyleDisplay1->FillPattern(), 12);

  Item(*w.mnuOptLineWidth, "&3")->trigger();
  EXPECT_EQ(w.seWidth->value(), 3);
  EXPECT_EQ(DrawList().LineWidth(), 3);
  Item(*w.mnuOptLineWidth, "&Increase")->trigger();
  // Increase adds one to the current width of 3.
  EXPECT_EQ(DrawList().LineWidth(), 4);
  // Changing the spin box writes the width too, which the check of 8 below confirms.
  w.seWidth->setValue(8);
  emit w.mnuOptLineWidth->aboutToShow();
  // At the spin maximum of 8 Increase is disabled. No numbered width is checked, since 8 is not
  // among items 1 to 4.
  EXPECT_FALSE(Item(*w.mnuOptLineWidth, "&Increase")->isEnabled());
  EXPECT_TRUE(Item(*w.mnuOptLineWidth, "&Decrease")->isEnabled());
  EXPECT_FALSE(Item(*w.mnuOptLineWidth, "&4")->isChecked());
  EXPECT_EQ(DrawList().LineWidth(), 8);

  emit w.mnuOptions->aboutToShow();
  // Without a running takeoff, the menu's refresh disables the fill and line style items, while
  // Color stays enabled.
  EXPECT_FALSE(w.mnuOptFillStyle->isEnabled());  // no takeoff runs
  EXPECT_FALSE(w.mnuOptLineStyle->menuAction()->isEnabled());
  EXPECT_TRUE(w.mnuOptColor->isEnabled());
}

TEST_F(WindowStylesTest, TheStyleSetKeepsItsSettingsWhereTheWindowDoes) {
  Start("", true);
  const TJebStyleSet& set = Window().JebStyleSet1();
  // The style set uses the window's own settings file under a "Styles" section.
  EXPECT_EQ(set.INIFile, replay_.FilePath("settings.ini"));
  EXPECT_EQ(set.INISection, "Styles");
  EXPECT_TRUE(set.UseINI);
  digitizer_->SetUseRegistry(true);
  digitizer_->SetRegKey("Software\\Quenbridge\\Main");
  EXPECT_FALSE(set.UseINI);
  // Switching to the registry turns off the INI file and places the styles under the window's key
  // plus "\styles".
  EXPECT_EQ(set.RegistryKey, "Software\\Quenbridge\\Main\\styles");
}

TEST_F(WindowStylesTest, AStyleFileWithoutAGroupAndAStyleGivesTheDefaultSet) {
  Start("", true);
  TfrmDigCtrl_xl& w = Window();
  const auto load = [&](const char* text) {
    QFile styles(StyleFile());
    EXPECT_TRUE(styles.open(QIODevice::WriteOnly | QIODevice::Truncate));
    styles.write(text);
    styles.close();
    digitizer_->SetStyleFile(StyleFile());
  };
  // A file with a group but no style is replaced by the built-in default set, while the set still
  // points at the given file.
  load("[Only]=0\r\n");
  EXPECT_EQ(w.JebStyleSet1().SetList()->Text(), "[Default]=0\r\n  Default=0,0,0,1,2,1\r\n");
  EXPECT_EQ(w.JebStyleSet1().StyleFile(), StyleFile());
  load("[Walls]=0\r\n  Brick=255,2,1,3,5,4,3,\r\n");
  EXPECT_EQ(w.JebStyleSet1().SetList()->Count(), 2);  // a group and a style are kept
  ASSERT_EQ(w.cmbStyle->count(), 2);
  EXPECT_EQ(w.cmbStyle->itemText(1), "Brick");
}

TEST_F(WindowStylesTest, TheStyleLegendItemOpensAndClosesTheLegend) {
  Start("", true);
  TfrmDigCtrl_xl& w = Window();
  IStyleLegend& legend = *w.StyleLegendDlg();
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    EXPECT_FALSE(legend.LegendVisible());
    w.mnuStyleLegend->trigger();
    EXPECT_TRUE(legend.LegendVisible());
    EXPECT_TRUE(w.ShowStyleLegend());
    // aboutToShow makes the Styles menu refresh the legend item's check from the legend's state.
    emit w.mnuStyles->aboutToShow();
    EXPECT_TRUE(w.mnuStyleLegend->isChecked());
    w.mnuStyleLegend->trigger();
    EXPECT_FALSE(legend.LegendVisible());
    EXPECT_FALSE(w.ShowStyleLegend());
  }).Click("btnCancel");
  double count = -1;
  digitizer_->Digitize_Count(count);
}

TEST_F(WindowStylesTest, SharedStylesWithoutWritingCannotBeEditedOnceTheOptionsAreRead) {
  QFile settings(replay_.FilePath("settings.ini"));
  ASSERT_TRUE(settings.open(QIODevice::Append));
  // The [Main] options are appended to the settings written by SetUp, so Start reads the shared,
  // read-only state.
  settings.write("[Main]\nShare Styles=1\nAllow Writing=0\n");
  settings.close();
  Start("", true);
  EXPECT_FALSE(Window().actChangeStyles->isEnabled());
  // Setting AllowWriting directly does not last, because the options are read again when the
  // window shows.
  Window().JebStyleSet1().AllowWriting = true;
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    EXPECT_FALSE(Window().actChangeStyles->isEnabled());  // read again at the show
  }).Click("btnCancel");
  double count = -1;
  digitizer_->Digitize_Count(count);
}

}  // namespace
}  // namespace tallyfox
