// The setup dialog under the modal driver: its pages, the cursor and button
// pages on a replayed tablet, the styles rule, the style file, Default and OK.
#include "takeoff/setup/dlg_tfx_setup.h"

#include "platform/ini/ini_file.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/help_service.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "platform/ui/themes.h"
#include "takeoff/setup/radio_choice.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The replayed tablet has one device and three cursors. The list test expects each cursor to
// appear under its name and button count, and the second (16 buttons) to be chosen as the active
// one.
constexpr const char* kCursors = "axes 0 24000 0 18000 1\ndevice Demo tablet\ncursor 4 0 Demo puck\n"
                                 "cursor 16 1 Sixteen button cursor\ncursor 1 0 Pen\n";

QStringList TabNames(const QTabBar& bar) {
  QStringList names;
  for (int i = 0; i < bar.count(); ++i) names << bar.tabText(i);
  return names;
}

// Pages hidden by the dialog stay in the tab widget, so visibility is asked of the tab rather than
// of the page.
bool TabShown(const QTabWidget& pages, const QWidget* page) { return pages.isTabVisible(pages.indexOf(page)); }

class SetupDialogTest : public ::testing::Test {
 protected:
  // WriteOnly truncates, so each call leaves exactly `text` in the settings file. A failed ASSERT
  // returns only from this helper, not from the test.
  void Write(const QString& text) {
    QFile file(Settings());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
  }
  QString Settings() const { return replay_.FilePath("settings.ini"); }
  QString Read(const char* section, const char* key) {
    // The "absent" default tells a key that was never written from a stored value. The file is
    // opened again on each call, so it sees what the dialog saved.
    return ini::IniFile::Open(Settings())->ReadString(QString(section), QString(key), "absent");
  }
  // A dialog as the takeoff component makes it, on the tablet of `script`.
  void Make(const QString& script) {
    // An empty script plays the tablet with no driver; the viewer-mode test uses this.
    if (script.isEmpty()) {
      replay_.PlayNoDriver();
    } else {
      replay_.Play(script);
    }
    // Calling Make again replaces the tablet and the dialog, so one test can show several fresh
    // dialogs in turn.
    tablet_ = std::make_unique<TJebTabletInterface>();
    dialog_ = std::make_unique<TdlgTfxSetup>();
    dialog_->SetINIFile(Settings());
    // The dialog's own keys go to "Setup", while the button table keeps to "Buttons"; the reads
    // below check both sections.
    dialog_->SetINISection("Setup");
    dialog_->SetUseINI(true);
    dialog_->SetTabletInterface(tablet_.get());
    dialog_->SetUseStyles(false);
  }

  // Members are destroyed in reverse order: the dialog goes first, then the tablet it points at,
  // and the replay outlives both.
  tablet::testing::ReplayTablet replay_;
  ScriptedMessageDialogs messages_;
  ModalDriver driver_;
  std::unique_ptr<TJebTabletInterface> tablet_;
  std::unique_ptr<TdlgTfxSetup> dialog_;
};

TEST_F(SetupDialogTest, PagesCaptionAndHelpContexts) {
  Make(kCursors);
  QStringList pages;
  for (int i = 0; i < dialog_->pcSetup->count(); ++i) pages << dialog_->pcSetup->tabText(i);
  // The cursor and button pages sit between the general pages, after "Takeoff Window".
  EXPECT_EQ(pages, QStringList({"Options", "Project", "Takeoff Window", "Cursor Style", "Buttons", "Styles",
                                "Reports", "Themes"}));
  EXPECT_EQ(dialog_->windowTitle(), "Tallyfox XL Setup");
  EXPECT_TRUE(dialog_->btnRec->isHidden());
  EXPECT_TRUE(dialog_->btnApply->isHidden());
  EXPECT_EQ(ui::Form::WidgetHelpContext(dialog_->btnDefault), 2600);
  struct {
    QWidget* page;
    int context;
  } const contexts[] = {{dialog_->tsTakeoffWindow, 2250}, {dialog_->tsCursorStyle, 2530},
                        {dialog_->tsButtons, 2560},       {dialog_->tsReports, 2400},
                        {dialog_->tsThemes, 2100},        {dialog_->tsProject, 2100}};
  // The driver's steps run once the window named "dlgSetup" is shown; they wait until ShowModal
  // below is called.
  driver_.Next("dlgSetup").Do([&](QWidget&) {
    EXPECT_EQ(dialog_->HelpContext(), 2100);  // the Options page is active
    // The loop leaves the Project page current, which is why the help request below carries 2100.
    for (const auto& c : contexts) {
      dialog_->pcSetup->setCurrentWidget(c.page);
      EXPECT_EQ(dialog_->HelpContext(), c.context) << c.page->objectName().toStdString();
    }
    ui::Help().ClearRequests();
    dialog_->btnHelp->click();
    ASSERT_EQ(ui::Help().Requests().size(), 1u);
    EXPECT_EQ(ui::Help().Requests().back().context, 2100);  // the Project page carries none
  }).Click("btnCancel");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrCancel);
}

TEST_F(SetupDialogTest, CursorsFromTheTabletAndButtonsSavedOnlyOnOk) {
  // Stored actions for buttons 0 and 1, which the first two tabs must show.
  Write("[Buttons]\nButton0_Action=1\nButton1_Action=2\n");
  Make(kCursors);
  driver_.Next("dlgSetup").Do([&](QWidget&) {
    ASSERT_EQ(dialog_->lbCursorTypes->count(), 3);
    EXPECT_EQ(dialog_->lbCursorTypes->item(0)->text(), "Demo puck with 4 buttons");
    EXPECT_EQ(dialog_->lbCursorTypes->item(1)->text(), "Sixteen button cursor");
    // "Sixteen button cursor" already says "button", so it keeps its name; the others get the
    // count added.
    EXPECT_EQ(dialog_->lbCursorTypes->item(2)->text(), "Pen with 1 buttons");
    EXPECT_EQ(dialog_->lblCursor->text(), "Select cursor type from the list below.");
    // The active cursor is chosen.
    EXPECT_EQ(dialog_->Cursor(), 1);
    EXPECT_EQ(dialog_->NumButtons(), 16);
    // Choosing the 4-button puck gives four tabs. The name source starts at 1, which is default
    // naming, so they read "0" to "3".
    dialog_->lbCursorTypes->setCurrentRow(0);
    dialog_->pcSetup->setCurrentWidget(dialog_->tsButtons);
    EXPECT_EQ(TabNames(*dialog_->tcButtons), QStringList({"0", "1", "2", "3"}));
    EXPECT_TRUE(dialog_->rgAction->Button(1)->isChecked());
    // The new action lives only in the dialog until OK; the read after OK shows "9" replacing the
    // stored 1.
    dialog_->rgAction->Button(9)->click();
    // Leaving tab 0 stores its page, then tab 1 shows button 1's stored action 2.
    dialog_->tcButtons->setCurrentIndex(1);
    EXPECT_TRUE(dialog_->rgAction->Button(2)->isChecked());
    dialog_->cbSound->setCurrentIndex(1);
  }).Click("btnOK");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrOk);
  EXPECT_EQ(Read("Buttons", "Button0_Action"), "9");
  EXPECT_EQ(Read("Buttons", "Button1_SoundAction"), "1");
  // The chosen row, 0, is saved under "Setup" and not with the buttons.
  EXPECT_EQ(Read("Setup", "Cursor Selection"), "0");

  // Cancel saves no button, only the placement and the cursor.
  Make(kCursors);
  driver_.Next("dlgSetup").Do([&](QWidget&) {
    dialog_->pcSetup->setCurrentWidget(dialog_->tsButtons);
    // Leaving the Buttons page stores the click into the table, yet Cancel keeps it from the file,
    // so Button0_Action stays "9".
    dialog_->rgAction->Button(4)->click();
    dialog_->pcSetup->setCurrentWidget(dialog_->tsOptions);
  }).Click("btnCancel");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrCancel);
  EXPECT_EQ(Read("Buttons", "Button0_Action"), "9");
}

// Ruling: the persisted cursor is taken only when it names a listed cursor.
TEST_F(SetupDialogTest, ThePersistedCursorOnlyWhenListedAndNoneWithoutCursors) {
  // No cursor here is marked active, so the persisted selection decides.
  const char* inactive = "axes 0 24000 0 18000 1\ncursor 4 0 Puck\ncursor 3 0 Stylus\n";
  const struct {
    const char* persisted;
    int chosen;
  } cases[] = {{"1", 1}, {"5", 0}, {"-1", 0}};
  for (const auto& c : cases) {
    Write(QStringLiteral("[Setup]\nCursor Selection=%1\n").arg(c.persisted));
    Make(inactive);
    driver_.Next("dlgSetup").Do([&](QWidget&) { EXPECT_EQ(dialog_->Cursor(), c.chosen) << c.persisted; }).Click("btnCancel");
    dialog_->ShowModal();
  }

  Write("[Setup]\nCursor Selection=2\n");
  // With no cursors the persisted 2 is ignored, and OK writes -1.
  Make("axes 0 24000 0 18000 1\n");
  driver_.Next("dlgSetup").Do([&](QWidget&) {
    EXPECT_EQ(dialog_->lbCursorTypes->count(), 0);
    EXPECT_EQ(dialog_->Cursor(), -1);
    EXPECT_TRUE(dialog_->lblCursor->text().startsWith("Wintab is not reporting information on your pointing device."));
    EXPECT_FALSE(dialog_->btnRecommended->isEnabled());
    dialog_->pcSetup->setCurrentWidget(dialog_->tsButtons);
    EXPECT_EQ(dialog_->tcButtons->count(), 0);
    EXPECT_FALSE(dialog_->rgAction->isEnabled());
  }).Click("btnOK");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrOk);
  EXPECT_EQ(Read("Setup", "Cursor Selection"), "-1");
}

TEST_F(SetupDialogTest, AVirtualTabletNamesClicksAndRecommendsItsActions) {
  Make("axes 0 24000 0 18000 1\nvirtual-tablet\ncursor 3 1 Mouse\n");
  driver_.Next("dlgSetup").Do([&](QWidget&) {
    // On a virtual tablet the Buttons page is captioned "Actions", and the naming choice is
    // disabled because the tabs carry click names.
    EXPECT_EQ(dialog_->pcSetup->tabText(dialog_->pcSetup->indexOf(dialog_->tsButtons)), "Actions");
    EXPECT_FALSE(dialog_->rgButtonNames->isEnabled());
    // The virtual tablet's recommendation for three buttons is {1, 10, 2}, so the tabs show 1 and
    // 10 and button 2 is saved as "2".
    dialog_->btnRecommended->click();
    dialog_->pcSetup->setCurrentWidget(dialog_->tsButtons);
    EXPECT_EQ(TabNames(*dialog_->tcButtons), QStringList({"Left Click", "Right Click", "Middle Click"}));
    EXPECT_TRUE(dialog_->rgAction->Button(1)->isChecked());
    dialog_->tcButtons->setCurrentIndex(1);
    EXPECT_TRUE(dialog_->rgAction->Button(10)->isChecked());
  }).Click("btnOK");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrOk);
  EXPECT_EQ(Read("Buttons", "Button2_Action"), "2");
}

TEST_F(SetupDialogTest, StoredValuesNoChoiceShowsStayAsStored) {
  // Action 14 and sound 9 match no radio button or sound entry.
  Write("[Buttons]\nButton0_Action=14\nButton0_SoundAction=9\n");
  Make(kCursors);
  // Units 7 and rounding 9 match no item either, so the controls show nothing while the getters
  // keep the values.
  dialog_->SetDefaultUnits(7);
  dialog_->SetDefaultLengthRounding(9);
  driver_.Next("dlgSetup").Do([&](QWidget&) {
    EXPECT_EQ(dialog_->rgDefaultUnits->ItemIndex(), -1);
    EXPECT_EQ(dialog_->cbLengthRounding->currentIndex(), -1);
    dialog_->pcSetup->setCurrentWidget(dialog_->tsButtons);
    EXPECT_EQ(dialog_->rgAction->ItemIndex(), -1);
    EXPECT_EQ(dialog_->cbSound->currentIndex(), -1);
    // Tabs with nothing chosen are not stored back, so 14 and 9 survive OK.
    dialog_->tcButtons->setCurrentIndex(2);  // visiting writes nothing
    dialog_->tcButtons->setCurrentIndex(0);
  }).Click("btnOK");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrOk);
  EXPECT_EQ(dialog_->DefaultUnits(), 7);
  EXPECT_EQ(dialog_->DefaultLengthRounding(), 9);
  EXPECT_EQ(Read("Buttons", "Button0_Action"), "14");
  EXPECT_EQ(Read("Buttons", "Button0_SoundAction"), "9");
}

TEST_F(SetupDialogTest, ViewerModeHidesTheDigitizerAndSavesNoButtons) {
  Make("");
  dialog_->SetViewerMode(true);
  driver_.Next("dlgSetup").Do([&](QWidget&) {
    EXPECT_FALSE(TabShown(*dialog_->pcSetup, dialog_->tsCursorStyle));
    EXPECT_FALSE(TabShown(*dialog_->pcSetup, dialog_->tsButtons));
    EXPECT_TRUE(dialog_->rgMovement->isHidden());
    EXPECT_TRUE(dialog_->gbTemplate->isHidden());
  }).Click("btnOK");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrOk);
  // "absent" shows the button table wrote nothing, not even its NameSource.
  EXPECT_EQ(Read("Buttons", "NameSource"), "absent");
}

TEST_F(SetupDialogTest, PropertiesAndTheirControls) {
  Make(kCursors);
  TdlgTfxSetup& d = *dialog_;
  // Each tuple is (written, item, read): 33 is unknown and shows item 2, which reads back as 50.
  for (const auto& [written, item, read] : {std::tuple{10, 0, 10}, std::tuple{50, 2, 50}, std::tuple{33, 2, 50},
                                            std::tuple{100, 3, 100}}) {
    d.SetMovement(written);
    EXPECT_EQ(d.rgMovement->ItemIndex(), item) << written;
    EXPECT_EQ(d.Movement(), read) << written;
  }
  d.SetDefaultUnits(1);
  d.SetDefaultLengthRounding(5);
  EXPECT_EQ(d.cbLengthRounding->currentText(), "8\"");
  EXPECT_EQ(d.DefaultLengthRounding(), 5);
  // Setting the same units again must not reset the rounding choice.
  d.SetDefaultUnits(1);  // the same units keep the selection
  EXPECT_EQ(d.DefaultLengthRounding(), 5);
  d.rgDefaultUnits->Button(2)->click();  // metric: "None"
  EXPECT_EQ(d.cbLengthRounding->currentText(), "None");
  EXPECT_EQ(d.DefaultUnits(), 2);
  d.SetTakeoffCurrent(true);
  // Setting Show All after Takeoff Current leaves Takeoff Current false, so the two exclude each
  // other.
  d.SetShowAll(true);
  EXPECT_FALSE(d.TakeoffCurrent());
  EXPECT_TRUE(d.ShowAll());
  d.SetPrintMetaFiles(true);
  EXPECT_FALSE(d.PrintMetaFiles());
  d.SetUseDualScaleDefault(false);
  // The dual-scale choice is enabled only while its checkbox is checked.
  EXPECT_FALSE(d.rgDualScale->isEnabled());
  d.chkUseDualScale->click();
  EXPECT_TRUE(d.rgDualScale->isEnabled());
  // The card: the located button follows the orientation.
  d.SetCommandTemplateVertical(true);
  d.SetCommandTemplateLocated(true);
  EXPECT_TRUE(d.btnLocateVertical->isChecked());
  EXPECT_FALSE(d.btnLocateHorizontal->isChecked());
  d.SetCommandTemplateVertical(false);
  EXPECT_TRUE(d.btnLocateHorizontal->isChecked());
  EXPECT_TRUE(d.CommandTemplateLocated());
  // Enable and Enable While Digitizing exclude each other.
  d.chkTemplateEnableWhile->click();
  d.chkTemplateEnable->click();
  EXPECT_TRUE(d.CommandTemplateEnabled());
  EXPECT_FALSE(d.CommandTemplateEnableWhile());
  d.chkTemplateEnableWhile->click();
  EXPECT_FALSE(d.CommandTemplateEnabled());
  // A theme name written is the chosen one, listed or not.
  d.SetThemeName(ui::ThemeNames().first());
  EXPECT_EQ(d.lbThemes->currentItem()->text(), ui::ThemeNames().first());
  // An unlisted name leaves no current item, yet ThemeName still returns it.
  d.SetThemeName("No such theme");
  EXPECT_EQ(d.lbThemes->currentItem(), nullptr);
  EXPECT_EQ(d.ThemeName(), "No such theme");
  d.lbThemes->setCurrentRow(0);
  EXPECT_EQ(d.ThemeName(), d.lbThemes->item(0)->text());
}

TEST_F(SetupDialogTest, TheLocateButtonsAskTheCallerAndShowTheCardsState) {
  Make(kCursors);
  QList<bool> asked;
  // The handler records each orientation asked for and reports the card as located only for
  // horizontal.
  dialog_->OnCommandTemplateLocate = [&](bool vertical, QObject*) {
    asked << vertical;
    dialog_->SetCommandTemplateVertical(vertical);
    dialog_->SetCommandTemplateLocated(!vertical);  // the vertical one is cancelled
  };
  dialog_->btnLocateHorizontal->click();
  // After a located horizontal card, only the horizontal button is checked.
  EXPECT_TRUE(dialog_->btnLocateHorizontal->isChecked());
  dialog_->btnLocateVertical->click();
  EXPECT_EQ(asked, QList<bool>({false, true}));
  EXPECT_FALSE(dialog_->CommandTemplateLocated());
}

TEST_F(SetupDialogTest, TheStylesRule) {
  Make(kCursors);
  TdlgTfxSetup& d = *dialog_;
  const struct {
    bool use, share, allow;
    bool stylesTab, panel, allowShown;
  } cases[] = {{false, false, false, false, false, false},
               {true, false, false, true, true, false},
               {true, true, false, false, true, true},
               {true, true, true, true, true, true}};
  for (const auto& c : cases) {
    d.SetUseStyles(c.use);
    d.SetShareStyles(c.share);
    d.SetAllowWriting(c.allow);
    // Emitting the signal runs the rule without toggling the box's own check.
    d.chkAllowWriting->clicked();  // the rule runs on the box's click
    EXPECT_EQ(TabShown(*d.pcSetup, d.tsStyles), c.stylesTab) << c.use << c.share << c.allow;
    EXPECT_EQ(!d.pnlStyles->isHidden(), c.panel);
    EXPECT_EQ(!d.chkShowStylePanel->isHidden(), c.panel);
    EXPECT_EQ(!d.chkAllowWriting->isHidden(), c.allowShown);
  }
  d.SetAllowWriting(true);
  // Two clicks check Share Styles and then uncheck it; Allow Writing stays cleared afterwards.
  d.chkShareStyles->click();  // checking Share Styles clears Allow Writing
  d.chkShareStyles->click();
  EXPECT_FALSE(d.AllowWriting());
}

TEST_F(SetupDialogTest, TheStyleFileBrowseDefaultAndOk) {
  // "good" holds a StyleSets.ini, while "empty" holds none.
  const QString good = replay_.FilePath("good");
  const QString empty = replay_.FilePath("empty");
  QDir().mkpath(good);
  QDir().mkpath(empty);
  QFile file(good + "/StyleSets.ini");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Style Sets]\n");
  file.close();
  Make(kCursors);
  TStyleStringList list;
  QStringList applied;
  // The handler hands the dialog the test's list, which SetList is later compared against.
  dialog_->OnChangeStyleFile = [&](const QString& newFile, TStyleStringList*& newList, QObject*) {
    applied << newFile;
    newList = &list;
  };
  dialog_->SetUseStyles(true);
  dialog_->SetStyleFile(good + "/StyleSets.ini");
  QString chosen;
  ui::FileRequest request;
  // SetFileChooser returns the chooser it replaces, so the test can put it back below.
  const ui::FileChooser previous = ui::SetFileChooser([&](const ui::FileRequest& r, QWidget*) {
    request = r;
    return std::optional<QString>(chosen);
  });
  // The dialog looks for StyleSets.ini in the chosen folder, so picking any file in "empty" warns
  // about that folder's StyleSets.ini and keeps the good file without applying anything.
  chosen = empty + "/other.ini";
  messages_
      .Expect("The selected style file (" + empty + "/StyleSets.ini) does not exist. Reverting to previous file.")
      .Caption("Invalid Style File")
      .Type(ui::MsgDlgType::Warning);
  dialog_->btnBrowseStyleFile->click();
  EXPECT_EQ(request.Mode, ui::FileRequest::Kind::Open);
  // Browsing opens at the current style file's folder and name.
  EXPECT_EQ(request.Folder, good);
  EXPECT_EQ(request.FileName, "StyleSets.ini");
  EXPECT_EQ(dialog_->StyleFile(), good + "/StyleSets.ini");
  EXPECT_TRUE(applied.isEmpty());
  // The same file again applies nothing.
  chosen = good + "/StyleSets.ini";
  dialog_->btnBrowseStyleFile->click();
  EXPECT_TRUE(applied.isEmpty());
  ui::SetFileChooser(previous);

  // "Default" shows the default file and loads the frame's list from it.
  dialog_->btnDefaultStyleFile->click();
  EXPECT_EQ(dialog_->StyleFile(), TdlgSetup_Base::DefaultStyleFile());
  EXPECT_EQ(applied, QStringList({TdlgSetup_Base::DefaultStyleFile()}));
  EXPECT_EQ(dialog_->SetList(), &list);

  // OK with a missing style file keeps the dialog open.
  messages_.Expect("Style file does not exist. Please correct before leaving Setup.").Type(ui::MsgDlgType::Error);
  driver_.Next("dlgSetup").Click("btnOK").Do([&](QWidget& window) {
    EXPECT_TRUE(window.isVisible());
    // With a style file that exists, the second OK closes the dialog.
    dialog_->SetStyleFile(good + "/StyleSets.ini");
  }).Click("btnOK");
  EXPECT_EQ(dialog_->ShowModal(), ui::mrOk);
}

TEST_F(SetupDialogTest, DefaultSetsTheDefaultsAndExplainsFastScanning) {
  Make(kCursors);
  TdlgTfxSetup& d = *dialog_;
  // Fast mode is set off here so that Default turns it on; the explanation is shown only when that
  // happens on a shown dialog.
  d.SetFastMode(false);  // before activation: no message
  d.SetShareStyles(true);
  d.SetReportTitle3("Measured by");
  d.SetUseDrawings(true);
  d.SetMovement(10);
  d.SetCompressPDF(true);
  d.SetDefaultUnits(2);
  d.SetDefaultLengthRounding(3);
  d.SetUseDualScaleDefault(true);
  d.SetDualScaleDefault(true);
  messages_
      .Expect("When checked, Tallyfox XL uses a faster comment selection method. This enhances performance with "
              "large worksheets. \nHowever, using this method may cause Run-time Error 1004 in Excel.")
      .Caption("Fast Comment Scanning")
      .Type(ui::MsgDlgType::Information);
  // Default changes the dialog's values at once; Cancel only closes it, so the checks below read
  // what Default set.
  driver_.Next("dlgSetup").Click("btnDefault").Click("btnCancel");
  d.ShowModal();
  EXPECT_TRUE(d.FastMode());
  EXPECT_TRUE(d.UseStyles());
  EXPECT_TRUE(d.AllowWriting());
  EXPECT_FALSE(d.ShareStyles());
  EXPECT_TRUE(d.ShowRoundingToolbar());  // the test screen is 1920 wide
  EXPECT_TRUE(d.ShowSnapToolbar());
  EXPECT_FALSE(d.ShowStylePanel());
  EXPECT_TRUE(d.AutoHideStylePanel());
  EXPECT_TRUE(d.ShowAll());
  EXPECT_EQ(d.ReportTitle3(), "Estimator:");
  EXPECT_TRUE(d.CompressPDF());
  EXPECT_EQ(d.DefaultUnits(), 1);
  EXPECT_EQ(d.DefaultLengthRounding(), 0);
  EXPECT_FALSE(d.UseDualScaleDefault());
  EXPECT_FALSE(d.DualScaleDefault());
  EXPECT_FALSE(d.rgDualScale->isEnabled());
  EXPECT_FALSE(d.UseDrawings());
  EXPECT_EQ(d.Movement(), 50);
  // Default picks the last listed theme.
  EXPECT_EQ(d.ThemeName(), d.lbThemes->item(d.lbThemes->count() - 1)->text());
  // Default applied a theme, so the test sets it back to keep later tests unaffected.
  ui::SetTheme("Windows");
}

TEST_F(SetupDialogTest, TheSoundTestPlaysTheChosenSound) {
  Make(kCursors);
  replay_.Sounds().Clear();
  // Two of these five entries play nothing; the three alias sounds and, later, the chosen file
  // make up the four recordings.
  for (int entry : {0, 1, 6, 7, 8}) {
    dialog_->cbSound->setCurrentIndex(entry);
    dialog_->btnTestSound->click();
  }
  // The browse button may be enabled only on entry 8, the entry that plays a file.
  EXPECT_FALSE(dialog_->btnSoundFile->isEnabled() && dialog_->cbSound->currentIndex() != 8);
  ui::FileRequest request;
  const ui::FileChooser previous = ui::SetFileChooser([&](const ui::FileRequest& r, QWidget*) {
    request = r;
    return std::optional<QString>("/sounds/click.wav");
  });
  dialog_->btnSoundFile->click();
  ui::SetFileChooser(previous);
  EXPECT_EQ(request.Filter, "Wave Files(*.WAV)");
  // The chooser asks for an existing wave file with the WAV suffix.
  EXPECT_EQ(request.DefaultSuffix, "WAV");
  EXPECT_TRUE(request.MustExist);
  EXPECT_EQ(dialog_->edtSoundFile->text(), "/sounds/click.wav");
  dialog_->btnTestSound->click();
  EXPECT_EQ(replay_.Sounds().Played(), QStringList({"alias:SystemAsterisk", "alias:SystemExclamation",
                                                    "alias:.Default", "file:/sounds/click.wav"}));
  // Moving to another entry disables the file edit again.
  dialog_->cbSound->setCurrentIndex(2);
  EXPECT_FALSE(dialog_->edtSoundFile->isEnabled());
}

}  // namespace
}  // namespace tallyfox
