/*
 * Drives the comment dialog through scripted modal runs. A ModalDriver queues text entries and
 * clicks for the next modal window before Execute shows it. ScriptedMessageDialogs checks the
 * message boxes a run must raise, and ChosenFont swaps the font chooser so that pressing btnFont
 * yields a fixed font. TestAnnotateDlg keeps the dialog's placement in a temporary settings file,
 * so runs touch no registry or shared settings. The cases cover what Execute returns, how font
 * info and colour follow a chosen font, refusal of an unusable font, line splitting and indexing,
 * and the setters' fallbacks.
 */
#include "takeoff/dialogs/dlg_annotate.h"
#include "takeoff/dialogs/font_choice.h"
#include "takeoff/dialogs/jeb_annotate_dlg.h"

#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <ostream>

// Lets gtest print QString values quoted in failure messages instead of as raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// Answers the font dialog with one font for the test's duration.
class ChosenFont {
 public:
  explicit ChosenFont(const TFontSpec& font)
      : previous_(SetFontChooser([font](const TFontSpec&, QWidget*) { return std::optional<TFontSpec>(font); })) {}
  // Putting the previous chooser back on destruction limits the swap to this scope, so later tests
  // see the chooser that was there before.
  ~ChosenFont() { SetFontChooser(previous_); }

 private:
  FontChooser previous_;
};

// A comment dialog that keeps its placement in a settings file of its own.
class TestAnnotateDlg : public TJebAnnotateDlg {
 public:
  TestAnnotateDlg() {
    // Turning the registry off sends placement to the INI file set next.
    SetUseRegistry(false);
    // dir_ is constructed before this body runs, so its path is valid here; the directory and the
    // settings file go away with the dialog.
    SetINIFile(dir_.filePath("settings.ini"));
    SetINISection("Annotate Dialog");
  }

 private:
  QTemporaryDir dir_;
};

TFontSpec TahomaAt(int points) {
  TFontSpec font;  // Tahoma in the window text colour, default character set
  font.SetSize(points);
  return font;
}

TEST(AnnotateDlg, AChosenTenPointTahomaReadsAsTheFontInfoExample) {
  ScriptedMessageDialogs dialogs;
  ModalDriver driver;
  const ChosenFont chosen(TahomaAt(10));
  TestAnnotateDlg dlg;
  // Starts from a font string unlike the expected one, so the result at the end can only come from
  // the chosen font.
  dlg.SetFontInfo(QStringLiteral("0,255,-16,Arial,0,0,12,1,0,0,0"));
  // Pressing btnFont calls the chooser installed by ChosenFont before OK closes the dialog.
  driver.Next("dlgAnnotate").SetText("memAnnotate", "Door D1").Click("btnFont").Click("btnOK");
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FontInfo(), "1,-16777208,-13,Tahoma,0,0,10,0,0,0,0");
  EXPECT_EQ(dlg.LineColor(), TFontSpec::clWindowText);  // a free comment takes the font's colour
  EXPECT_EQ(dlg.Text(), "Door D1");
}

TEST(AnnotateDlg, OkWithAnEmptyMemoReturnsFalseAndKeepsTheLines) {
  ModalDriver driver;
  TestAnnotateDlg dlg;
  dlg.Append("Old line");
  driver.Next("dlgAnnotate").SetText("memAnnotate", "").Click("btnOK");
  // OK on an empty memo makes Execute return false and leaves the earlier line list untouched: one
  // line, unchanged.
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.Count(), 1);
  EXPECT_EQ(dlg.getLine(0), "Old line");
}

TEST(AnnotateDlg, AFontTheDrawingCannotUseIsRefused) {
  // Checks the premise: if this family existed, the dialog could accept it and the test would
  // prove nothing.
  ASSERT_FALSE(QFontDatabase::hasFamily("No Such Face Tallyfox"));
  ScriptedMessageDialogs dialogs;
  // Exactly one warning with an OK button must appear; Pending() at the end confirms it was shown.
  dialogs.Expect("The selected font is not supported. Select another font.")
      .Type(ui::MsgDlgType::Warning)
      .Buttons(ui::mbOK);
  ModalDriver driver;
  TFontSpec unusable = TahomaAt(20);
  unusable.Name = QStringLiteral("No Such Face Tallyfox");
  const ChosenFont chosen(unusable);
  TestAnnotateDlg dlg;
  dlg.SetFontInfo(QStringLiteral("0,255,-16,Arial,0,0,12,1,0,0,0"));
  const QString before = dlg.FontInfo();
  // Next() without a name scripts whichever modal window opens next.
  driver.Next().SetText("memAnnotate", "Note").Click("btnFont").Click("btnOK");
  ASSERT_TRUE(dlg.Execute());
  // The refused font leaves the font info exactly as it was before the run.
  EXPECT_EQ(dlg.FontInfo(), before);
  EXPECT_EQ(dialogs.Pending(), 0);
}

TEST(AnnotateDlg, TheFormsValuesComeBackOnOk) {
  ModalDriver driver;
  TestAnnotateDlg dlg;
  // A takeoff-cell comment hides the colour combo and hands back the line colour it was given,
  // 0xFF0000, unchanged.
  dlg.SetTakeoffCell(true);
  dlg.SetLineColor(0xFF0000);
  dlg.SetText("Old");
  driver.Next()
      .Do([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Comment Properties");
        EXPECT_FALSE(window.findChild<QComboBox*>("cmbColor")->isVisibleTo(&window));
        // The modal window is the form itself, so its Text() shows what the dialog passed in
        // before the script edits it.
        EXPECT_EQ(static_cast<TdlgAnnotate&>(window).Text(), "Old");
      })
      .SetText("memAnnotate", "First\nSecond")
      .Select("cmbLineStyle", 3)
      .SetText("seLineWidth", "5")
      .Click("btnOK");
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Count(), 2);
  EXPECT_EQ(dlg.getLine(1), "Second");
  // Indexes outside 0..Count()-1, on either side, give an empty string rather than failing.
  EXPECT_EQ(dlg.getLine(-1), "");
  EXPECT_EQ(dlg.getLine(2), "");
  EXPECT_EQ(dlg.LineStyle(), 3);
  EXPECT_EQ(dlg.LineWidth(), 5);
  EXPECT_EQ(dlg.LineColor(), 0xFF0000);
  EXPECT_FALSE(dlg.AnnotateRect().isEmpty());
}

TEST(AnnotateDlg, FormSettersFallBackOutsideTheirRanges) {
  TdlgAnnotate form;
  // Style 7 falls back to 0 while 4 is kept; width 9 and width 0 both fall back to 2.
  form.SetLineStyle(7);
  EXPECT_EQ(form.LineStyle(), 0);
  form.SetLineStyle(4);
  EXPECT_EQ(form.LineStyle(), 4);
  form.SetLineWidth(9);
  EXPECT_EQ(form.LineWidth(), 2);
  form.SetLineWidth(0);
  EXPECT_EQ(form.LineWidth(), 2);
  EXPECT_EQ(form.getLine(0), "");  // an empty memo has no lines
  TJebAnnotateDlg dlg;
  const QString before = dlg.FontInfo();
  // An empty font string is ignored and leaves the current font info in place.
  dlg.SetFontInfo(QString());
  EXPECT_EQ(dlg.FontInfo(), before);
}

}  // namespace
}  // namespace tallyfox
