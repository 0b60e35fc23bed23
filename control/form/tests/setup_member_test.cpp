// digitize_Setup through the control form: the setup dialog under the modal
// driver on a replayed tablet, and what OK, Cancel and a failure leave in the
// control's settings file.
#include "control/form/tallyfox_if.h"
#include "control/form/tests/control_home.h"

#include "platform/ini/ini_file.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "platform/ui/themes.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The default replayed tablet: axes, a named device and cursor, then a wait; tests that need
// presses append them to this script.
constexpr const char* kTablet = "axes 0 24000 0 18000 1\ndevice Demo tablet\ncursor 4 1 Demo puck\nwait 10\n";
// The default settings: units 1, report title "Project:", the Windows theme and actions for cursor
// buttons 0 and 1.
constexpr const char* kSettings =
    "[Main]\nUse Styles=0\nDefault Units=1\nReport Title 1=Project:\nTheme Name=Windows\n"
    "[Buttons]\nButton0_Action=1\nButton1_Action=2\n";

// The keys of section "Main" in the order of the control's full save.
const QStringList kFullSave{"Only Show Title on New Project", "Use Styles", "Auto Update Check",
                            "Automatic Conversion",           "Style File", "Report Title 1",
                            "Report Title 2",                 "Report Title 3", "Fast Comment Selection",
                            "Default Units",                  "Default Length Rounding", "Default Round Up",
                            "Default Use Dual Scale",         "Default Dual Scale", "Theme Name",
                            "Excel Version"};

// Create writes the settings file and starts the tablet script, and only then builds the form, so
// the form finds both; each helper call opens the settings file again through IniFile::Open, so it
// reads what the form saved last.
class SetupMemberTest : public ::testing::Test {
 protected:
  void Create(const QByteArray& settings = kSettings, const QString& script = kTablet) {
    home_.WriteSettings(settings);
    replay_.Play(script);
    form_ = std::make_unique<TTallyfox_IF>();
  }
  // The form goes first, then the theme is set back to Windows, since a test can leave another
  // theme current.
  void TearDown() override {
    form_.reset();
    ui::SetTheme("Windows");
  }
  std::shared_ptr<ini::IniFile> Settings() const { return ini::IniFile::Open(home_.SettingsFile()); }
  // "absent" as the default tells a missing key from one saved as an empty value.
  QString Main(const char* key) const { return Settings()->ReadString(u"Main", QString(key), "absent"); }
  // The whole section as key=value lines in the file's key order, so two snapshots compare as one
  // string; an empty or missing section gives an empty string.
  QString Section(const char* section) const {
    QStringList lines;
    for (const QString& key : Settings()->ReadSection(QString(section))) {
      lines << key + "=" + Settings()->ReadString(QString(section), key, "");
    }
    return lines.join('\n');
  }
  // A style file in the public documents, the control's default one.
  QString WriteStyleFile(const QByteArray& text) {
    // The style file path under the public documents folder, with its folders made first; the
    // QFile closes when it leaves scope, before any form reads the file.
    const QString name = home_.FilePath("public/Quenbridge/Tallyfox XL/StyleSets.ini");
    EXPECT_TRUE(QDir().mkpath(QFileInfo(name).absolutePath()));
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return name;
  }

  tablet::testing::ReplayTablet replay_;  // first: it outlives the form
  ControlHome home_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TTallyfox_IF> form_;
};

TEST_F(SetupMemberTest, OkAppliesTheChoicesAndSavesTheWholeMainSection) {
  // No section "Main" yet, so that the save's order shows; the default style
  // file exists.
  WriteStyleFile("[Demo House]=0\n  Ground Floor=255,0,0,1,4,1,3,\n");
  Create("[Buttons]\nButton0_Action=1\n");
  // The first theme name on offer is chosen in lbThemes and is then expected in the settings, on
  // the form and as the current theme.
  const QString theme = ui::ThemeNames().first();
  driver_.Next("dlgSetup")
      .Click("rgDefaultUnits_2")
      .Select("pcSetup", 6)  // Reports
      .SetText("edtReportTitle1", "Job:")
      .Select("pcSetup", 0)  // Options
      .SetChecked("chkUseDrawings", true)
      .Click("rgMovement_3")
      .Do([&](QWidget& window) {
        auto* themes = window.findChild<QListWidget*>("lbThemes");
        themes->setCurrentItem(themes->findItems(theme, Qt::MatchExactly).first());
      })
      .Click("btnOK");
  EXPECT_EQ(form_->digitize_Setup(), ui::mrOk);
  // The window's options share the section; the control's keys come in order.
  QStringList saved = Settings()->ReadSection(u"Main");
  // Keys saved by other writers are dropped while the rest keep their file order, so the
  // comparison checks that every full-save key is there and in this order.
  saved.removeIf([](const QString& key) { return !kFullSave.contains(key); });
  EXPECT_EQ(saved, kFullSave);
  EXPECT_EQ(Main("Default Units"), "2");
  EXPECT_EQ(Main("Report Title 1"), "Job:");
  EXPECT_EQ(Main("Theme Name"), theme);
  EXPECT_EQ(form_->ThemeName(), theme);
  EXPECT_EQ(ui::CurrentTheme(), theme);
  // The project takes the defaults.
  EXPECT_EQ(form_->Project().PrintCaption(1), "Job:");
  // Movement option 3 shows up as a window movement of 100 and is saved as Trace Resolution 100.
  EXPECT_EQ(form_->IF_Takeoff->Window()->Movement(), 100);
  EXPECT_EQ(Main("Trace Resolution"), "100");
  EXPECT_EQ(Main("Use Drawing Names"), "1");
  EXPECT_TRUE(form_->IF_Takeoff->DefaultUseDrawings());
}

TEST_F(SetupMemberTest, TheStylesPageAndEditShortcutsUseTheWindowsOwn) {
  // One set, Demo House, with two styles, so the tree shows one top-level item whose single child
  // is the group with two children.
  WriteStyleFile("[Demo House]=0\n  Ground Floor=255,0,0,1,4,1,3,\n  Outlets=16711680,-1,0,1,4,2,3,Out\n");
  Create("[Main]\nUse Styles=1\nTheme Name=Windows\n");
  driver_.Next("dlgSetup")
      .Do([](QWidget& window) {
        auto* pages = window.findChild<QTabWidget*>("pcSetup");
        pages->setCurrentWidget(window.findChild<QWidget*>("tsStyles"));
        auto* tree = window.findChild<QTreeWidget*>("StyleTreeView");
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
        const QTreeWidgetItem* group = tree->topLevelItem(0)->child(0);
        EXPECT_EQ(group->text(0), "Demo House");
        EXPECT_EQ(group->childCount(), 2);
      })
      .Select("pcSetup", 2)  // Takeoff Window
      .Click("btnEditShortcuts")
      .Click("btnCancel");
  // Queued after the setup dialog's steps because btnEditShortcuts opens this editor from within
  // dlgSetup; both dialogs are cancelled, and the run answers mrCancel.
  driver_.Next("dlgShortcutEditor").Click("btnCancel");
  EXPECT_EQ(form_->digitize_Setup(), ui::mrCancel);
}

TEST_F(SetupMemberTest, CancelLeavesMainAndTheButtonsUntouched) {
  Create();
  driver_.Next("dlgSetup").Click("btnOK");
  form_->digitize_Setup();  // a first run writes what the control keeps
  const QString main = Section("Main");
  const QString buttons = Section("Buttons");
  // The second run changes the units and a button action and then cancels; Main, Buttons and the
  // in-memory DefaultUnits must all stay at the first run's values.
  driver_.Next("dlgSetup")
      .Click("rgDefaultUnits_2")
      .Do([](QWidget& window) {
        auto* pages = window.findChild<QTabWidget*>("pcSetup");
        pages->setCurrentWidget(window.findChild<QWidget*>("tsButtons"));
      })
      .Click("rgAction_7")
      .Click("btnCancel");
  EXPECT_EQ(form_->digitize_Setup(), ui::mrCancel);
  EXPECT_EQ(Section("Main"), main);
  EXPECT_EQ(Section("Buttons"), buttons);
  EXPECT_EQ(form_->IF_Takeoff->DefaultUnits, 1);
}

TEST_F(SetupMemberTest, AFailureIsShownAndAnswersThree) {
  Create();
  // A folder where the style file should be: OK finds it, saving fails.
  const QString folder = home_.FilePath("public/folder");
  QDir().mkpath(folder);
  // Any error box, answered OK with help context 0; Pending 0 after the run shows it was shown.
  dialogs_.ExpectAny(ui::mrOk).Type(ui::MsgDlgType::Error).HelpContext(0);
  driver_.Next("dlgSetup").SetChecked("chkUseStyles", true).SetText("edtStyleFile", folder).Click("btnOK");
  // The failed save is answered with mrAbort.
  EXPECT_EQ(form_->digitize_Setup(), ui::mrAbort);
  EXPECT_EQ(dialogs_.Pending(), 0);
}

// Ruling: OK saves the style sets only when this user may write them.
TEST_F(SetupMemberTest, SharedStylesAreSavedOnlyWhenWritingIsAllowed) {
  const QByteArray ours = "[Ours]=0\n  Floor=255,0,0,1,4,1,3,\n";
  const QByteArray theirs = "[Theirs]=0\n  Wall=255,0,0,1,4,1,3,\n";
  // Each pass writes this user's set, creates a form that shares that file with Allow Writing 0 or
  // 1, and overwrites the file with the other user's set while the dialog is open.
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    const QString file = WriteStyleFile(ours);
    Create(QByteArray("[Main]\nUse Styles=1\nTheme Name=Windows\nShare Styles=1\nAllow Writing=") +
           (allowed ? "1" : "0") + "\nStyle File=" + file.toUtf8() + "\n");
    // Another user saves while this one has the dialog open.
    driver_.Next("dlgSetup").Do([&](QWidget&) { WriteStyleFile(theirs); }).Click("btnOK");
    EXPECT_EQ(form_->digitize_Setup(), ui::mrOk);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    // set is the style set list the control holds after OK; shown is the window's second cmbStyle
    // entry, the first style, or empty when the box holds one item or none.
    const QString set = form_->IF_Takeoff->GetStyleSetControl()->SetList()->Text();
    // The window's style tools show the set as it stands after OK.
    const auto* styles = form_->IF_Takeoff->FrmDigCtrl()->findChild<QComboBox*>("cmbStyle");
    ASSERT_NE(styles, nullptr);
    const QString shown = styles->count() > 1 ? styles->itemText(1) : QString();
    // In both cases the file keeps the other user's set; with writing allowed the window still
    // shows this user's Floor, and without it both the list and the window show the other user's
    // Wall.
    if (allowed) {
      // No style was edited here: the other user's save stays.
      EXPECT_TRUE(text.contains("Theirs")) << text.toStdString();
      EXPECT_EQ(shown.trimmed(), "Floor");
    } else {
      EXPECT_TRUE(text.contains("Theirs")) << text.toStdString();
      EXPECT_TRUE(set.contains("Theirs")) << set.toStdString();
      EXPECT_EQ(shown.trimmed(), "Wall");
    }
    // Reset on each pass so the next Create builds a fresh form over rewritten settings.
    form_.reset();
  }
}

TEST_F(SetupMemberTest, LocatingTheCardFromSetupIsSavedOnOk) {
  // Two presses after the default script; the second one's coordinates are expected back as
  // Template Right and Template Top.
  Create(kSettings, QString(kTablet) + "press 10000 5000 0\npress 13400 5900 0\n");
  driver_.Next("dlgSetup").Click("btnLocateHorizontal").Do([](QWidget& window) {
    EXPECT_TRUE(window.findChild<QAbstractButton*>("btnLocateHorizontal")->isChecked());
  }).Click("btnOK");
  // Advancing the replay clock in dlgLocateTemplate lets the two presses arrive while it is open.
  driver_.Next("dlgLocateTemplate").Do([&](QWidget&) { replay_.Clock().Advance(1000); });
  EXPECT_EQ(form_->digitize_Setup(), ui::mrOk);
  EXPECT_TRUE(form_->IF_Takeoff->Window()->CommandTemplateLocated());
  EXPECT_EQ(Main("Template Right"), "13400");
  EXPECT_EQ(Main("Template Top"), "5900");
}

TEST_F(SetupMemberTest, WithEnableWhileDigitizingTheCardShowsAsNotEnabled) {
  Create("[Main]\nUse Styles=0\nTheme Name=Windows\nTemplate Left=10000\nTemplate Bottom=5000\n"
         "Template Right=13400\nTemplate Top=5900\nTemplate Enabled=1\nTemplate Enabled while Digitizing=1\n");
  // Though Template Enabled is 1, chkTemplateEnable shows unchecked because Enabled while
  // Digitizing is set; clicking it and OK enables the command template and saves Enabled while
  // Digitizing as 0.
  driver_.Next("dlgSetup").Do([](QWidget& window) {
    EXPECT_FALSE(window.findChild<QAbstractButton*>("chkTemplateEnable")->isChecked());
    EXPECT_TRUE(window.findChild<QAbstractButton*>("chkTemplateEnableWhile")->isChecked());
    EXPECT_TRUE(window.findChild<QAbstractButton*>("btnLocateHorizontal")->isChecked());
  }).Click("chkTemplateEnable").Click("btnOK");
  EXPECT_EQ(form_->digitize_Setup(), ui::mrOk);
  EXPECT_TRUE(form_->IF_Takeoff->Window()->CommandTemplateEnabled());
  EXPECT_EQ(Main("Template Enabled while Digitizing"), "0");
}

TEST_F(SetupMemberTest, WithoutATabletDriverTheDialogIsAViewer) {
  // With no tablet driver the form shows a message box when it is constructed, so the box is
  // queued before the form is made; the dialog then hides the Buttons page, and OK still answers
  // mrOk.
  home_.WriteSettings(kSettings);
  replay_.PlayNoDriver();
  dialogs_.ExpectAny(ui::mrOk);  // the Wintab box
  form_ = std::make_unique<TTallyfox_IF>();
  driver_.Next("dlgSetup").Do([](QWidget& window) {
    auto* pages = window.findChild<QTabWidget*>("pcSetup");
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(window.findChild<QWidget*>("tsButtons"))));
  }).Click("btnOK");
  EXPECT_EQ(form_->digitize_Setup(), ui::mrOk);
}

}  // namespace
}  // namespace tallyfox
