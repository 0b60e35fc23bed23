/*
 * Tests the drawing-manager members of the control form, driven through a replayed tablet. Create
 * writes a settings file into a temporary home, plays the tablet script and gives the project
 * three named drawings, with A1 on Sheet1 as the current cell. Manage runs the manager the way the
 * add-in does: Manager_Initiate, scripted steps on the opened dialog, a closing button,
 * digitize_ManageDrawings, then Manager_Terminate. The cases cover the manager's settings and
 * help, its separate records, the project fields round-tripping, the drawing-names switch, where a
 * new cell lands, and restoring after cancel or a scale failure.
 */
#include "control/form/tallyfox_if.h"
#include "control/form/tests/control_home.h"

#include "foundation/controls/jeb_radio_group.h"

#include "model/records/drawing_list.h"
#include "model/records/drawing_record.h"
#include "platform/base/exception.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "foundation/settings/jeb_saver.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/scale/jeb_scale_dlg.h"
#include "takeoff/manager/dwg_mgr_dlg.h"
#include "takeoff/manager/radio_box.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tallyfox {
namespace {

using tablet::testing::ReplayTablet;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// Every test plays this script first; the scale tests add two presses after it.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";

// Only drawing 2 gets a scale, 1/4" with factor 48; hidden is written as the record's Deleted
// flag.
QString Record(const QString& name, int index, bool hidden = false) {
  TDrawingRecord record;
  record.Name = name;
  record.DrawingIndex = index;
  record.Deleted = hidden;
  if (index == 2) {
    record.Scale = QStringLiteral("1/4\"");
    record.Factor = 48;
  }
  return MakeDrawingRecordText(record);
}

// The control form over a replayed tablet with a project that names its
// drawings: (none), Plan A, Plan B (1/4" = 1') and Site; the current cell is
// A1 on drawing 0.
class DrawingManagerMembersTest : public ::testing::Test {
 protected:
  void Create(const QString& script = kAxes) {
    // The file exists before the form is made, so FormCreate reads it and skips the registry
    // migration.
    home_.WriteSettings("[Buttons]\nButton0_Action=1\nButton1_Action=2\n");
    // The script is queued before construction, because the form's creation already talks to the
    // tablet.
    replay_.Play(script);
    form_ = std::make_unique<TTallyfox_IF>();
    form_->Project().fProjectUseDrawingNames = true;
    const QString records[] = {Record("Plan A", 1), Record("Plan B", 2), Record("Site", 3)};
    // Records go to positions 1 to 3; drawing 0 keeps its own record.
    for (int i = 0; i < 3; ++i) form_->setDrawingInfo(i + 1, records[i]);
    form_->SetSRC("Sheet1!$A$1");
  }
  void TearDown() override { form_.reset(); }

  TJebCustomDigitizer_InterfaceXL& Takeoff() { return *form_->IF_Takeoff; }
  TJebDrawingList& Drawings() { return *Takeoff().DrawingList(); }
  TdlgDwgMgr_XL& Manager() { return *form_->DwgMgr()->FormXL(); }
  TDrawingRecord DrawingAt(int i) { return ReadDrawingRecordText(form_->getDrawingInfo(i)); }
  // Only child items are drawings; each is matched by the drawing number held in its UserRole
  // data.
  QTreeWidgetItem* Node(int drawingNo) {
    for (QTreeWidgetItemIterator it(Manager().tvDrawings); *it; ++it) {
      if ((*it)->parent() && (*it)->data(0, Qt::UserRole).toInt() == drawingNo) return *it;
    }
    return nullptr;
  }
  // A measured count cell on the drawing.
  void MeasuredCell(int drawing, const QString& address) {
    // A count takeoff on the drawing makes it hold a measured cell, which locks the naming switch.
    TJebCellInfo cell(1);
    cell.CellRef = address;
    cell.DrawingIndex = drawing;
    cell.TabletAction = taCount;
    Drawings().getCells(drawing)->Add(cell.MakeCellInfoString(TJebCustomCellInfo::kVersion));
  }
  // The manager as the add-in runs it: the steps on the open form, then the
  // closing button.
  bool Manage(bool newCell, std::function<void()> steps, const QString& close = QStringLiteral("btnOK")) {
    // The manager's own records exist only between Initiate and Terminate.
    form_->Manager_Initiate();
    driver_.Next("dlgDwgMgr")
        .Do([steps](QWidget&) {
          // Pending messages from the dialog's opening are processed before the steps touch its
          // controls.
          ui::ProcessMessages();
          steps();
        })
        .Click(close);
    // Returns true only when the dialog closes through the accepting button.
    const bool accepted = form_->digitize_ManageDrawings(newCell);
    // Terminate drops the manager's records; the property test checks that the count returns to 0.
    form_->Manager_Terminate();
    return accepted;
  }

  ControlHome home_;
  ReplayTablet replay_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TTallyfox_IF> form_;
};

TEST_F(DrawingManagerMembersTest, TheManagerKeepsItsSectionAndHelpAndTheHelpFileReachesTheScaleDialog) {
  Create();
  // Section, registry switch, settings file and help contexts are all set by FormCreate.
  TDwgMgrDlg_Base& manager = *form_->dlgDwgMgr;
  EXPECT_EQ(manager.INISection(), "Drawing Manager");
  EXPECT_FALSE(manager.UseRegistry());
  EXPECT_EQ(manager.INIFile(), form_->JebSaver1->IniName());
  EXPECT_EQ(manager.HelpContextProject, 5900);
  EXPECT_EQ(manager.HelpContextDrawing, 5910);
  // A help file set after creation still reaches both the manager and the scale dialog.
  form_->SetHelpFile("/opt/tallyfox/TallyfoxXL.chm");
  EXPECT_EQ(manager.HelpFile(), "/opt/tallyfox/TallyfoxXL.chm");
  EXPECT_EQ(form_->ScaleDlg->HelpFile(), "/opt/tallyfox/TallyfoxXL.chm");
}

TEST_F(DrawingManagerMembersTest, ThePropertiesWorkOnTheManagersOwnRecords) {
  Create();
  // Before Initiate the manager holds no records.
  EXPECT_EQ(form_->GetManagerDrawingCount(), 0);
  form_->Manager_Initiate();
  form_->setManagerDrawingInfo(0, form_->getDrawingInfo(0));
  form_->setManagerDrawingInfo(1, "Roof=1");
  EXPECT_EQ(form_->GetManagerDrawingCount(), 2);
  EXPECT_EQ(form_->getManagerDrawingInfo(1), "Roof=1");
  // A position past the end reads empty, while a negative one throws, for both reading and
  // writing.
  EXPECT_EQ(form_->getManagerDrawingInfo(5), "");
  EXPECT_THROW(form_->getManagerDrawingInfo(-1), Exception);
  EXPECT_THROW(form_->setManagerDrawingInfo(-1, "X=1"), Exception);
  EXPECT_EQ(DrawingAt(1).Name, "Plan A");  // the project's drawings are not touched
  form_->Manager_Terminate();
  EXPECT_EQ(form_->GetManagerDrawingCount(), 0);
}

TEST_F(DrawingManagerMembersTest, TheProjectFieldsGoInAndComeBackAndTheTabIsKept) {
  Create();
  TProjectHeader& project = form_->Project();
  project.fProjectUnits = 2;
  project.fProjectLengthRounding = 3;
  project.fProjectRoundUp = true;
  project.fUseDualScaleProject = true;
  project.fDualScaleProject = true;
  project.fShowPrintTitleDialog = false;
  project.SetPrintCaption(2, "Where:");
  Takeoff().SetJob("Tower");
  EXPECT_TRUE(Manage(false, [&] {
    TdlgDwgMgr_XL& manager = Manager();
    // fDwgMgrTab is 0 here, so the manager opens on its first tab.
    EXPECT_EQ(manager.VisibleTab(), 0);
    EXPECT_EQ(manager.DefaultUnits(), 2);
    EXPECT_EQ(manager.DefaultLengthRounding(), 3);
    EXPECT_TRUE(manager.DefaultRoundUp());
    EXPECT_TRUE(manager.UseDualScaleDefault());
    EXPECT_TRUE(manager.DualScaleDefault());
    EXPECT_FALSE(manager.ShowReportTitleDialog());
    EXPECT_EQ(manager.PrintCaption(2), "Where:");
    EXPECT_EQ(manager.Job(), "Tower");
    // No measured cell exists yet, so the naming switch stays enabled.
    EXPECT_TRUE(manager.EnableUseDrawingNames());  // no cell is measured
    manager.SetDefaultUnits(3);
    manager.SetDefaultLengthRounding(5);
    manager.SetDualScaleDefault(false);
    manager.Edit2->setText("Level 3");
    manager.Edit6->setText("By:");
    manager.cbShowReport->setChecked(true);
    // Radio item 1 is the tab that comes back as fDwgMgrTab 1.
    manager.rgSelect->SetItemIndex(1);
  }));
  EXPECT_EQ(project.fProjectUnits, 3);
  EXPECT_EQ(project.fProjectLengthRounding, 5);
  EXPECT_FALSE(project.fDualScaleProject);
  EXPECT_TRUE(project.fUseDualScaleProject);
  // fDualScale ends true, set by the manager, though the test never sets it.
  EXPECT_TRUE(project.fDualScale);
  EXPECT_TRUE(project.fShowPrintTitleDialog);
  EXPECT_EQ(project.PrintCaption(3), "By:");
  EXPECT_EQ(Takeoff().Location(), "Level 3");
  EXPECT_EQ(project.fDwgMgrTab, 1);

  // The tab travels in the project header and the manager reopens on it.
  const QString header = form_->GetDefaultHeader();
  EXPECT_TRUE(header.contains("Last Manager Tab=1\r\n"));
  form_->SetDefaultHeader(header);
  EXPECT_EQ(project.fDwgMgrTab, 1);
  // Tab 1 opens the drawings panel; Cancel leaves the project as it was.
  EXPECT_FALSE(Manage(false, [&] { EXPECT_FALSE(Manager().pnlDrawings->isHidden()); }, "btnCancel"));
  // Any other tab opens the project page.
  form_->SetDefaultHeader(QString(header).replace("Last Manager Tab=1", "Last Manager Tab=7"));
  // A tab value of 7 falls back to the project page.
  EXPECT_FALSE(Manage(false, [&] { EXPECT_FALSE(Manager().pnlProject->isHidden()); }, "btnCancel"));
}

TEST_F(DrawingManagerMembersTest, NamingCanChangeOnlyWithoutMeasuredCellsAndClearingItDropsTheDrawings) {
  Create();
  // Plan B now holds a measured cell, so the switch is disabled and all four drawings remain.
  MeasuredCell(2, "C3");
  EXPECT_TRUE(Manage(false, [&] { EXPECT_FALSE(Manager().cbDrawingNames->isEnabled()); }));
  EXPECT_EQ(form_->GetDrawingCount(), 4);

  Drawings().ClearCellLists();
  // Clearing the cells re-enables the switch, and the confirmation turning it off is answered with
  // OK.
  dialogs_.ExpectAny(ui::mrOk);
  EXPECT_TRUE(Manage(false, [&] {
    ASSERT_TRUE(Manager().cbDrawingNames->isEnabled());
    Manager().cbDrawingNames->click();
  }));
  // The project ends with exactly the manager's drawings.
  EXPECT_FALSE(form_->GetUseDrawingNames());
  EXPECT_FALSE(Takeoff().UseDrawings());
  // Turning naming off leaves only drawing 0, current at position 0 and counted once in the
  // header.
  EXPECT_EQ(form_->GetDrawingCount(), 1);
  EXPECT_EQ(form_->GetAbsoluteDrawingIndex(), 0);
  EXPECT_TRUE(form_->GetDefaultHeader().contains("DrawingCount=1\r\n"));
}

TEST_F(DrawingManagerMembersTest, ANewCellLandsOnAShownDrawingAndKeepsItsOwnWhenNoneIsChosen) {
  Create();
  Takeoff().SetDrawingIndex(2);
  // Hides the current drawing, Plan B at position 2.
  Drawings().SetHide(true);  // Plan B
  form_->Project().fDwgMgrTab = 1;
  const TJebCellInfo& cell = form_->CurrentCell();
  // Show All leaves no node selected: the cell keeps its drawing, now shown.
  EXPECT_TRUE(Manage(true, [&] {
    Manager().btnShowAll->click();
    EXPECT_EQ(Manager().tvDrawings->currentItem(), nullptr);
  }));
  EXPECT_EQ(cell.DrawingIndex, 2);
  EXPECT_EQ(form_->GetAbsoluteDrawingIndex(), 2);
  EXPECT_EQ(cell.Scale, "1/4\"");
  EXPECT_EQ(cell.Factor, 48);

  // A hidden drawing chosen: the cell takes the shown drawing of its visible
  // index, the one the add-in is told about.
  Takeoff().SetDrawingIndex(2);
  Drawings().SetHide(true);
  // Plan B is selected in the tree though hidden; the new cell lands on Plan A instead and takes
  // Plan A's scale.
  EXPECT_TRUE(Manage(true, [&] {
    EXPECT_EQ(Manager().tvDrawings->currentItem(), Node(2));
    EXPECT_EQ(Manager().lblScale->text(), "Scale: 1/4\"");
  }));
  EXPECT_EQ(cell.DrawingIndex, 1);
  EXPECT_EQ(form_->GetAbsoluteDrawingIndex(), 1);
  EXPECT_EQ(form_->Get_VisibleDrawingName(form_->GetVisibleDrawingIndex()), "Plan A");
  EXPECT_EQ(cell.Scale, DrawingAt(1).Scale);
  // The address survives the move, and the cell is still new.
  EXPECT_EQ(cell.CellRef, "A1");
  EXPECT_TRUE(form_->GetNewCell());
}

TEST_F(DrawingManagerMembersTest, CancelLeavesTheProjectAsItWas) {
  Create();
  const QString before = form_->getDrawingInfo(1);
  EXPECT_FALSE(Manage(false, [&] {
    // Edits, an added drawing and an accepted record are all discarded by Cancel: the record and
    // the count of 4 are unchanged.
    Manager().tvDrawings->setCurrentItem(Node(1));
    Manager().edtName->setText("Changed");
    Manager().btnAddDwg->click();
    Manager().edtName->setText("Roof");
    Manager().btnAccept->click();
  }, "btnCancel"));
  EXPECT_EQ(form_->getDrawingInfo(1), before);
  EXPECT_EQ(form_->GetDrawingCount(), 4);
}

// The scale from the manager: the scale dialog, then two points 2 inches
// apart for 16 feet on the tablet.
class DrawingManagerScaleTest : public DrawingManagerMembersTest {
 protected:
  // Queues the two scale dialogs: the first starts digitizing, and the second advances the replay
  // clock, enters 16 and accepts.
  void ScaleOnTheTablet() {
    driver_.Next("dlgScale_v2")
        .Do([](QWidget&) { ui::ProcessMessages(); })
        .Click("btnDigScale")
        .Click("btnOK");
    driver_.Next("dlgScale_2")
        .Do([this](QWidget&) { replay_.Clock().Advance(100000); })
        .SetText("numDistance", "16")
        .Click("btnOK");
  }
  // Selects Site, picks unit item 0 and presses Scale, which opens the queued dialogs.
  void ScaleSite() {
    Manager().tvDrawings->setCurrentItem(Node(3));
    Manager().rgUnits_Dwg->SetItemIndex(0);
    Manager().btnScale->click();
  }
};

TEST_F(DrawingManagerScaleTest, TheDrawingTakesTheScaleAndTheCellIsUnchanged) {
  // The presses are 2000 tablet units apart; per the fixture's comment that is 2 inches for 16
  // feet.
  Create(QString(kAxes) + "press 1000 1000 0\npress 3000 1000 0\n");
  form_->Project().fProjectUnits = 2;
  const QString cell = form_->CurrentCell().MakeCellInfoString(3);
  EXPECT_TRUE(Manage(false, [&] {
    ScaleOnTheTablet();
    ScaleSite();
    // 16 feet is 192 inches over 2 inches, a factor of 96, which is 1/8" to the foot.
    EXPECT_EQ(Manager().lblScale->text(), "Scale: 1/8\"");
    const TDrawingRecord site = ReadDrawingRecordText(Manager().getDrawingInfo(3));
    EXPECT_EQ(site.Factor, 96);
    // A scale set in the manager records "**" as the drawing's last takeoff cell.
    EXPECT_EQ(site.LastTakeoffCell, "**");
  }));
  const TDrawingRecord site = DrawingAt(3);
  EXPECT_EQ(site.Scale, "1/8\"");
  EXPECT_EQ(site.Factor, 96);
  // Unit item 0 gives drawing units 1, while the project keeps its units of 2 and the current cell
  // stays unchanged.
  EXPECT_EQ(site.Units, 1);
  EXPECT_EQ(form_->Project().fProjectUnits, 2);
  EXPECT_EQ(form_->CurrentCell().MakeCellInfoString(3), cell);
  EXPECT_EQ(Drawings().getCellCount(3), 0);  // no phantom cell left
}

TEST_F(DrawingManagerScaleTest, CancelAfterAScaleRestoresTheDrawingAndAFailureTheUnits) {
  Create(QString(kAxes) + "press 1000 1000 0\npress 3000 1000 0\n");
  const QString before = form_->getDrawingInfo(3);
  EXPECT_FALSE(Manage(false, [&] {
    ScaleOnTheTablet();
    ScaleSite();
  }, "btnCancel"));
  // Cancel puts back Site's record, including the scale taken on the tablet.
  EXPECT_EQ(form_->getDrawingInfo(3), before);

  // A failure inside the scale flow is shown; the project units come back.
  form_->Project().fProjectUnits = 3;
  // The close hook throws inside the scale flow; the error is expected as a shown error dialog,
  // not an escaped exception.
  dialogs_.Expect("The scale dialog failed.").Type(ui::MsgDlgType::Error);
  EXPECT_FALSE(Manage(false, [&] {
    driver_.Next("dlgScale_v2").Do([](QWidget& window) {
      static_cast<ui::Form&>(window).AddCloseHook([] { throw Exception("The scale dialog failed."); });
    }).Click("btnCancel");
    ScaleSite();
  }, "btnCancel"));
  // After the failure the project units return to 3, and Site's record is unchanged.
  EXPECT_EQ(form_->Project().fProjectUnits, 3);
  EXPECT_EQ(form_->getDrawingInfo(3), before);
}

}  // namespace
}  // namespace tallyfox
