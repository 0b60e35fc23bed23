#include "control/form/tallyfox_if.h"
#include "control/form/tests/control_home.h"

#include "model/records/drawing_list.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/scale/dlg_scale_base.h"
#include "takeoff/tablet/testing/replay_tablet.h"
#include "tabletserver/backend_failed.h"
#include "tabletserver/backend_none.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace tallyfox {
namespace {

using tablet::testing::ReplayTablet;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The tablet: 24 by 18 inches at 1,000 counts per inch.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";
// A line of two inches, ended with Stop Digitizing.
constexpr const char* kTwoInchLine = "press 1000 1000 0\npress 3000 1000 0\npress 3000 1000 1\n";
// A line from X 1000 to 12000: a first point at X 10000 is one digit longer
// and leaves the cell's extents as they are.
constexpr const char* kLineForLongTexts = "press 1000 1000 0\npress 12000 1000 0\npress 12000 1000 1\n";
const QString kNoScale = QStringLiteral("Please set scale before digitizing.");
const QString kDualQuestion = QStringLiteral(
    "This drawing is specified as using separate horizontal and vertical scales. Do you want to set both scales?\n"
    "If you only set one, it will be used for both the horizontal and the vertical scales.\n\n"
    "Press Yes to set both scales, Press No to set a single scale.");
// "1/4\"" (factor 48) in the architectural list, largest factor first.
constexpr int kQuarterInchEntry = 12;

// The control form over a replayed tablet, with cursor buttons 0 Point and
// 1 Stop Digitizing; the current cell is A1 of a project in English
// architectural units without a scale.
class TakeoffMembersTest : public ::testing::Test {
 protected:
  void Create(const QString& script) {
    home_.WriteSettings("[Buttons]\nButton0_Action=1\nButton1_Action=2\n");
    replay_.Play(script);
    form_ = std::make_unique<TTallyfox_IF>();
    form_->SetSRC("Sheet1!$A$1");
  }
  void TearDown() override { form_.reset(); }

  TJebCustomDigitizer_InterfaceXL& Takeoff() { return *form_->IF_Takeoff; }
  TJebDrawingList& Drawings() { return *Takeoff().DrawingList(); }

  // The scale dialog, once open, picks an entry of its list and closes with OK.
  void AcceptScale(int entry = kQuarterInchEntry) {
    driver_.Next("dlgScale_v2")
        .Do([](QWidget&) { ui::ProcessMessages(); })
        .Select("cmbScale", entry)
        .Click("btnOK");
  }
  // The scale dialog opens showing `factor` and is cancelled.
  void CancelScaleShowing(const QString& factor) {
    driver_.Next("dlgScale_v2")
        .Do([factor](QWidget& window) {
          ui::ProcessMessages();
          EXPECT_EQ(window.findChild<QLabel*>("lblFactor")->text(), factor);
        })
        .Click("btnCancel");
  }
  // The scale question answered OK and a scale accepted.
  void SetScaleThroughTheGuard() {
    dialogs_.Expect(kNoScale, ui::mrOk).Type(ui::MsgDlgType::Confirmation).Buttons(ui::mbOK | ui::mbCancel);
    AcceptScale();
  }
  // A continuous length at the scale set in the guard, with result 1; its
  // length.
  double MeasureLine(const QString& line) {
    Create(QString(kAxes) + line);
    SetScaleThroughTheGuard();
    PlayInWindow();
    double length = -1;
    EXPECT_EQ(form_->digitize_ContLen(length), ui::mrOk);
    return length;
  }
  void PlayInWindow() {
    driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { replay_.Clock().Advance(100000); });
  }
  // A measured cell's text with its first point repeated to a text of
  // `size` UTF-16 code units: copies of the point line, some of them one
  // digit longer.
  static QString MeasuredTextOfSize(const QString& measured, qsizetype size) {
    const qsizetype at = measured.indexOf("\r\n3,1,");
    EXPECT_GT(at, 0) << measured.toStdString();
    const QString point = measured.mid(at, measured.indexOf("\r\n", at + 2) - at);
    QStringList fields = point.mid(2).split(u',');
    fields[2] += u'0';
    const QString longerPoint = "\r\n" + fields.join(u',');
    const qsizetype copies = (size - measured.size()) / point.size();
    const qsizetype longer = (size - measured.size()) % point.size();
    return QString(measured).insert(at, longerPoint.repeated(longer) + point.repeated(copies - longer));
  }

  ControlHome home_;
  ReplayTablet replay_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TTallyfox_IF> form_;
};

TEST_F(TakeoffMembersTest, TheDigitizerTestFailsWithoutAUsableTablet) {
  Create(kAxes);
  EXPECT_TRUE(form_->digitize_Test());
  form_.reset();
  replay_.Activate(std::make_unique<tablet::FailedBackend>("Replay script line 2: expected \"packet <x> <y> <buttons>\""));
  form_ = std::make_unique<TTallyfox_IF>();
  EXPECT_FALSE(form_->digitize_Test());
  form_.reset();
  replay_.Activate(std::make_unique<tablet::NoneBackend>());
  dialogs_.ExpectAny(ui::mrOk);  // no tablet driver: told at creation
  form_ = std::make_unique<TTallyfox_IF>();
  EXPECT_FALSE(form_->digitize_Test());
}

TEST_F(TakeoffMembersTest, WithoutAChosenDrawingNothingRunsAndNothingIsAsked) {
  Create(kAxes);
  form_->Project().fProjectUseDrawingNames = true;
  Takeoff().SetDrawingIndex(-1);
  form_->SetSRC("Sheet1!$B$2");
  ASSERT_LT(form_->CurrentCell().DrawingIndex, 0);
  double quantity = -1;
  EXPECT_EQ(form_->digitize_Count(quantity), ui::mrCancel);
  EXPECT_EQ(form_->digitize_Area(quantity), ui::mrCancel);
  EXPECT_EQ(quantity, -1);
  EXPECT_EQ(form_->digitize_Scale(), 3);
  EXPECT_EQ(form_->digitize_ChangeScale(1, "1/8\"", "", 96, 0), 2.0);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(TakeoffMembersTest, WithoutAScaleTheQuestionComesFirstAndCancelStops) {
  Create(kAxes);
  dialogs_.Expect(kNoScale, ui::mrCancel);
  double length = -1;
  EXPECT_EQ(form_->digitize_ContLen(length), ui::mrCancel);
  dialogs_.Expect(kNoScale, ui::mrCancel);
  EXPECT_EQ(form_->digitize_ChangeScale(1, "1/8\"", "", 96, 0), 2.0);
  // A cancelled scale dialog stops the takeoff too.
  dialogs_.Expect(kNoScale, ui::mrOk);
  driver_.Next("dlgScale_v2").Click("btnCancel");
  EXPECT_EQ(form_->digitize_SecLen(length), ui::mrCancel);
  EXPECT_EQ(length, -1);
  // The style cannot change, but the cell is selected with its own style.
  dialogs_.Expect(kNoScale, ui::mrCancel);
  int style = 4;
  form_->digitize_ChangeStyle(style);
  EXPECT_EQ(form_->CurrentCell().Style, 1);
  EXPECT_EQ(Drawings().Style(), 1);
  EXPECT_EQ(Takeoff().SRC(), "Sheet1!A1");
}

TEST_F(TakeoffMembersTest, TheScaleSetInTheGuardMeasuresAndTheCellIsReadBack) {
  EXPECT_NEAR(MeasureLine(kTwoInchLine), 8, 1e-9);  // at 1/4" = 1'
  const TJebCellInfo& cell = form_->CurrentCell();
  EXPECT_EQ(cell.Scale, "1/4\"");
  EXPECT_EQ(cell.Factor, 48);
  EXPECT_EQ(cell.TabletAction, taContLine);
  EXPECT_EQ(Drawings().LastTakeoffCell(), "A1");
  EXPECT_TRUE(form_->GetDrawingData().contains("1/4\""));

  // The takeoff rescaled at 1/8" = 1'.
  EXPECT_NEAR(form_->digitize_ChangeScale(1, "1/8\"", "", 96, 0), 16, 1e-9);
}

// A drawing with a measured cell keeps its scale: a scale set for another
// of its cells is that cell's alone, once the user agreed; Cancel leaves
// everything as it was.
TEST_F(TakeoffMembersTest, ADrawingWithMeasuredCellsKeepsItsScaleWhenACellIsScaled) {
  EXPECT_NEAR(MeasureLine(kTwoInchLine), 8, 1e-9);  // A1 at 1/4" = 1'
  const QString record = Drawings().getDrawingInfo(0);
  ASSERT_EQ(Drawings().getDrawingScale(0), "1/4\"");
  form_->SetSRC("Sheet1!$B$1");
  const QString question =
      "The drawing \"(none)\" holds measured cells at 1/4\". Its scale does not change: the scale you set now is for "
      "cell B1 alone, and the cells measured on the drawing and its new cells keep 1/4\".\n"
      "Press OK to continue, Cancel to abort.";
  dialogs_.Expect(question, ui::mrCancel).Type(ui::MsgDlgType::Warning).Buttons(ui::mbOK | ui::mbCancel);
  EXPECT_EQ(form_->digitize_Scale(), ui::mrCancel);
  EXPECT_EQ(form_->CurrentCell().Scale, "1/4\"");

  dialogs_.Expect(question, ui::mrOk);
  AcceptScale(kQuarterInchEntry - 2);  // 1/8"
  EXPECT_EQ(form_->digitize_Scale(), ui::mrOk);
  EXPECT_EQ(form_->CurrentCell().Scale, "1/8\"");
  EXPECT_EQ(form_->CurrentCell().Factor, 96);
  EXPECT_EQ(Drawings().getDrawingInfo(0), record);
  // The measured cell keeps its scale, and a new cell takes the drawing's.
  form_->SetSRC("Sheet1!$A$1");
  EXPECT_EQ(form_->CurrentCell().Scale, "1/4\"");
  form_->SetSRC("Sheet1!$C$1");
  EXPECT_EQ(form_->CurrentCell().Scale, "1/4\"");
  // The measured cell itself rescales the drawing it alone is measured on.
  form_->SetSRC("Sheet1!$A$1");
  AcceptScale(kQuarterInchEntry - 2);
  EXPECT_EQ(form_->digitize_Scale(), ui::mrOk);
  EXPECT_EQ(Drawings().getDrawingScale(0), "1/8\"");
}

TEST_F(TakeoffMembersTest, AWindowResultOtherThanOneLeavesTheArgumentAndTheCell) {
  Create(QString(kAxes) + "press 1000 1000 0\n");
  SetScaleThroughTheGuard();
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { replay_.Clock().Advance(100000); }).Click("btnCancel");
  double count = -1;
  EXPECT_EQ(form_->digitize_Count(count), ui::mrCancel);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(form_->CurrentCell().TabletAction, taNone);
  EXPECT_EQ(Drawings().LastTakeoffCell(), "**");  // the scale flow's mark stays
}

// A measure that overflows is no quantity: refused with the cause, and the
// argument keeps the cell's value.
TEST_F(TakeoffMembersTest, AQuantityThatIsNotFiniteIsRefusedAndTheArgumentKeepsItsValue) {
  // A loaded continuous length at 1/4" = 1' that ends at (1E300, 1E300),
  // stopped at once.
  Create(QString(kAxes) + "press 5000 1000 1\n");
  form_->Load(QStringLiteral("//Drawing Data//\r\n1,Sheet1=1,1/4\",48,,XL\r\n"
                             "2,A1=1000,1E300,1000,1E300,255,3,3,0,1,0,1/4\",48,1,0,1,0,1,0,0,,0\r\n"
                             "3,1,1000,1000\r\n3,3,1E300,1E300\r\n"));
  PlayInWindow();
  dialogs_.Expect("The takeoff's quantity is not a finite number: its points lie too far apart, or its scale factor "
                  "is too large, for a result to be computed. The takeoff was not kept.")
      .Type(ui::MsgDlgType::Error)
      .HelpContext(376);
  double length = 7;
  EXPECT_EQ(form_->digitize_ContLen(length), 3);
  EXPECT_EQ(length, 7);
}

// A scale text no cell could hold is refused by its length, before it is used.
TEST_F(TakeoffMembersTest, ChangeScaleRefusesAScaleTextLongerThanACellsData) {
  Create(kAxes);
  AcceptScale();
  ASSERT_EQ(form_->digitize_Scale(), ui::mrOk);
  for (const auto& [scale, scaleY] : {std::pair{QString(100000, u'1'), QString()}, {"x", QString(32761, u'1')}}) {
    try {
      form_->digitize_ChangeScale(1, scale, scaleY, 48, 0);
      ADD_FAILURE() << "set";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), "The scale text is longer than a cell's drawing data may be (32760 characters).");
    }
    EXPECT_EQ(Takeoff().Scale(), "1/4\"");
  }
}

// A rescale whose quantity would overflow is refused; the scale stays.
TEST_F(TakeoffMembersTest, ARescaleThatOverflowsKeepsTheScale) {
  EXPECT_NEAR(MeasureLine(kTwoInchLine), 8, 1e-9);
  try {
    form_->digitize_ChangeScale(1, "x", "", 1.0e300, 0);
    ADD_FAILURE() << "rescaled";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "The takeoff's quantity at the scale factor 1E300 is not a finite number: the factor "
                               "is too large for its points. The scale was not changed.");
  }
  EXPECT_EQ(Takeoff().Factor(), 48);
  EXPECT_EQ(Takeoff().Scale(), "1/4\"");
  EXPECT_NEAR(form_->digitize_ChangeScale(1, "1/8\"", "", 96, 0), 16, 1e-9);
}

// A factor that is no finite positive number is refused before it is set.
TEST_F(TakeoffMembersTest, ChangeScaleRefusesAFactorThatIsNoFinitePositiveNumber) {
  Create(kAxes);
  AcceptScale();
  ASSERT_EQ(form_->digitize_Scale(), ui::mrOk);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double factor, factorY;
    const char* refused;
  } cases[] = {{nan, 0, "NAN"}, {inf, 0, "INF"}, {0, 0, "0"}, {-48, 0, "-48"}, {48, nan, "NAN"}, {48, -1, "-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    try {
      form_->digitize_ChangeScale(1, "x", "", c.factor, c.factorY);
      ADD_FAILURE() << "set";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message().toStdString(),
                QStringLiteral("The scale factor %1 is not a finite positive number.").arg(c.refused).toStdString());
    }
    EXPECT_EQ(Takeoff().Factor(), 48);
    EXPECT_EQ(Takeoff().Scale(), "1/4\"");
  }
}

TEST_F(TakeoffMembersTest, DigitizeScaleMarksTheDrawingAndReusesTheLastScaleWhileTheUnitsMatch) {
  Create(kAxes);
  AcceptScale();
  EXPECT_EQ(form_->digitize_Scale(), ui::mrOk);
  EXPECT_EQ(Drawings().LastTakeoffCell(), "**");
  EXPECT_EQ(Takeoff().Factor(), 48);
  EXPECT_EQ(form_->CurrentCell().Factor, 48);

  // The component changes; the next flow still starts at the accepted scale.
  Takeoff().SetFactor(200);
  CancelScaleShowing("48,00");
  EXPECT_EQ(form_->digitize_Scale(), ui::mrCancel);
  EXPECT_EQ(Takeoff().Factor(), 200);

  // Other project units start at the component's values.
  form_->Project().fProjectUnits = 2;
  CancelScaleShowing("200,00");
  EXPECT_EQ(form_->digitize_Scale(), ui::mrCancel);
}

TEST_F(TakeoffMembersTest, TheDualScaleQuestion) {
  // New cells of a dual-scale drawing are dual.
  Create(kAxes);
  Takeoff().SetDualScale(true);
  form_->SetSRC("Sheet1!$B$2");

  dialogs_.Expect(kDualQuestion, ui::mrCancel)
      .Type(ui::MsgDlgType::Confirmation)
      .Buttons(ui::mbYes | ui::mbNo | ui::mbCancel);
  EXPECT_EQ(form_->digitize_Scale(), ui::mrCancel);
  EXPECT_TRUE(Takeoff().DualScale());

  // No: one scale for both directions.
  dialogs_.Expect(kDualQuestion, ui::mrNo);
  AcceptScale();
  EXPECT_EQ(form_->digitize_Scale(), ui::mrOk);
  EXPECT_FALSE(Takeoff().DualScale());
  EXPECT_EQ(Takeoff().ScaleY(), "1/4\"");
  EXPECT_EQ(Takeoff().FactorY(), 48);
  EXPECT_FALSE(form_->CurrentCell().DualScale);

  // Yes: the horizontal scale, then the vertical one.
  Takeoff().SetDualScale(true);
  form_->SetSRC("Sheet1!$C$3");
  dialogs_.Expect(kDualQuestion, ui::mrYes);
  driver_.Next("dlgScale_v2")
      .Do([](QWidget& window) {
        ui::ProcessMessages();
        EXPECT_EQ(window.windowTitle(), "Horizontal Scale");
      })
      .Click("btnOK");
  driver_.Next("dlgScale_v2")
      .Do([](QWidget& window) {
        ui::ProcessMessages();
        EXPECT_EQ(window.windowTitle(), "Vertical Scale");
      })
      .Select("cmbScale", 10)  // "1/8\""
      .Click("btnOK");
  EXPECT_EQ(form_->digitize_Scale(), ui::mrOk);
  EXPECT_TRUE(Takeoff().DualScale());
  EXPECT_EQ(Takeoff().Scale(), "1/4\"");
  EXPECT_EQ(Takeoff().ScaleY(), "1/8\"");
  EXPECT_EQ(form_->CurrentCell().FactorY, 96);
  EXPECT_TRUE(form_->CurrentCell().DualScale);

  int oldType = -1;
  EXPECT_TRUE(form_->IsSameScaleType(oldType));
  EXPECT_EQ(oldType, 1);
  oldType = 5;
  EXPECT_FALSE(form_->IsSameScaleType(oldType));
  oldType = 1;
  EXPECT_TRUE(form_->IsSameScaleType(oldType));
}

TEST_F(TakeoffMembersTest, TheScaleMeasuredOnTheTablet) {
  // Two points 2 inches apart for 16 feet: 1/8" = 1'.
  Create(QString(kAxes) + "press 1000 1000 0\npress 3000 1000 0\n");
  driver_.Next("dlgScale_v2")
      .Do([](QWidget&) { ui::ProcessMessages(); })
      .Click("btnDigScale")
      .Do([](QWidget& window) {
        EXPECT_EQ(window.findChild<QLabel*>("lblFactor")->text(), "96,00");
        EXPECT_EQ(window.findChild<QComboBox*>("cmbScale")->currentText(), "1/8\"");
      })
      .Click("btnOK");
  driver_.Next("dlgScale_2")
      .Do([this](QWidget&) { replay_.Clock().Advance(100000); })
      .SetText("numDistance", "16")
      .Click("btnOK");
  EXPECT_EQ(form_->digitize_Scale(), ui::mrOk);
  EXPECT_EQ(Takeoff().Factor(), 96);
  EXPECT_FALSE(Takeoff().TabletInterface()->TabletOpen);
}

TEST_F(TakeoffMembersTest, DrawingDataOver32760CodeUnitsIsAFailureWhateverTheWindowGave) {
  MeasureLine(kLineForLongTexts);
  const QString measured = form_->GetDrawingData();

  struct Case {
    qsizetype size;
    int result;
  };
  for (const Case& c : {Case{32760, ui::mrCancel}, Case{32761, 3}}) {
    SCOPED_TRACE(c.size);
    const QString before = form_->GetDrawingData();
    if (c.result == 3) {
      // A text longer than a takeoff writes is refused on loading, and the
      // cell stays as it was.
      dialogs_
          .Expect("The drawing data of cell A1 holds 32761 characters, more than a cell may hold (32760). It was not "
                  "loaded.")
          .Type(ui::MsgDlgType::Error);
      form_->Load(MeasuredTextOfSize(measured, c.size));
      EXPECT_EQ(form_->GetDrawingData(), before);
      continue;
    }
    form_->Load(MeasuredTextOfSize(measured, c.size));
    // The loaded text names no sheet; the takeoff writes the sheet of the
    // last SRC again.
    ASSERT_EQ(form_->GetDrawingData().size(), c.size - QString("Sheet1").size());
    // A cancelled takeoff still checks the size.
    driver_.Next("frmDigCtrl_xl").Click("btnCancel");
    double length = -1;
    EXPECT_EQ(form_->digitize_ContLen(length), c.result);
    EXPECT_EQ(length, -1);
  }
}

TEST_F(TakeoffMembersTest, ATakeoffThatGrowsTheDrawingDataPast32760CodeUnitsIsRefused) {
  // The line, and after a pause the second takeoff's point and Stop
  // Digitizing.
  MeasureLine(QString(kLineForLongTexts) + "wait 200000\npress 12000 5000 0\npress 12000 5000 1\n");
  // The cell as long as a cell may hold: it loads, and one more point grows
  // it past the limit.
  form_->Load(MeasuredTextOfSize(form_->GetDrawingData(), 32760));
  ASSERT_EQ(form_->GetDrawingData().size(), 32760 - QString("Sheet1").size());
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { replay_.Clock().Advance(300000); });
  dialogs_.Expect("Drawing data is larger than allowed. Try breaking the measurement into several parts")
      .Type(ui::MsgDlgType::Error)
      .HelpContext(376);
  double length = -1;
  EXPECT_EQ(form_->digitize_ContLen(length), 3);
  // The takeoff's new figure starts at its point, past the limit.
  const QString grown = form_->GetDrawingData();
  EXPECT_EQ(grown.size(), 32760 + QString("\r\n3,1,12000,5000").size());
  EXPECT_TRUE(grown.endsWith("\r\n3,1,12000,5000\r\n")) << grown.right(80).toStdString();
}

}  // namespace
}  // namespace tallyfox
