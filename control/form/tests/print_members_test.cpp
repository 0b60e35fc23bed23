/*
 * Drives the control form's print path as the spreadsheet add-in does: Print_Initiate, then SetSRC
 * and Print_Append for each cell, then Print_Setup and digitize_Print, whose result the tests
 * check: 1 when output was produced, 2 when printing is refused or cancelled, 3 on a failure. The
 * fixture points HOME and the public documents folder into a temporary directory, replays a tablet
 * and loads three drawing records. A fake printer, scripted message dialogs and a modal driver
 * answer every window the form opens. Each test also checks that the preview is freed and the
 * report title is restored.
 */
#include "control/form/tallyfox_if.h"

#include "platform/print/testing/fake_printer.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tallyfox {
namespace {

using print::testing::FakePrinters;
using tablet::testing::ReplayTablet;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// A count cell's drawing data as the add-in keeps it, on the drawing with
// the identifier `drawing`.
QString CountData(const QString& cell, int drawing) {
  // Only the cell name and the drawing identifier vary, both filled in by arg; the rest of the
  // drawing data is fixed, so two calls differ only in where the takeoff sits.
  return QStringLiteral(
             "//Drawing Data//\r\n1,Sheet1=1,1/4\",48,,XL\r\n"
             "2,%1=1000,5000,1000,4000,255,2,3,0,1,0,1/4\",48,1,%2,1,0,2,0,0,,0\r\n"
             "3,2,1000,1000\r\n3,2,5000,4000\r\n")
      .arg(cell)
      .arg(drawing);
}

// The control form on a tablet of 1,000 counts per inch with two drawings,
// printing on a fake printer.
class PrintMembersTest : public ::testing::Test {
 protected:
  PrintMembersTest() {
    // Both variables point into the temporary root, so the form's settings and files land there;
    // the user's documents folder is made before the form exists.
    qputenv("HOME", root_.filePath("home").toLocal8Bit());
    qputenv("TALLYFOX_PUBLIC_DOCUMENTS", root_.filePath("public").toLocal8Bit());
    QDir().mkpath(root_.filePath("home/Documents/Quenbridge/Tallyfox XL"));
    // The script is played before the form is constructed, so the form starts with this tablet.
    replay_.Play("axes 0 24000 0 18000 1\nwait 10\n");
    form_ = std::make_unique<TTallyfox_IF>();
    // Three drawing records, "(none)", "First" and "Second", so that cells can name drawings 1 and
    // 2.
    for (const char* record : {"(none)=0,0,0,0.0,1,1,,0.0,0,0,0,0,1,4,0,-1,0,0",
                               "First=1,0,0,0,0,1,1/4\",48,0,0,0,255,1,4,0,0,0,-1,0,3,**,0,0,1/4\",48",
                               "Second=2,0,0,0,0,1,1/4\",48,0,0,0,255,1,4,0,0,0,-1,0,3,**,0,0,1/4\",48"}) {
      Takeoff().LoadDrawingInfo(record, 3);
    }
    // The title dialog is off unless a test turns it on; caption 1 "Project:" and the own report
    // title let a test tell the preview's title from the one put back afterwards.
    form_->Project().fShowPrintTitleDialog = false;
    form_->Project().SetPrintCaption(1, "Project:");
    Takeoff().ReportTitle1 = "Own title";
  }
  // The form is destroyed while HOME still points into the temporary root, and only then is the
  // environment reset.
  ~PrintMembersTest() override {
    form_.reset();
    qunsetenv("HOME");
    qunsetenv("TALLYFOX_PUBLIC_DOCUMENTS");
  }

  TJebCustomDigitizer_InterfaceXL& Takeoff() { return *form_->IF_Takeoff; }
  // The add-in's order of calls for the cells.
  int Print(const std::vector<QString>& data) {
    form_->Print_Initiate();
    for (std::size_t i = 0; i < data.size(); ++i) {
      // Rows start at 2, so data[0] is Sheet1!$B$2 and data[1] is $B$3; each cell's SRC is set
      // just before its text is appended.
      form_->SetSRC(QStringLiteral("Sheet1!$B$%1").arg(i + 2));
      form_->Print_Append(data[i]);
    }
    form_->Print_Setup();
    return form_->digitize_Print();
  }
  // Every print path frees the preview and puts the titles back.
  void ExpectCleanedUp() {
    EXPECT_EQ(Takeoff().frmPreview(), nullptr);
    EXPECT_EQ(Takeoff().ReportTitle1, "Own title");
  }

  QTemporaryDir root_;
  ReplayTablet replay_;
  FakePrinters printers_{1, 96};
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TTallyfox_IF> form_;
};

TEST_F(PrintMembersTest, ThePreviewPrintsTheCellsAndTheResultIs1) {
  // The driver's steps run on the next modal window of this name, when digitize_Print opens it.
  driver_.Next("frmPrintPrvwXL")
      .Do([](QWidget& window) {
        auto& preview = static_cast<TfrmPrintPrvwXL&>(window);
        EXPECT_EQ(preview.DrawList().ReportTitle1, "Project:");
        // The two takeoffs on their drawing, and the active cell, which
        // has none; the text that is no takeoff's is left out.
        EXPECT_EQ(preview.DrawList().Drawings().getCellCount(1), 3);
      })
      .Click("btnPrint")
      .Click("btnClose");
  EXPECT_EQ(Print({CountData("B2", 1), CountData("B3", 1), "not a takeoff"}), 1);
  // btnPrint produced exactly one page on the first fake printer before the preview was closed.
  EXPECT_EQ(printers_[0].Pages().size(), 1u);
  ExpectCleanedUp();
}

TEST_F(PrintMembersTest, CellsOnSeveralDrawingsAreNotPrinted) {
  // The error box is queued before printing; cells on drawings 1 and 2 give result 2 and no page.
  dialogs_.Expect("Tallyfox XL is unable to print takeoffs from multiple drawings.").Type(ui::MsgDlgType::Error);
  EXPECT_EQ(Print({CountData("B2", 1), CountData("B3", 2)}), 2);
  EXPECT_TRUE(printers_[0].Pages().empty());
  ExpectCleanedUp();
}

TEST_F(PrintMembersTest, ACancelledTitleDialogPrintsNothing) {
  form_->Project().fShowPrintTitleDialog = true;
  // Cancelling the title dialog gives 2 before any preview opens, so no frmPrintPrvwXL step is
  // queued.
  driver_.Next("frmTitle").Click("btnCancel");
  EXPECT_EQ(Print({CountData("B2", 1)}), 2);
  ExpectCleanedUp();
}

TEST_F(PrintMembersTest, AnAcceptedTitleDialogGivesTheTitleBlockItsEntries) {
  form_->Project().fShowPrintTitleDialog = true;
  // The text typed in Edit1 reaches both the preview's drawing list as its Job and the takeoff
  // component's Job.
  driver_.Next("frmTitle").SetText("Edit1", "Harbour Offices").Click("btnOK");
  driver_.Next("frmPrintPrvwXL")
      .Do([](QWidget& window) { EXPECT_EQ(static_cast<TfrmPrintPrvwXL&>(window).DrawList().Job(), "Harbour Offices"); })
      .Click("btnClose");
  EXPECT_EQ(Print({CountData("B2", 1)}), 1);
  EXPECT_EQ(Takeoff().Job(), "Harbour Offices");
  ExpectCleanedUp();
}

TEST_F(PrintMembersTest, SetupBeforeThePreviewExistsRaises) {
  // Print_Setup without Print_Initiate throws Exception with this message; Digitize_Print
  // afterwards shows the internal error box and returns 3.
  try {
    form_->Print_Setup();
    ADD_FAILURE() << "no failure";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Preview form not created");
  }
  dialogs_.Expect("Internal error - preview form not created.").Type(ui::MsgDlgType::Error);
  EXPECT_EQ(Takeoff().Digitize_Print(), 3);
}

// A PDF that cannot be written is no print: 3, unless a later try in the
// same preview succeeded.
TEST_F(PrintMembersTest, APdfThatCannotBeWrittenIsTold3AndALaterGoodOneGives1) {
  const QString missing = root_.filePath("nowhere/plan.pdf"), good = root_.filePath("plan.pdf");
  const QString told =
      QStringLiteral("The PDF file \"%1\" cannot be written: No such file or directory.").arg(missing);
  const struct {
    QStringList files;
    int result;
  } cases[] = {{{missing}, 3}, {{missing, good}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.join(' ').toStdString());
    // The chooser hands out the case's paths in order, one per btnPDF click, from a list shared
    // with the lambda; the previous chooser is put back after each case.
    auto chosen = std::make_shared<QStringList>(c.files);
    const ui::FileChooser old = ui::SetFileChooser([chosen](const ui::FileRequest&, QWidget*) {
      return std::optional<QString>(chosen->takeFirst());
    });
    // One error box is expected per case, for the missing path only.
    dialogs_.Expect(told).Type(ui::MsgDlgType::Error);
    auto& steps = driver_.Next("frmPrintPrvwXL");
    for (int i = 0; i < c.files.size(); ++i) steps.Click("btnPDF");
    steps.Click("btnClose");
    EXPECT_EQ(Print({CountData("B2", 1)}), c.result);
    ui::SetFileChooser(old);
    ExpectCleanedUp();
  }
  // After both cases the missing path was never created and the good file exists.
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_TRUE(QFileInfo::exists(good));
}

TEST_F(PrintMembersTest, ThePrintOptionsGoBackToTheWindowAndItsSettings) {
  // Options set on the preview are carried back on close: the window's PrintStyle_2nd and the INI
  // keys, while Print Meta Files, left alone, is written as 0.
  driver_.Next("frmPrintPrvwXL")
      .Do([](QWidget& window) {
        auto& preview = static_cast<TfrmPrintPrvwXL&>(window);
        preview.fPrintStyle_2nd = true;
        preview.fCompressPDF = true;
      })
      .Click("btnClose");
  EXPECT_EQ(Print({CountData("B2", 1)}), 1);
  EXPECT_TRUE(Takeoff().Window()->PrintStyle_2nd);
  QFile ini(Takeoff().INIFile());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(text.contains("Print Styles 2nd Page=1"));
  EXPECT_TRUE(text.contains("Compress PDF Files=1"));
  EXPECT_TRUE(text.contains("Print Meta Files=0"));
}

}  // namespace
}  // namespace tallyfox
