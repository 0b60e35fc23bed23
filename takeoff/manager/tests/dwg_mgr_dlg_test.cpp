/*
 * Tests drive the drawing manager component through its modal form, using a scripted modal driver
 * for the form and scripted message dialogs that must be met in the order they are queued. The
 * fixture points the component at a settings file in the replay tablet's directory. Fill seeds
 * four drawing records and their cell counts. Run queues the steps and a closing click on the form
 * before Execute blocks on it. A registration subclass also plays tablet presses through the same
 * replay and wires a tablet interface and button handler into the component before the form opens.
 */
#include "takeoff/manager/dwg_mgr_dlg.h"

#include "foundation/controls/jeb_radio_group.h"
#include "model/records/drawing_record.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/manager/radio_box.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// Builds record text for one drawing: units 1 get the scale 1/8" with factor 96, and any other
// units get 1:100 with factor 100 and rounding 3. Record("Site", 2, 2) is the metric drawing that
// the properties test reads back as "1:100" and "10cm".
QString Record(const QString& name, int index, int units = 1, bool detail = false, int parent = -1) {
  TDrawingRecord record;
  record.Name = name;
  record.DrawingIndex = index;
  record.Units = units;
  record.IsDetail = detail;
  record.Parent = parent;
  if (units == 1) {
    record.Scale = QStringLiteral("1/8\"");
    record.Factor = 96;
  } else {
    record.Scale = QStringLiteral("1:100");
    record.Factor = 100;
    record.Rounding = 3;
  }
  return MakeDrawingRecordText(record);
}

// Parses the component's record text at index i back into a record, so the tests compare fields
// rather than whole strings.
TDrawingRecord DrawingAt(const TDwgMgrDlg_Base& manager, int i) {
  return ReadDrawingRecordText(manager.getDrawingInfo(i));
}

// The component as the control fills it: (none), Plan A, Site (metric),
// Plan A's Detail 1, and the cells of each drawing.
class DwgMgrDlgTest : public ::testing::Test {
 protected:
  // Registry off and a file under replay_'s directory keep the settings inspectable; the hiding
  // test reads "Show All Drawings" back from this file and section.
  DwgMgrDlgTest() {
    manager_.SetINIFile(replay_.FilePath("settings.ini"));
    manager_.SetINISection(QStringLiteral("Drawing Manager"));
    manager_.SetUseRegistry(false);
  }

  // Initiate comes first, because the setters that follow act on the form it creates. counts must
  // hold at least four entries, since indices 0 to 3 are read. Drawing 3 is a detail whose parent
  // is 1, and tab 1 opens on the drawings page.
  void Fill(const std::vector<int>& counts = {0, 0, 0, 0}) {
    manager_.Initiate();
    manager_.SetDefaultUnits(1);
    manager_.SetDefaultLengthRounding(0);
    const QString records[] = {TJebDrawingList().Strings(0), Record("Plan A", 1), Record("Site", 2, 2),
                               Record("Detail 1", 3, 1, true, 1)};
    for (int i = 0; i < 4; ++i) {
      manager_.setDrawingInfo(i, records[i]);
      manager_.SetCellCount(i, counts[i]);
    }
    manager_.SetUseDrawingNames(true);
    manager_.SetEnableUseDrawingNames(true);
    manager_.SetVisibleTab(1);
  }

  TdlgDwgMgr_XL& Form() { return *manager_.FormXL(); }
  // Only child items are searched, so the top-level root is never returned. It returns nullptr for
  // a drawing whose node was removed or never made, which the tests use to check hiding and
  // refused names.
  QTreeWidgetItem* Node(int drawingNo) {
    for (QTreeWidgetItemIterator it(Form().tvDrawings); *it; ++it) {
      if ((*it)->parent() && (*it)->data(0, Qt::UserRole).toInt() == drawingNo) return *it;
    }
    return nullptr;
  }
  // Node returns nullptr for an absent drawing, and passing that clears the current item.
  void Select(int drawingNo) { Form().tvDrawings->setCurrentItem(Node(drawingNo)); }
  // The Return press is sent straight to the name box, the same path as a user pressing Enter
  // while typing a name.
  void Enter() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Form().edtName, &press);
  }
  // Runs the manager: the steps on the open form, then OK.
  bool Run(std::function<void()> steps, const QString& close = QStringLiteral("btnOK")) {
    // This is queued before Execute, which blocks while the form is modal. ProcessMessages runs
    // any posted setup first, so steps see the finished form. Execute yields true after btnOK and
    // false after btnCancel, as the hiding test shows.
    driver_.Next("dlgDwgMgr")
        .Do([steps](QWidget&) {
          ui::ProcessMessages();
          steps();
        })
        .Click(close);
    return manager_.Execute();
  }

  // Members are built in declaration order, so replay_ exists before the constructor asks it for a
  // file path. manager_ is declared last and is therefore destroyed first.
  tablet::testing::ReplayTablet replay_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  TDwgMgrDlg_XL manager_;
};

TEST_F(DwgMgrDlgTest, WithoutAFormExecuteIsFalseAndThePropertiesReadTheirDefaults) {
  manager_.SetJob("Job");
  manager_.SetDefaultUnits(2);
  manager_.setDrawingInfo(0, "A=1");
  manager_.SetCellCount(0, 5);
  manager_.SetEmptyCell(true);
  manager_.SetUseDrawingNames(true);
  manager_.SetDrawingIndex(3);
  // With no Initiate there is no form: Execute fails, and the form-backed setters above leave
  // their getters at defaults. EmptyCell, UseDrawingNames and DrawingIndex still read back what
  // was set.
  EXPECT_FALSE(manager_.Execute());
  EXPECT_EQ(manager_.Job(), "");
  EXPECT_EQ(manager_.PrintCaption(2), "");
  EXPECT_TRUE(manager_.ShowReportTitleDialog());
  EXPECT_EQ(manager_.DefaultUnits(), 1);
  EXPECT_EQ(manager_.DefaultLengthRounding(), 0);
  EXPECT_EQ(manager_.VisibleTab(), 0);
  EXPECT_EQ(manager_.DrawingCount(), 0);
  EXPECT_EQ(manager_.getDrawingInfo(0), "");
  EXPECT_EQ(manager_.GetCellCount(0), 0);
  EXPECT_FALSE(manager_.DrawingDualScale());
  EXPECT_TRUE(manager_.EmptyCell());
  EXPECT_TRUE(manager_.UseDrawingNames());
  EXPECT_EQ(manager_.DrawingIndex(), 3);

  Fill();
  // Terminate drops the form, and the seeded drawings go with it.
  manager_.Terminate();
  EXPECT_FALSE(manager_.Execute());
  EXPECT_EQ(manager_.DrawingCount(), 0);
}

TEST_F(DwgMgrDlgTest, PropertiesRoundTripThroughTheFormAndCellCountsAppend) {
  manager_.Initiate();
  for (int units : {1, 2, 3}) {
    // These are the rounding codes the test treats as valid for each unit; the metric units 2 have
    // no code 5. Every pair must read back unchanged.
    const std::vector<int> codes = units == 2 ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 1, 5, 2, 3, 4};
    for (int code : codes) {
      manager_.SetDefaultUnits(units);
      manager_.SetDefaultLengthRounding(code);
      EXPECT_EQ(manager_.DefaultUnits(), units);
      EXPECT_EQ(manager_.DefaultLengthRounding(), code) << units;
    }
  }
  manager_.SetPrintCaption(2, "Where:");
  EXPECT_EQ(manager_.PrintCaption(2), "Where:");
  EXPECT_EQ(Form().lblLine2->text(), "Where:");
  manager_.SetUseDualScaleDefault(true);
  EXPECT_TRUE(Form().rgDualScales->isEnabled());
  manager_.SetDualScaleDefault(true);
  EXPECT_TRUE(manager_.DualScaleDefault());
  // Only tab 1 reads back as 1; 0, 2 and the out-of-range -1 all read 0.
  for (int tab : {1, 0, 2, -1}) {
    manager_.SetVisibleTab(tab);
    EXPECT_EQ(manager_.VisibleTab(), tab == 1 ? 1 : 0) << tab;
  }
  // Out of order the counts append.
  manager_.SetCellCount(2, 7);
  // Index 1 is never given a count, so it reads 0, as does 9 beyond the end; a second set on index
  // 0 overwrites it.
  manager_.SetCellCount(0, 3);
  EXPECT_EQ(manager_.GetCellCount(0), 3);
  EXPECT_EQ(manager_.GetCellCount(1), 0);
  manager_.SetCellCount(0, 4);
  EXPECT_EQ(manager_.GetCellCount(0), 4);
  EXPECT_EQ(manager_.GetCellCount(9), 0);
}

TEST_F(DwgMgrDlgTest, OnlyDrawingZeroGivesTheRootAloneAndHideAllChangesNothing) {
  manager_.Initiate();
  manager_.setDrawingInfo(0, TJebDrawingList().Strings(0));
  manager_.SetUseDrawingNames(true);
  manager_.SetVisibleTab(1);
  const QString before = manager_.getDrawingInfo(0);
  EXPECT_TRUE(Run([&] {
    EXPECT_EQ(Form().tvDrawings->topLevelItemCount(), 1);
    EXPECT_EQ(Form().tvDrawings->topLevelItem(0)->childCount(), 0);
    // Hide All is disabled with no drawings under the root, so these clicks do nothing, and record
    // 0 comes back unchanged.
    EXPECT_FALSE(Form().btnHideAll->isEnabled());
    Form().btnHideAll->click();
    Form().btnShowAll->click();
  }));
  EXPECT_EQ(manager_.DrawingCount(), 1);
  EXPECT_EQ(manager_.getDrawingInfo(0), before);
}

TEST_F(DwgMgrDlgTest, AddingNamingAndRefusingNames) {
  Fill();
  manager_.SetUseDualScaleDefault(false);
  manager_.SetDualScaleDefault(true);
  manager_.SetDefaultUnits(2);
  manager_.SetDefaultLengthRounding(3);
  manager_.SetDefaultRoundUp(true);
  // Duplicate checks ignore case: "plan a" is refused against "Plan A" with a warning, and "detail
  // 1" is refused under Plan A.
  dialogs_.Expect("There is already a drawing named \"Plan A\".").Type(ui::MsgDlgType::Warning);
  dialogs_.Expect("\"Plan A\" already has a detail named \"Detail 1\".");
  EXPECT_TRUE(Run([&] {
    // A new drawing: Enter in the name box accepts, and OK waits meanwhile.
    Form().btnAddDwg->click();
    // OK stays disabled while a name is being entered, so the form cannot close with a half-made
    // drawing.
    EXPECT_FALSE(Form().btnOK->isEnabled());
    Form().edtName->setText("plan a");
    Enter();
    EXPECT_EQ(Form().edtName->text(), "plan a");  // refused, kept
    Form().edtName->setText("Roof");
    Enter();
    EXPECT_TRUE(Form().btnOK->isEnabled());
    ASSERT_NE(Node(4), nullptr);
    EXPECT_EQ(Form().tvDrawings->currentItem(), Node(4));
    EXPECT_EQ(Form().DrawingIndex(), 4);
    // A detail of Site shares Plan A's detail's name; a second one under
    // Plan A does not.
    Select(2);
    Form().btnAddDetail->click();
    Form().edtName->setText("Detail 1");
    Form().btnAccept->click();
    EXPECT_EQ(Node(5)->parent(), Node(2));
    Select(1);
    Form().btnAddDetail->click();
    Form().edtName->setText("detail 1");
    Form().btnAccept->click();
    Form().btnCancelName->click();
    EXPECT_EQ(Node(6), nullptr);
    // A rename to another case of the drawing's own name.
    Select(1);
    Form().edtName->setFocus();
    Form().edtName->setText("PLAN A");
    // setText does not emit textEdited, so the signal is raised by hand to act as typing, which
    // turns the accept into a rename of the selected drawing.
    Form().edtName->textEdited("PLAN A");
    Form().btnAccept->click();
    // A drawing does not clash with its own name, so a change of case alone is accepted.
    EXPECT_EQ(Node(1)->text(0), "PLAN A");
  }));
  // Drawings 4 and 5 are added, and the refused detail leaves no drawing 6. The new drawing takes
  // the default units, rounding and round-up set before Run.
  ASSERT_EQ(manager_.DrawingCount(), 6);
  const TDrawingRecord roof = DrawingAt(manager_, 4);
  EXPECT_EQ(roof.Name, "Roof");
  EXPECT_FALSE(roof.DualScale);  // "Use Dual Scales" is off whatever "Dual Scales" says
  EXPECT_EQ(roof.Units, 2);
  EXPECT_EQ(roof.Rounding, 3);
  EXPECT_TRUE(roof.RoundUp);
  const TDrawingRecord detail = DrawingAt(manager_, 5);
  EXPECT_TRUE(detail.IsDetail);
  EXPECT_EQ(detail.Parent, 2);
  EXPECT_EQ(DrawingAt(manager_, 1).Name, "PLAN A");
  EXPECT_EQ(manager_.GetCellCount(5), 0);
  // The drawing selected last before OK becomes the component's index.
  EXPECT_EQ(manager_.DrawingIndex(), 1);
}

TEST_F(DwgMgrDlgTest, ANodeNamedNoneCannotBeSelected) {
  Fill();
  manager_.setDrawingInfo(4, Record("(none)", 4));
  EXPECT_TRUE(Run([&] {
    Select(2);
    Select(4);
    // Selecting the "(none)" node is undone, so the current item and the form's index stay on
    // drawing 2.
    EXPECT_EQ(Form().tvDrawings->currentItem(), Node(2));
    EXPECT_EQ(Form().DrawingIndex(), 2);
  }));
}

TEST_F(DwgMgrDlgTest, HidingTheSelectedDrawingWithoutShowHiddenRemovesItsNodeAndThePanel) {
  Fill();
  EXPECT_FALSE(Run(
      [&] {
        // The menu item starts checked, so this trigger turns Show Hidden off, and Hide All goes
        // disabled with it.
        Form().mnuShowHidden->trigger();  // unchecked
        EXPECT_FALSE(Form().btnHideAll->isEnabled());
        Select(2);
        EXPECT_EQ(Form().DrawingIndex(), 2);
        Form().btnHide->click();
        EXPECT_EQ(Node(2), nullptr);
        // With the node gone the form falls back to index 0 and hides the property panel and the
        // button row, leaving nothing to act on.
        EXPECT_EQ(Form().DrawingIndex(), 0);
        EXPECT_TRUE(Form().pnlProperties->isHidden());
        EXPECT_TRUE(Form().pnlButtonRow->isHidden());
      },
      "btnCancel"));
  // The hide is kept even though the form closed with Cancel.
  EXPECT_TRUE(DrawingAt(manager_, 2).Deleted);
  // "Show Hidden" is kept in the form's section.
  EXPECT_EQ(ini::IniFile::Open(replay_.FilePath("settings.ini"))
                ->ReadString(u"Drawing Manager", u"Show All Drawings", QString()),
            "0");
}

TEST_F(DwgMgrDlgTest, HideAllSparesDrawingsWithCellsAndDetailsAndShowAllShowsThemAll) {
  Fill({0, 0, 4, 0});
  EXPECT_TRUE(Run([&] {
    // Plan A has no cells, so it is hidden. Site keeps its node for its 4 cells and Detail 1
    // because it is a detail, and the three nodes carry different values in role UserRole+1.
    Form().btnHideAll->click();
    EXPECT_EQ(Node(1)->data(0, Qt::UserRole + 1).toInt(), 3);
    EXPECT_EQ(Node(2)->data(0, Qt::UserRole + 1).toInt(), 1);
    EXPECT_EQ(Node(3)->data(0, Qt::UserRole + 1).toInt(), 2);
  }));
  EXPECT_TRUE(DrawingAt(manager_, 1).Deleted);
  EXPECT_FALSE(DrawingAt(manager_, 2).Deleted);
  EXPECT_FALSE(DrawingAt(manager_, 3).Deleted);
  EXPECT_TRUE(Run([&] { Form().btnShowAll->click(); }));
  // A second session's Show All clears Deleted on every drawing hidden in the first.
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(DrawingAt(manager_, i).Deleted) << i;
}

TEST_F(DwgMgrDlgTest, SelectingAndEditingADrawingsProperties) {
  Fill();
  EXPECT_TRUE(Run([&] {
    Select(1);
    EXPECT_EQ(Form().lblScale->text(), "Scale: 1/8\"");
    // Another drawing in other units keeps its scale and rounding.
    Select(2);
    // Item index 2 shows units 2, but setting item 1 below stores units 3, so the radio order is
    // not the unit number.
    EXPECT_EQ(Form().rgUnits_Dwg->ItemIndex(), 2);
    EXPECT_EQ(Form().lblScale->text(), "Scale: 1:100");
    EXPECT_EQ(Form().cmbRounding_Dwg->currentText(), "10cm");
    EXPECT_EQ(Form().lblRegistered->text(), "Not Registered");
    // Changing the units empties the scale.
    Select(1);
    Form().rgUnits_Dwg->SetItemIndex(1);
    // A new unit empties the scale, since 1/8" cannot carry over to other units. Site's record
    // shows the other drawing is untouched.
    EXPECT_EQ(Form().lblScale->text(), "Scale:");
    Form().cbRoundUp_Dwg->setChecked(true);
    Form().cbDualScale->setChecked(true);
  }));
  const TDrawingRecord site = DrawingAt(manager_, 2);
  EXPECT_EQ(site.Scale, "1:100");
  EXPECT_EQ(site.Rounding, 3);
  const TDrawingRecord plan = DrawingAt(manager_, 1);
  EXPECT_EQ(plan.Units, 3);
  EXPECT_EQ(plan.Scale, "");
  EXPECT_TRUE(plan.RoundUp);
  EXPECT_TRUE(plan.DualScale);
}

// Scale rescales the drawing it acts on; a drawing with takeoff cells is
// never offered, whatever the current cell, and the menu item follows the
// button.
TEST_F(DwgMgrDlgTest, ScaleIsOfferedOnlyForADrawingWithoutCells) {
  struct Case {
    bool emptyCell;
    int drawing;
    bool enabled;
  } cases[] = {{false, 1, false}, {true, 1, false}, {false, 2, true}, {true, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    Fill({0, 3, 0, 0});
    manager_.SetEmptyCell(c.emptyCell);
    // The form must open with Plan A's node current, the drawing the component names.
    manager_.SetDrawingIndex(1);
    EXPECT_TRUE(Run([&] {
      EXPECT_EQ(Form().tvDrawings->currentItem(), Node(1));
      Select(c.drawing);
      EXPECT_EQ(Form().btnScale->isEnabled(), c.enabled);
      EXPECT_EQ(Form().mnuScale->isEnabled(), c.enabled);
    }));
  }
}

// Every state that leaves no node selected: the commands on a node or a
// drawing are off, so that nothing acts on the cell's drawing, which holds
// a cell, behind the user's back.
TEST_F(DwgMgrDlgTest, WithNoNodeSelectedNoCommandActsOnADrawing) {
  // Each entry leaves the form in a state with no child node selected, starting from Site with
  // Scale enabled.
  const std::pair<const char*, std::function<void(TdlgDwgMgr_XL&)>> states[] = {
      {"Show All", [](TdlgDwgMgr_XL& form) { form.btnShowAll->click(); }},
      {"Hide All", [](TdlgDwgMgr_XL& form) { form.btnHideAll->click(); }},
      {"a hide with Show Hidden off",
       [](TdlgDwgMgr_XL& form) {
         form.mnuShowHidden->trigger();
         form.btnHide->click();
       }},
      {"Show Hidden", [](TdlgDwgMgr_XL& form) { form.mnuShowHidden->trigger(); }},
  };
  for (const auto& named : states) {
    SCOPED_TRACE(named.first);
    const auto& state = named.second;
    Fill({0, 3, 0, 0});
    manager_.SetDrawingIndex(1);
    int scaled = 0;
    // The counter proves that the disabled Scale action never reaches the component's scale
    // callback.
    manager_.OnScaleDrawing = [&](int, QObject*) { ++scaled; };
    EXPECT_TRUE(Run([&] {
      Select(2);
      ASSERT_TRUE(Form().btnScale->isEnabled());
      state(Form());
      const QTreeWidgetItem* current = Form().tvDrawings->currentItem();
      EXPECT_TRUE(current == nullptr || current->parent() == nullptr);
      EXPECT_FALSE(Form().mnuScale->isEnabled());
      EXPECT_FALSE(Form().btnScale->isEnabled());
      EXPECT_FALSE(Form().btnHide->isEnabled());
      EXPECT_FALSE(Form().btnAddDetail->isEnabled());
      EXPECT_FALSE(Form().btnRegister->isEnabled());
      EXPECT_TRUE(Form().btnAddDwg->isEnabled());
      // Alt+S reaches no disabled command.
      Form().mnuScale->trigger();
      EXPECT_EQ(scaled, 0);
      // Choosing a node again offers what applies to it: Plan A, with its
      // cells, stays shown and unscalable.
      Select(1);
      EXPECT_TRUE(Form().btnHide->isEnabled());
      EXPECT_TRUE(Form().btnAddDetail->isEnabled());
      EXPECT_TRUE(Form().btnRegister->isEnabled());
      EXPECT_FALSE(Form().btnScale->isEnabled());
    }));
    // No state may have rescaled Plan A, so its scale is still the 1/8" Fill gave it.
    EXPECT_EQ(DrawingAt(manager_, 1).Scale, "1/8\"");
  }
}

// A project of an earlier version may name a drawing and a detail alike:
// both are shown, marked, and the first rename that keeps the clash asks
// for a unique name.
TEST_F(DwgMgrDlgTest, ClashingStoredNamesAreMarkedAndARenameMustTellThemApart) {
  Fill();
  // Drawing 3 becomes Site's detail, named like the drawing Plan A except in case, which makes a
  // stored clash.
  manager_.setDrawingInfo(3, Record("plan a", 3, 1, true, 2));  // Site's detail, named like Plan A
  dialogs_.Expect("There is already a drawing named \"Plan A\".", ui::mrOk).Type(ui::MsgDlgType::Warning);
  EXPECT_TRUE(Run([&] {
    for (int i : {1, 3}) {
      EXPECT_EQ(Node(i)->foreground(0).color(), QColor(Qt::red)) << i;
      EXPECT_FALSE(Node(i)->toolTip(0).isEmpty()) << i;
    }
    // The mark is set only on the two clashing nodes; Site, the detail's parent, gets no tip.
    EXPECT_EQ(Node(2)->toolTip(0), "");
    Select(3);
    Form().edtName->setFocus();
    // The trailing space still clashes, so the comparison ignores it as well as case. The warning
    // is answered OK, naming goes on, and the next accept with a distinct name succeeds.
    Form().edtName->setText("Plan A ");
    Form().edtName->textEdited("Plan A ");
    Form().btnAccept->click();
    Form().edtName->setText("Site detail");
    Form().btnAccept->click();
    EXPECT_EQ(Node(1)->toolTip(0), "");
    EXPECT_EQ(Node(3)->toolTip(0), "");
    EXPECT_EQ(Node(3)->text(0), "Site detail");
  }));
  EXPECT_EQ(DrawingAt(manager_, 3).Name, "Site detail");
}

// The marks are set on the clashing names alone, and cleared on every node
// whose clash ends, also on those the rename did not touch: "Door" details
// of two drawings clash only with the drawing "DOOR".
TEST_F(DwgMgrDlgTest, ClashMarksStayOffOtherNodesAndGoWhenTheClashEnds) {
  Fill();
  // The two "Door" details sit under different parents and do not clash with each other; each
  // clashes with the drawing "DOOR" alone.
  manager_.setDrawingInfo(4, Record("Door", 4, 1, true, 1));
  manager_.setDrawingInfo(5, Record("door", 5, 1, true, 2));
  manager_.setDrawingInfo(6, Record("DOOR", 6));
  EXPECT_TRUE(Run([&] {
    for (int i = 1; i <= 6; ++i) {
      const QTreeWidgetItem* node = Node(i);
      if (i >= 4) {
        EXPECT_EQ(node->foreground(0).color(), QColor(Qt::red)) << i;
        EXPECT_FALSE(node->toolTip(0).isEmpty()) << i;
      } else {
        // Nothing set at all, not even an empty tip: the tree measures no node again for it.
        EXPECT_FALSE(node->data(0, Qt::ToolTipRole).isValid()) << i;
        EXPECT_FALSE(node->data(0, Qt::ForegroundRole).isValid()) << i;
      }
    }
    // Renaming drawing 6 ends every clash, so the marks must go from the two details as well,
    // though the rename left them untouched.
    Select(6);
    Form().edtName->setFocus();
    Form().edtName->setText("Gate");
    Form().edtName->textEdited("Gate");
    Form().btnAccept->click();
    ASSERT_EQ(Node(6)->text(0), "Gate");
    for (int i = 1; i <= 6; ++i) {
      EXPECT_TRUE(Node(i)->toolTip(0).isEmpty() && Node(i)->foreground(0).style() == Qt::NoBrush) << i;
    }
  }));
}

// A name longer than the box may hold is refused with a message, not cut.
TEST_F(DwgMgrDlgTest, ANameTooLongForTheBoxIsRefused) {
  Fill();
  dialogs_.Expect("A drawing name can hold at most 32767 characters; please enter a shorter name.", ui::mrOk);
  EXPECT_TRUE(Run([&] {
    Form().btnAddDwg->click();
    Form().edtName->insert(QString(40000, u'x'));
    Form().btnAccept->click();
    // The refusal keeps naming open, so Cancel Name is needed to leave it, and no drawing is
    // added.
    EXPECT_TRUE(Form().btnAccept->isEnabled());  // still naming
    Form().btnCancelName->click();
  }));
  EXPECT_EQ(manager_.DrawingCount(), 4);
}

TEST_F(DwgMgrDlgTest, ScalingADualScaleDrawingAsksForRegistrationFirst) {
  Fill();
  int scaled = 0;
  // The callback receives the drawing's units and stands in for a rescale by writing a 1/4" scale
  // with factor 48 into record 1. The form is then expected to show this new scale.
  manager_.OnScaleDrawing = [&](int units, QObject*) {
    ++scaled;
    EXPECT_EQ(units, 1);
    EXPECT_EQ(manager_.DrawingIndex(), 1);
    TDrawingRecord record = DrawingAt(manager_, 1);
    record.Scale = "1/4\"";
    record.Factor = 48;
    manager_.setDrawingInfo(1, MakeDrawingRecordText(record));
  };
  const QString question =
      "Before scaling a dual scale drawing, the drawing should be registered.\n"
      "Press OK to continue, Cancel to abort and register the drawing.";
  // The first answer, Cancel, aborts before the callback; the second, OK, lets the scale run. The
  // dialog must be a warning with OK and Cancel buttons.
  dialogs_.Expect(question, ui::mrCancel).Type(ui::MsgDlgType::Warning).Buttons(ui::mbOK | ui::mbCancel);
  dialogs_.Expect(question, ui::mrOk);
  EXPECT_TRUE(Run([&] {
    Select(1);
    Form().cbDualScale->setChecked(true);
    Form().btnScale->click();
    EXPECT_EQ(scaled, 0);
    Form().btnScale->click();
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(Form().lblScale->text(), "Scale: 1/4\"");
    // After the callback the label shows the record as rewritten, and Plan A stays selected.
    EXPECT_EQ(Form().tvDrawings->currentItem(), Node(1));
  }));
}

TEST_F(DwgMgrDlgTest, ClearingUseDrawingNamesAsksAndEmptiesTheListOnOK) {
  Fill();
  manager_.SetUseDualScaleDefault(true);
  manager_.SetDualScaleDefault(true);
  manager_.SetDefaultUnits(3);
  manager_.SetDefaultLengthRounding(5);
  manager_.SetDrawingIndex(2);
  const QString question =
      "Continuing with changing the will clear all drawings from the drawing list.\n"
      "Press OK to continue, Cancel to abort.";
  dialogs_.Expect(question, ui::mrCancel).Type(ui::MsgDlgType::Warning);
  dialogs_.Expect(question, ui::mrOk);
  EXPECT_TRUE(Run([&] {
    // The box starts checked from Fill. Cancel on the question keeps it checked and keeps all four
    // drawings.
    Form().cbDrawingNames->click();
    EXPECT_TRUE(Form().cbDrawingNames->isChecked());
    EXPECT_EQ(manager_.DrawingCount(), 4);
    Form().cbDrawingNames->click();
    EXPECT_FALSE(Form().cbDrawingNames->isChecked());
    EXPECT_TRUE(Form().pnlTree->isHidden());
    EXPECT_FALSE(Form().pnlProperties->isHidden());
  }));
  EXPECT_FALSE(manager_.UseDrawingNames());
  // After OK only a "(none)" record is left. It is built from the current defaults: dual scale is
  // on because its use is on, with units 3 and rounding 5, and the index falls back to 0.
  ASSERT_EQ(manager_.DrawingCount(), 1);
  EXPECT_EQ(manager_.DrawingIndex(), 0);
  const TDrawingRecord none = DrawingAt(manager_, 0);
  EXPECT_EQ(none.Name, "(none)");
  EXPECT_TRUE(none.DualScale);
  EXPECT_EQ(none.Units, 3);
  EXPECT_EQ(none.Rounding, 5);
}

TEST_F(DwgMgrDlgTest, DefaultRestoresTheSetupValuesAndLeavesDrawingsAndReportValues) {
  Fill();
  manager_.SetJob("Tower");
  TDwgMgrSetupDefaults defaults;
  defaults.Units = 2;
  defaults.LengthRounding = 4;
  defaults.UseDualScale = true;
  defaults.DualScale = true;
  // ReportTitle[0] is read back below as PrintCaption(1).
  defaults.ReportTitle[0] = "Job:";
  manager_.SetSetupDefaults(defaults);
  // Tab 0 opens on the page that holds btnDefault.
  manager_.SetVisibleTab(0);
  EXPECT_TRUE(Run([&] { Form().btnDefault->click(); }));
  EXPECT_EQ(manager_.DefaultUnits(), 2);
  EXPECT_EQ(manager_.DefaultLengthRounding(), 4);
  EXPECT_TRUE(manager_.UseDualScaleDefault());
  EXPECT_TRUE(manager_.DualScaleDefault());
  EXPECT_EQ(manager_.PrintCaption(1), "Job:");
  EXPECT_EQ(manager_.Job(), "Tower");
  // Default resets only the setup values; the job and the four drawings stay as they were.
  EXPECT_EQ(manager_.DrawingCount(), 4);
}

TEST_F(DwgMgrDlgTest, WithoutDrawingNamesThePropertiesAndButtonsSitAtTheTopAndTheSwitchNeverGrowsTheForm) {
  Fill();
  manager_.SetUseDrawingNames(false);
  EXPECT_TRUE(Run([&] {
    TdlgDwgMgr_XL& form = Form();
    EXPECT_FALSE(form.pnlTree->isVisible());
    ASSERT_TRUE(form.pnlProperties->isVisible());
    ASSERT_TRUE(form.pnlButtonRow->isVisible());
    // No empty band above them: the page's own margin at most.
    EXPECT_LE(form.pnlProperties->y(), form.pnlDrawings->layout()->contentsMargins().top());
    EXPECT_LT(form.pnlButtonRow->geometry().bottom(), form.pnlDrawings->height() / 2);
    // Switching pages back and forth keeps the form's size.
    const QSize size = form.size();
    // Each page switch must leave the form's size exactly as it was, not only never grown.
    for (const char* page : {"rgSelectProject", "rgSelectDrawings", "rgSelectProject", "rgSelectDrawings"}) {
      form.findChild<QAbstractButton*>(page)->click();
      ui::ProcessMessages();
      EXPECT_EQ(form.size(), size) << page;
    }
  }));
}

// Registration over a replayed tablet at the takeoff window's 1,000 counts
// per inch: the drawing's origin is the first point, its skew the line's.
class DwgMgrRegistrationTest : public DwgMgrDlgTest {
 protected:
  void Start(const QString& presses) {
    // The script sets the tablet's axes, waits, then plays the given presses. The resolution of
    // 1000 below makes one inch 1000 counts.
    replay_.Play("axes 0 24000 0 18000 1\nwait 10\n" + presses);
    tablet_ = std::make_unique<TJebTabletInterface>();
    tablet_->SetResolution(1000);
    handler_.ButtonInfo()[0] = {1, 0, ""};
    // Fill runs after the tablet exists, and both the tablet and the handler are attached before
    // Run opens the form.
    Fill();
    manager_.SetTabletInterface(tablet_.get());
    manager_.SetButtonHandler(&handler_);
  }
  void Register(int drawingNo) {
    // On the registration dialog the replay clock is advanced 100000 so that every queued press
    // plays before the dialog ends.
    driver_.Next("dlgRegister_2").Do([this](QWidget&) { replay_.Clock().Advance(100000); });
    Select(drawingNo);
    Form().btnRegister->click();
  }

  TJebButtonHandler handler_;
  std::unique_ptr<TJebTabletInterface> tablet_;
};

TEST_F(DwgMgrRegistrationTest, TwoPointsGiveTheOriginAndSkewAndADetailRegistersItsDrawing) {
  // The points are (1000, 1000) and (21000, 1500). The origin is the first point, and the skew is
  // atan(500 / 20000) = atan(0.025), about 0.0249947936 rad.
  Start("press 1000 1000 0\npress 21000 1500 0\n");
  EXPECT_TRUE(Run([&] {
    // Registering detail 3 stores the registration on its parent Plan A, drawing 1.
    Register(3);
    EXPECT_EQ(Form().lblRegistered->text(), "Registered");
    EXPECT_TRUE(Form().lblRegistered->styleSheet().contains("green"));
  }));
  const TDrawingRecord plan = DrawingAt(manager_, 1);
  EXPECT_EQ(plan.OriginX, 1000);
  EXPECT_EQ(plan.OriginY, 1000);
  EXPECT_NEAR(plan.Skew, 0.0249947936, 1e-10);
  EXPECT_TRUE(plan.Registered);
}

TEST_F(DwgMgrRegistrationTest, PointsOfEqualXAreRefusedAndCancelShowsTheRealState) {
  Start("press 1000 1000 0\npress 1000 5000 0\n");
  // Two points of equal X give no skew line, so a warning of any text is expected and nothing is
  // stored.
  dialogs_.ExpectAny().Type(ui::MsgDlgType::Warning);
  EXPECT_TRUE(Run([&] {
    Register(1);
    // After the failed registration the label reflects the record, which is still unregistered
    // with origin 0.
    EXPECT_EQ(Form().lblRegistered->text(), "Not Registered");
  }));
  EXPECT_FALSE(DrawingAt(manager_, 1).Registered);
  EXPECT_EQ(DrawingAt(manager_, 1).OriginX, 0);
}

}  // namespace
}  // namespace tallyfox
