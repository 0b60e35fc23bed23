/*
 * Tests the Excel-side control form TTallyfox_IF over a replayed tablet and temporary home
 * folders. It covers how the form reads, migrates and writes its settings file, and how cell text
 * and project text round-trip through its drawing-data members. It also checks how the install
 * path, help file and images are found. Each test writes any settings or registry values first and
 * then calls Create. Create queues the tablet script and then builds the form, so the form sees
 * both when it is built. Dialogs the form opens are answered by the scripted message dialogs or
 * the modal driver, each set up before the call that raises it.
 */
#include "control/form/tallyfox_if.h"
#include "control/form/tests/control_home.h"
#include "control/about/orskabtbox.h"
#include "foundation/version/get_ver.h"

#include "platform/com/ole_error.h"
#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/themes.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/help_service.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "model/records/drawing_record.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/scale/jeb_scale_dlg.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The tablet: 24 by 18 inches at 1,000 counts per inch.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";

// Cursor buttons: 0 Point, 1 Stop Digitizing, 2 Close Area/End Line.
constexpr const char* kButtons = "[Buttons]\nButton0_Action=1\nButton1_Action=2\nButton2_Action=3\n";

// The keys the form writes into section "Main", in the order of the full
// save.
const QStringList kFullSave{"Only Show Title on New Project",
                            "Use Styles",
                            "Auto Update Check",
                            "Automatic Conversion",
                            "Style File",
                            "Report Title 1",
                            "Report Title 2",
                            "Report Title 3",
                            "Fast Comment Selection",
                            "Default Units",
                            "Default Length Rounding",
                            "Default Round Up",
                            "Default Use Dual Scale",
                            "Default Dual Scale",
                            "Theme Name",
                            "Excel Version"};

// The control form over a replayed tablet server, with its registry store,
// home, documents and public documents in temporary folders.
class TallyfoxIfTest : public ::testing::Test {
 protected:
  // The settings path is kept so MainKeys and MainValue can reopen the same file after the form
  // has written it.
  void SetUp() override { iniName_ = home_.SettingsFile(); }
  // The form is destroyed here, while the home folders and the tablet still exist, so its
  // destructor's settings write lands in the temporary file.
  void TearDown() override { form_.reset(); }

  void WriteSettings(const QByteArray& text) { home_.WriteSettings(text); }

  // The script is queued before the form is constructed; the default kAxes only reports the axes
  // and waits, so a test that digitizes passes its presses after it.
  void Create(const QString& script = kAxes) {
    replay_.Play(script);
    form_ = std::make_unique<TTallyfox_IF>();
  }

  // Both helpers reopen the file on each call, so they see what is on disk at that moment, with
  // keys in file order; MainValue returns "?" for a missing key so an absent key differs from an
  // empty one.
  QStringList MainKeys() const { return ini::IniFile::Open(iniName_)->ReadSection(u"Main"); }
  QString MainValue(const QString& key) const { return ini::IniFile::Open(iniName_)->ReadString(u"Main", key, QStringLiteral("?")); }

  tablet::testing::ReplayTablet replay_;  // first: it outlives the form
  ControlHome home_;
  QString iniName_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TTallyfox_IF> form_;
};

// With no settings file, the old registry key and its Setup subkey are copied into the file.
// Values the key lacks, such as Report Title 2, take their defaults. The migrated units reach the
// current cell, and the first title reaches print caption 1.
TEST_F(TallyfoxIfTest, FirstStartMigratesTheOldRegistrySettingsAndRestoresThem) {
  registry::Registry old;
  ASSERT_TRUE(old.OpenKey("Software\\Quenbridge\\TallyfoxXL", true));
  old.WriteInteger("Default Units", 2);
  old.WriteString("Report Title 1", "Job:");
  old.WriteExpandString("Theme Name", "Windows");
  ASSERT_TRUE(old.OpenKey("Setup", true));
  old.WriteInteger("Page", 3);

  Create();
  EXPECT_EQ(ini::IniFile::Open(iniName_)->ReadInteger(u"Setup", u"Page", 0), 3);
  EXPECT_EQ(form_->IF_Takeoff->DefaultUnits, 2);
  EXPECT_EQ(form_->IF_Takeoff->ReportTitle1, "Job:");
  EXPECT_EQ(form_->IF_Takeoff->ReportTitle2, "Location:");
  EXPECT_EQ(form_->CurrentCell().Units, 2);
  EXPECT_EQ(form_->Project().PrintCaption(1), "Job:");
}

// An existing settings file wins: its Default Units=3 is used and the registry's 2 is ignored.
TEST_F(TallyfoxIfTest, AnExistingSettingsFileIsReadAndNotMigrated) {
  registry::Registry old;
  ASSERT_TRUE(old.OpenKey("Software\\Quenbridge\\TallyfoxXL", true));
  old.WriteInteger("Default Units", 2);
  WriteSettings("[Main]\nDefault Units=3\nUse Styles=0\nTheme Name=No Such Theme\nExcel Version=15\n");

  Create();
  EXPECT_EQ(form_->IF_Takeoff->DefaultUnits, 3);
  EXPECT_FALSE(form_->GetUseStyles());
  EXPECT_EQ(form_->ExcelVersion(), 15);
  // A theme that cannot be applied gives way to "Windows".
  EXPECT_EQ(form_->ThemeName(), "Windows");
}

// A theme from the add-in's own list is applied unchanged and also sets the takeoff window's
// ribbon style.
TEST_F(TallyfoxIfTest, TheAddInsThemeNamesAreKept) {
  WriteSettings("[Main]\nTheme Name=Ruby Graphite\nExcel Version=13\n");
  Create();
  EXPECT_EQ(form_->ThemeName(), "Ruby Graphite");
  EXPECT_EQ(ui::CurrentTheme(), "Ruby Graphite");
  EXPECT_EQ(form_->IF_Takeoff->Window()->RibbonStyle(), TRibbonStyle::Office2010Black);
  // The theme is set back so later tests start from "Windows".
  ui::SetTheme("Windows");
}

TEST_F(TallyfoxIfTest, ABadCellTextNamesTheCellOfTheLastSRC) {
  Create();
  form_->SetSRC("Sheet1!$B$2");
  dialogs_.Expect("Invalid drawing format in cell B2 on line 1 of 1 - \"3,2,1,1\".", ui::mrOk);
  form_->Load("//Drawing Data//\r\n3,2,1,1\r\n");
}

// The header given to SetDefaultHeader says ProjectUnits=1 and DefaultLengthRounding=0, but
// NewProject replaces them with the settings' 2 and 3. The key "DefaultRound Up" keeps its space,
// as the form writes it.
TEST_F(TallyfoxIfTest, ANewProjectTakesTheDefaults) {
  WriteSettings("[Main]\nDefault Units=2\nDefault Length Rounding=3\nDefault Round Up=1\n"
                "Default Use Dual Scale=1\nDefault Dual Scale=1\n");
  Create();
  form_->SetDefaultHeader("//Drawing Data//\r\nProjectUnits=1\r\nDefaultLengthRounding=0\r\n");
  form_->NewProject();
  EXPECT_EQ(form_->GetUnits(), 2);
  EXPECT_TRUE(form_->GetNewCell());
  const QString header = form_->GetDefaultHeader();
  EXPECT_TRUE(header.contains("\r\nProjectUnits=2\r\n"));
  EXPECT_TRUE(header.contains("\r\nDefaultLengthRounding=3\r\nDefaultRound Up=1\r\n"
                              "DefaultUseDualScale=1\r\nDefaultDualScale=1\r\n"));
}

// Without prior keys, the full save writes every key of kFullSave in order. Style File defaults
// under the public documents folder, Excel Version to 13 and Use Styles to 1.
TEST_F(TallyfoxIfTest, TheFullSaveWritesSectionMainInItsOrder) {
  Create();
  form_->SaveAllSettings();
  EXPECT_EQ(MainKeys(), kFullSave);
  EXPECT_EQ(MainValue("Style File"), home_.FilePath("public") + "/Quenbridge/Tallyfox XL/StyleSets.ini");
  EXPECT_EQ(MainValue("Excel Version"), "13");
  EXPECT_EQ(MainValue("Use Styles"), "1");
}

// Only the title choice is written on destruction. The changed Use Styles and units are not saved,
// so the file keeps Use Styles=1, and the new key is appended after it.
TEST_F(TallyfoxIfTest, DestructionWritesOnlyTheTitleChoice) {
  WriteSettings("[Main]\nUse Styles=1\n");
  Create();
  form_->IF_Takeoff->SetOnlyShowTitleNew(true);
  form_->IF_Takeoff->SetUseStyles(false);
  form_->IF_Takeoff->DefaultUnits = 2;
  form_.reset();
  EXPECT_EQ(MainKeys(), QStringList({"Use Styles", "Only Show Title on New Project"}));
  EXPECT_EQ(MainValue("Use Styles"), "1");
  EXPECT_EQ(MainValue("Only Show Title on New Project"), "1");
}

TEST_F(TallyfoxIfTest, ACellTextComesBackExactlyThroughDrawingData) {
  // A two-inch line at 1" = 1', ended.
  WriteSettings(kButtons);
  // The presses on button 0 at x 1000 and x 3000 are 2000 counts apart, two inches at 1,000 counts
  // per inch. Button 2 then ends the line and button 1 stops digitizing, as kButtons maps them.
  Create(QString(kAxes) + "press 1000 1000 0\npress 3000 1000 0\npress 3000 1000 2\npress 3000 1000 1\n");
  form_->SetSRC("Sheet1!$A$1");
  TJebCustomDigitizer_InterfaceXL& takeoff = *form_->IF_Takeoff;
  // The form hands the component the cell's address without its sheet.
  takeoff.SetSRC(form_->GetSRC());
  takeoff.SetUnits(1);
  takeoff.SetScale("1\" = 1'");
  takeoff.SetFactor(12);
  // When the digitizing window opens, the replay clock is moved on by 100,000 ms so the scripted
  // presses after the wait are played.
  driver_.Next("frmDigCtrl_xl").Do([this](QWidget&) { replay_.Clock().Advance(100000); });
  double length = -1;
  ASSERT_EQ(takeoff.Digitize_ContLength(length), ui::mrOk);
  ASSERT_NEAR(length, 2, 1e-9);

  const QString text = form_->GetDrawingData();
  ASSERT_TRUE(text.startsWith("//Drawing Data//\r\n1,")) << text.toStdString();
  // The outputs start at values the call must overwrite, -5 and true, so the expectations show
  // that IsTallyfoxCell set them.
  int drawingNo = -5;
  QString cellScale, factorString, cellType;
  bool newCell = true;
  EXPECT_TRUE(form_->IsTallyfoxCell(text, drawingNo, cellScale, factorString, cellType, newCell));
  EXPECT_EQ(drawingNo, 0);
  EXPECT_EQ(cellScale, "1\" = 1'");
  // The factor comes back as text with a comma decimal separator: factor 12 gives "12,00".
  EXPECT_EQ(factorString, "12,00");
  EXPECT_EQ(cellType, "Cont. Ln.");
  EXPECT_FALSE(newCell);

  // A cleared cell gives different text, and SetDrawingData then restores the digitized text
  // exactly.
  form_->Clear();
  const QString empty = form_->GetDrawingData();
  EXPECT_NE(empty, text);
  form_->SetDrawingData(text);
  EXPECT_EQ(form_->GetDrawingData().toStdString(), text.toStdString());
  // The data starts after the marker line's break, whatever that is.
  form_->Load(QString(text).replace("//Drawing Data//\r\n", "//Drawing Data//\n"));
  EXPECT_EQ(form_->GetDrawingData().toStdString(), text.toStdString());
  // Text with no marker loads as a cleared cell.
  form_->Load("no marker");
  EXPECT_EQ(form_->GetDrawingData().toStdString(), empty.toStdString());
}

// A complete header is returned unchanged, empty PrintCaption2 included. UseDrawingNames=1 reaches
// both the form and the takeoff component, and no update is flagged.
TEST_F(TallyfoxIfTest, TheProjectHeaderComesBackExactly) {
  Create();
  const QString header =
      "//Drawing Data//\r\nSource=XL\r\nJob=Mill Road\r\nLocation=Level 2\r\nMeasurement=J. Smith\r\n"
      "Version=3\r\nLastDrawing=0\r\nLast Manager Tab=1\r\nDualScale=1\r\nProjectUnits=2\r\n"
      "DrawingCount=1\r\nUseDrawingNames=1\r\nDefaultLengthRounding=3\r\nDefaultRound Up=1\r\n"
      "DefaultUseDualScale=0\r\nDefaultDualScale=1\r\nPrintCaption1=Job:\r\nPrintCaption2=\r\n"
      "PrintCaption3=By:\r\nShowPrintTitleDialog=0\r\n";
  form_->SetDefaultHeader(header);
  EXPECT_EQ(form_->GetDefaultHeader().toStdString(), header.toStdString());
  EXPECT_TRUE(form_->GetUseDrawingNames());
  EXPECT_TRUE(form_->IF_Takeoff->UseDrawings());
  EXPECT_FALSE(form_->UpdateRequired());

  // A header without the marker starts a new project from the settings.
  form_->SetDefaultHeader("");
  // The fresh header has an empty Job, the three default captions and the title dialog on, and
  // drawing names are turned off.
  const QString fresh = form_->GetDefaultHeader();
  EXPECT_TRUE(fresh.contains("\r\nJob=\r\n"));
  EXPECT_TRUE(fresh.contains("\r\nPrintCaption1=Project:\r\nPrintCaption2=Location:\r\n"
                             "PrintCaption3=Estimator:\r\nShowPrintTitleDialog=1\r\n"));
  EXPECT_FALSE(form_->GetUseDrawingNames());
}

// Expected record text is built by the model's own formatter, so it matches what the form parses
// and gives back.
QString DrawingRecord(const QString& name, int id) {
  TDrawingRecord record;
  record.Name = name;
  record.DrawingIndex = id;
  return MakeDrawingRecordText(record);
}

// Text before the marker is kept and returned by GetDefaultData, while the header and the two
// records after it are consumed. Record 0 is "(none)" and record 1 is "Plan 2".
TEST_F(TallyfoxIfTest, ProjectDataLoadsTheDrawingsAndKeepsItsPrefix) {
  Create();
  const QString prefix = "Thumbnail\r\nkept\r\n";
  form_->SetDefaultData(prefix + "//Drawing Data//\r\nJob=Mill Road\r\nVersion=3\r\nLastDrawing=1\r\n"
                                 "DrawingCount=2\r\n//Drawing Data Part 2//\r\n" +
                        DrawingRecord("(none)", 0) + "\r\n" + DrawingRecord("Plan 2", 1) + "\r\n");
  EXPECT_EQ(form_->GetDefaultData(), prefix);
  EXPECT_EQ(form_->IF_Takeoff->Job(), "Mill Road");
  EXPECT_TRUE(form_->GetUseDrawingNames());
  ASSERT_EQ(form_->GetDrawingCount(), 2);
  EXPECT_EQ(form_->getDrawingInfo(1), DrawingRecord("Plan 2", 1));
  EXPECT_EQ(form_->Get_VisibleDrawingName(1), "Plan 2");
  EXPECT_FALSE(form_->Get_Hidden(0));
  // After the drawing index is forced to 0, ApplyDefaults brings back the project's LastDrawing=1.
  form_->IF_Takeoff->SetDrawingIndex(0);
  form_->ApplyDefaults();
  EXPECT_EQ(form_->GetAbsoluteDrawingIndex(), 1);
  // Read back before any cell is loaded, the project keeps its last drawing.
  EXPECT_TRUE(form_->GetDefaultHeader().contains("\r\nLastDrawing=1\r\n"));

  // Selecting the other drawing keeps the cell and makes it a new one.
  form_->SetSRC("Sheet1!$C$3");
  form_->SetVisibleDrawingIndex(0);
  EXPECT_EQ(form_->GetVisibleDrawingIndex(), 0);
  EXPECT_EQ(form_->GetSRC(), "C3");
  EXPECT_TRUE(form_->GetNewCell());
  EXPECT_EQ(form_->GetCellType(), "None");
}

// An address containing a comma raises an error dialog and is refused, so the previous address B7
// stays.
TEST_F(TallyfoxIfTest, ACellAddressWithACommaIsRefusedWithAMessage) {
  Create();
  form_->SetSRC("Sheet1!$B$7");
  dialogs_.ExpectAny().Type(ui::MsgDlgType::Error);
  form_->SetSRC("Sheet1!B,7");
  // No pending expectation means the error dialog was shown.
  EXPECT_EQ(dialogs_.Pending(), 0);
  EXPECT_EQ(form_->GetSRC(), "B7");
}

// The install path is the folder of the registered in-process server path, with a trailing slash.
// The help file takes the control's base name with .chm.
TEST_F(TallyfoxIfTest, TheInstallPathComesFromTheControlsRegistration) {
  registry::Registry classes;
  classes.SetRootKey(registry::RootKey::ClassesRoot);
  ASSERT_TRUE(classes.OpenKey("CLSID\\{259EB433-2699-4D2C-A252-901C33020269}\\InprocServer32", true));
  classes.WriteString("", "/opt/tallyfox/lib/TallyfoxXL.ocx");
  ui::Help().ClearRequests();
  Create();
  EXPECT_EQ(form_->InstallPath(), "/opt/tallyfox/lib/");
  EXPECT_EQ(form_->AppFile(), "/opt/tallyfox/lib/TallyfoxXL.ocx");
  // The version reader and the about box read the control's own file.
  EXPECT_EQ(form_->GetVersionInfo1->FileName(), "/opt/tallyfox/lib/TallyfoxXL.ocx");
  EXPECT_EQ(form_->AboutBox->ExeName, "/opt/tallyfox/lib/TallyfoxXL.ocx");
  // SetAppFile retargets the version reader and the about box, but the help file stays under the
  // install path.
  form_->SetAppFile("/opt/other/Other.ocx");
  EXPECT_EQ(form_->GetVersionInfo1->FileName(), "/opt/other/Other.ocx");
  EXPECT_EQ(form_->AboutBox->ExeName, "/opt/other/Other.ocx");
  EXPECT_EQ(form_->HelpFile(), "/opt/tallyfox/lib/TallyfoxXL.chm");
  EXPECT_EQ(form_->IF_Takeoff->HelpFile(), "/opt/tallyfox/lib/TallyfoxXL.chm");
  const ui::HelpService::Request started{ui::HelpService::Kind::Initialize, "/opt/tallyfox/lib/TallyfoxXL.chm"};
  // The help requests were cleared before Create, so the first one, an Initialize with the derived
  // help file, was made while the form was built.
  EXPECT_EQ(ui::Help().Requests().front(), started);

  // The help file put reaches the scale dialog and its hand-entry form.
  const QString help = "/opt/tallyfox/help/Other.chm";
  form_->SetHelpFile(help);
  auto helpFileOf = [](QWidget& window) { return dynamic_cast<ui::Form&>(window).HelpFile(); };
  // btnManual opens dlgGetFactor from the scale dialog; both windows are checked for the new help
  // file, then both are cancelled.
  driver_.Next("dlgScale_v2")
      .Do([&](QWidget& window) { EXPECT_EQ(helpFileOf(window), help); })
      .Click("btnManual")
      .Click("btnCancel");
  driver_.Next("dlgGetFactor").Do([&](QWidget& window) { EXPECT_EQ(helpFileOf(window), help); }).Click("btnCancel");
  EXPECT_EQ(form_->ScaleDlg->Execute_Int(), ui::mrCancel);

  // The flag picks the add-in name: false gives TallyfoxXL.xla, true gives TallyfoxXL_ plus the
  // major version, the 7 of "7.2", with .xlam.
  form_->digitize_setVersion("7.2", false);
  EXPECT_EQ(form_->XLAVersion(), "7.2");
  EXPECT_EQ(form_->XLAName(), "/opt/tallyfox/lib/TallyfoxXL.xla");
  form_->digitize_setVersion("7.2", true);
  EXPECT_EQ(form_->XLAName(), "/opt/tallyfox/lib/TallyfoxXL_7.xlam");
}

// The list holds 20 images, so 19 is the last one.
TEST_F(TallyfoxIfTest, CopyImagePutsTheImageOnTheClipboardAndNothingOutsideTheList) {
  Create();
  ASSERT_EQ(form_->ImageList1.Count(), 20);
  form_->CopyImage(19);
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), QSize(16, 16));
  // Fuchsia is the images' transparent colour.
  EXPECT_EQ(qAlpha(copied.convertToFormat(QImage::Format_ARGB32).pixel(15, 0)), 0);
  // Image 0 is copied after each out-of-range call, so the next null check shows that an
  // out-of-range index empties the clipboard rather than leaving the previous image.
  for (int index : {20, -1}) {
    form_->CopyImage(index);
    EXPECT_TRUE(QApplication::clipboard()->image().isNull()) << index;
    form_->CopyImage(0);
  }
}

}  // namespace
}  // namespace tallyfox
