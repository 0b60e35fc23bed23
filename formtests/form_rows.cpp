/*
 * Lists the forms the form tests open and runs a check on every page of each form shown. Each
 * FormRow carries the settings section a form saves its placement under and a function that opens
 * the form with sample content. FormsTest::Faults writes the placement under test through
 * Settings, then builds an Env whose look callback settles layouts and calls OnEveryPage. It then
 * calls the row's function, which arms the modal driver to catch the next window, look at it and
 * cancel it, before showing the form modally. A row whose form never reaches the callback yields
 * "it was not shown"; SetUp points the home and configuration variables into the test's own
 * directory.
 */
#include "formtests/form_rows.h"

#include "control/about/orskabtbox.h"
#include "control/dialogs/jeb_title.h"
#include "control/update/update_progress.h"
#include "foundation/placement/form_pos_saver.h"
#include "model/records/drawing_list.h"
#include "model/records/drawing_record.h"
#include "model/styles/style_string_list.h"
#include "platform/ini/ini_file.h"
#include "platform/print/testing/fake_printer.h"
#include "platform/ui/form.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "platform/ui/themes.h"
#include "sysinfo/form/frm_glimpsa.h"
#include "sysinfo/testing/fixture_machine.h"
#include "takeoff/dialogs/dlg_annotate.h"
#include "takeoff/excel/dig_ctrl_xl.h"
#include "takeoff/excel/tests/started_component.h"
#include "takeoff/manager/dwg_mgr_dlg.h"
#include "takeoff/print/dlg_margins.h"
#include "takeoff/print/dlg_print_options.h"
#include "takeoff/print/frm_print_prvw.h"
#include "takeoff/scale/dig_info.h"
#include "takeoff/scale/dlg_scale_v2.h"
#include "takeoff/setup/dlg_tfx_setup.h"
#include "takeoff/shortcuts/dlg_shortcut_change.h"
#include "takeoff/shortcuts/dlg_shortcut_editor.h"
#include "takeoff/styles/dlg_fill_style.h"
#include "takeoff/styles/dlg_style_set.h"
#include "takeoff/styles/style_legend.h"
#include "takeoff/tablet/testing/replay_tablet.h"
#include "takeoff/template/dlg_locate_template.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace tallyfox::formtests {
namespace {

using ui::testing::ModalDriver;

// The next modal window (named `window` when given) is looked at and cancelled.
void LookAtNextWindow(Env& env, const QString& window = {}) {
  // Pending messages run before env.look so the window is laid out and painted, and the window is
  // then cancelled with mrCancel; the static_cast requires the window to be a ui::Form.
  env.driver.Next(window).Do([&env](QWidget& shown) {
    ui::ProcessMessages();
    env.look(shown);
    static_cast<ui::Form&>(shown).SetModalResult(ui::mrCancel);
  });
}

// Shows a form modally, looks at it and cancels it.
void Look(ui::Form& form, Env& env) {
  // Armed before ShowModal, because the modal call does not return until the window closes.
  LookAtNextWindow(env);
  form.ShowModal();
}

// A dialog of the base dialog's kind on the settings file, in `section`.
template <typename Dialog>
void LookAtDialog(Env& env, const char* section, const std::function<void(Dialog&)>& prepare = {}) {
  // The dialog is a local and is destroyed on return, so prepare must not keep a reference to it.
  Dialog dialog;
  dialog.SetINIFile(env.ini);
  dialog.SetINISection(QString::fromLatin1(section));
  if (prepare) prepare(dialog);
  Look(dialog, env);
}

QString DrawingRecord(const QString& name, int index, bool detail = false, int parent = -1) {
  TDrawingRecord record;
  record.Name = name;
  record.DrawingIndex = index;
  record.Units = 1;
  record.IsDetail = detail;
  // parent stays -1 unless a detail record is given one.
  record.Parent = parent;
  record.Scale = QStringLiteral("1/8\"");
  record.Factor = 96;
  return MakeDrawingRecordText(record);
}

// The drawing manager as the control fills it, on the page `tab` (0
// project, 1 drawings).
void LookAtManager(Env& env, int tab, bool drawingNames) {
  TDwgMgrDlg_XL manager;
  manager.SetINIFile(env.ini);
  manager.SetINISection(QStringLiteral("Drawing Manager"));
  manager.SetUseRegistry(false);
  manager.Initiate();
  manager.SetDefaultUnits(1);
  // Entry 0 is the drawing list's own first string; entries 1 to 3 are two drawings and a detail
  // whose parent is drawing index 1.
  const QString records[] = {TJebDrawingList().Strings(0), DrawingRecord("Plan A", 1), DrawingRecord("Site", 2),
                             DrawingRecord("Detail 1", 3, true, 1)};
  for (int i = 0; i < 4; ++i) {
    manager.setDrawingInfo(i, records[i]);
    // Each of the four entries gets a cell count of 0.
    manager.SetCellCount(i, 0);
  }
  manager.SetUseDrawingNames(drawingNames);
  manager.SetEnableUseDrawingNames(true);
  manager.SetVisibleTab(tab);
  // Execute shows the window named dlgDwgMgr, so the driver is armed for it first.
  LookAtNextWindow(env, QStringLiteral("dlgDwgMgr"));
  manager.Execute();
}

// The takeoff window opened again on a cell that holds a count of four red
// marks spread over the drawing, the theme's ribbon applied.
void LookAtTakeoffWindow(Env& env) {
  env.replay.Play(QStringLiteral("axes 0 24000 0 18000 1\nwait 10\n"));
  auto digitizer = testing::StartedComponent(env.ini);
  digitizer->ApplyTheme(ui::CurrentTheme(), 13);
  digitizer->Load(QStringLiteral("1,Sheet1=1,1\" = 1',12,,XL\r\n"
                                 "2,A1=1000,9000,1000,7000,255,2,3,0,1,0,1\" = 1',12,2,0,1,0,1,0,0,,0\r\n"
                                 "3,2,1000,1000\r\n3,2,9000,1000\r\n3,2,9000,7000\r\n3,2,1000,7000\r\n"));
  // Digitize_Count shows the window named frmDigCtrl_xl, which the driver catches; the count it
  // returns is not used.
  LookAtNextWindow(env, QStringLiteral("frmDigCtrl_xl"));
  double count = 0;
  digitizer->Digitize_Count(count);
}

// The scale dialog on a drawing at 1/8" = 1'-0" in feet and inches.
void LookAtScale(Env& env) {
  LookAtDialog<TdlgScale_v2>(env, "Scale", [](TdlgScale_v2& dialog) {
    dialog.SetUnits(1);
    dialog.SetScale(QStringLiteral("1/8\""));
    dialog.SetFactor(96);
  });
}

// The shortcut editor listing the commands of a small window.
void LookAtShortcutEditor(Env& env) {
  // The widget whose actions the editor lists; it owns each action.
  QWidget commands;
  for (const char* name : {"&Open Drawing...", "Takeoff &Count", "Takeoff &Area", "Continuous &Length",
                           "&Print Preview...", "Style &Legend"}) {
    auto* action = new QAction(QString::fromLatin1(name), &commands);
    // The shortcut is numbered before the action is added, so the six actions get Ctrl+Alt+1 to
    // Ctrl+Alt+6 in order.
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+%1").arg(commands.actions().size() + 1)));
    commands.addAction(action);
  }
  // commands outlives the dialog, because LookAtDialog returns before this function does.
  LookAtDialog<TdlgShortcutEditor>(env, "Shortcut Editor", [&commands](TdlgShortcutEditor& dialog) {
    TShortcutSources sources;
    sources.ActionList = &commands;
    dialog.LoadShortcuts(sources);
  });
}

// Two groups of styles, as a style set file holds them.
void FillStyles(text::StringList& list) {
  // Bracketed lines start a group, and the indented lines after them are that group's styles.
  for (const char* line : {"[Walls]=0", "  Brick Veneer=255,12,1,2,5,9,3,AB", "  Concrete Block=65280,1,0,1,2,4,3,",
                           "  Stud Partition=1,2,3,4,5,6,3,", "[Floors]=7", "  Ceramic Tile=16711680,3,4,8,53,8,3,"}) {
    list.Add(QString::fromLatin1(line));
  }
}

void LookAtStyleSet(Env& env) {
  TStyleStringList styles;
  FillStyles(styles);
  // styles must outlive the dialog, which is given only its address.
  LookAtDialog<TdlgStyleSet>(env, "Style Set", [&styles](TdlgStyleSet& dialog) { dialog.SetList(&styles); });
}

void LookAtSetup(Env& env) {
  TStyleStringList styles;
  FillStyles(styles);
  // styles must outlive the dialog, which is given only its address.
  LookAtDialog<TdlgTfxSetup>(env, "Setup", [&styles](TdlgTfxSetup& dialog) { dialog.SetSetList(&styles); });
}

void LookAtPreview(Env& env, bool portrait) {
  // Printers are faked for as long as this function runs.
  print::testing::FakePrinters printers(1, 96);
  // Landscape comes from writing 0 to the saved orientation before Initialize reads the settings.
  if (!portrait) ini::IniFile::Open(env.ini)->WriteInteger(u"Print Preview", u"Portrait Orientation", 0);
  TfrmPrintPrvwXL preview;
  preview.SetINIFile(env.ini);
  preview.SetINISection(QStringLiteral("Print Preview"));
  preview.SetUseINI(true);
  preview.Initialize();
  preview.PrintClear();
  preview.SetPrintUnits(3);
  preview.SetPrintFactor(240);
  // A count cell at 1:20 whose two points lie 5000 counts apart each way.
  preview.PrintAppend(QStringLiteral("1,Sheet1=3,1:20,240,,XL\r\n2,B7=0,5000,0,5000,255,2,3,0,1,0,1:20,240,1,0,1,0,3,"
                                     "0,0,,0\r\n3,2,0,0\r\n3,2,5000,5000\r\n"),
                      QStringLiteral("B7"));
  preview.DrawList().SetXRes(1000);
  preview.DrawList().SetYRes(1000);
  Look(preview, env);
}

void LookAtLocateTemplate(Env& env) {
  TdlgLocateTemplate dialog;
  dialog.SetINIFile(env.ini);
  dialog.RegisterMsg1Horiz = QStringLiteral("Digitize the lower left corner of the \"Stop\" button.");
  Look(dialog, env);
}

void LookAtSysglance(Env& env) {
  sysinfo::testing::FixtureMachine machine;
  Tfrm_Glimpsa form(machine.facts);
  Look(form, env);
}

void LookAtUpdateProgress(Env& env) {
  Tfrm_UpdateProgress form;
  form.SetFileName(QStringLiteral("tallyfox-xl_2.4.0_amd64.deb"));
  // A positive size, so 20480 becomes the gauge's maximum.
  form.SetFileSize(20480);
  Look(form, env);
}

// The about box of the control, whose file is this program (it carries a version record).
void LookAtAbout(Env& env) {
  TOrskAboutBox box;
  box.AppName = QStringLiteral("Tallyfox XL");
  box.ExeName = QCoreApplication::applicationFilePath();
  box.CopyRight = QStringLiteral("2026 Quenbridge");
  box.XLAName = QStringLiteral("TallyfoxXL_7.xlam");
  box.XLAVersion = QStringLiteral("1.0");
  LookAtNextWindow(env, QStringLiteral("OrskAbout_Dlg"));
  box.execute();
}

// The takeoff window's ribbon groups, their captions and the read-outs.
QStringList TakeoffWindowShows() {
  // The names the takeoff window must show; each ribbon group also needs a caption widget whose
  // name is the group's name followed by Caption.
  QStringList names = {"lblCount", "lblLength", "lblArea", "Edit1", "Edit2", "Edit3", "Label4", "Label3",
                       "btnOK",    "btnCancel", "btnHelp", "sbInfo", "sbDigitizer", "PaintBox1"};
  for (const char* group : {"atbMeasurement", "atbScale", "atbTakeoff"}) {
    names << QString::fromLatin1(group) << QString::fromLatin1(group) + QStringLiteral("Caption");
  }
  return names;
}

// Every page of the form's tab widgets and stacks in turn, each looked at
// with `look`, and the pages the form showed again afterwards.
void OnEveryPage(QWidget& form, const std::function<void(const QString& page)>& look) {
  // The page the form opened on is checked first, under an empty page name.
  look(QString());
  const auto settle = [] {
    // Layout requests posted by the page switch are delivered so the new page has its geometry
    // before it is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ui::ProcessMessages();
  };
  for (QStackedWidget* stack : form.findChildren<QStackedWidget*>()) {
    // Qt's own stacks are skipped, except the one directly inside a tab widget, which holds the
    // tab pages.
    if (stack->objectName().startsWith(u"qt_") && qobject_cast<QTabWidget*>(stack->parentWidget()) == nullptr) continue;
    const int shown = stack->currentIndex();
    for (int i = 0; i < stack->count(); ++i) {
      if (i == shown) continue;
      auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
      if (tabs != nullptr) {
        // Pages behind hidden tabs are skipped; for a tab widget the tab is switched, so the tab
        // bar follows.
        if (!tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
      } else {
        stack->setCurrentIndex(i);
      }
      settle();
      // A page is named by its tab text, or in a bare stack by the page widget's object name.
      look(tabs != nullptr ? tabs->tabText(i) : stack->widget(i)->objectName());
    }
    // The page first shown is restored, so later stacks and the caller see the form as it opened.
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
      tabs->setCurrentIndex(shown);
    } else {
      stack->setCurrentIndex(shown);
    }
    settle();
  }
}

}  // namespace

const std::vector<FormRow>& Forms() {
  // Built on the first call and kept; rows with an empty section have no placement to write.
  static const std::vector<FormRow> rows = {
      {"TakeoffWindow", "Main", LookAtTakeoffWindow, false, TakeoffWindowShows()},
      {"Scale", "Scale", LookAtScale},
      {"Digitizer", "Digitizer", [](Env& e) { LookAtDialog<TfrmDigInfo>(e, "Digitizer"); }},
      {"Setup", "Setup", LookAtSetup},
      {"DrawingManagerProject", "Drawing Manager", [](Env& e) { LookAtManager(e, 0, true); }},
      {"DrawingManagerDrawings", "Drawing Manager", [](Env& e) { LookAtManager(e, 1, true); }},
      {"DrawingManagerNoNames", "Drawing Manager", [](Env& e) { LookAtManager(e, 1, false); }},
      {"PrintPreview", "Print Preview", [](Env& e) { LookAtPreview(e, true); }},
      {"PrintPreviewLandscape", "Print Preview", [](Env& e) { LookAtPreview(e, false); }},
      {"Margins", "Margins", [](Env& e) { LookAtDialog<TdlgMargins>(e, "Margins"); }},
      {"PrintOptions", "Print Options", [](Env& e) { LookAtDialog<TdlgPrintOptions>(e, "Print Options"); }},
      {"Comment", "Annotate Dialog", [](Env& e) { LookAtDialog<TdlgAnnotate>(e, "Annotate Dialog"); }},
      {"ShortcutEditor", "Shortcut Editor", LookAtShortcutEditor},
      {"ShortcutChange", "Shortcut Change", [](Env& e) { LookAtDialog<TdlgShortcutChange>(e, "Shortcut Change"); }},
      {"StyleSet", "Style Set", LookAtStyleSet},
      {"StyleLegend", "Style Legend", [](Env& e) { LookAtDialog<TdlgStyleLegend>(e, "Style Legend"); }},
      {"FillStyle", "Fill Style", [](Env& e) { LookAtDialog<TdlgFillStyle>(e, "Fill Style"); }},
      {"LocateTemplate", "Template", LookAtLocateTemplate},
      {"Title", "Title", [](Env& e) { LookAtDialog<TfrmTitle>(e, "Title"); }},
      {"About", "", LookAtAbout},
      {"UpdateProgress", "", LookAtUpdateProgress},
      {"Sysglance", "Sysglance", LookAtSysglance, true},
  };
  return rows;
}

void FormsTest::SetUp() {
  // Set before any form reads settings, so paths derived from these variables fall inside the
  // test's own directory.
  qputenv("HOME", QFile::encodeName(home_.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath("config")));
  qputenv("TALLYFOX_PUBLIC_DOCUMENTS", QFile::encodeName(home_.filePath("public")));
  // The forms read the platform's own screen.
  ui::SetFakeScreen(std::nullopt);
}

void FormsTest::TearDown() {
  ui::SetTheme(QStringLiteral("Windows"));
  // Later tests get a fixed 1920x1080 fake screen and the Windows theme back.
  ui::SetFakeScreen(ui::ScreenFacts{1920, 1080, 96});
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TALLYFOX_PUBLIC_DOCUMENTS"}) qunsetenv(name);
}

QString FormsTest::Settings(const FormRow& row, Saved saved) {
  const QString path = replay_.FilePath("settings.ini");
  // With Saved::Nothing, or a row with an empty section, no placement is written.
  if (saved == Saved::Nothing || *row.section == 0) return path;
  const QString section = QString::fromLatin1(row.section);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // TinySize is 30x20 at 100,80; OffScreen starts at 2400,1600, right of and below a 1920x1080
  // screen; any other choice fills the primary screen from its top-left corner.
  const QRect placed = saved == Saved::TinySize    ? QRect(100, 80, 30, 20)
                       : saved == Saved::OffScreen ? QRect(2400, 1600, 500, 400)
                                                   : QRect(QPoint(0, 0), screen.size());
  const std::vector<std::pair<QString, int>> values = {{"Left", placed.left()},     {"Top", placed.top()},
                                                       {"Width", placed.width()},   {"Height", placed.height()},
                                                       {"WindowState", 0}};
  // Sysglance keeps its placement in the utilities' own file.
  const QString file = row.inUtilitiesFile ? home_.filePath("Documents/Quenbridge/Common/Utilities.ini") : path;
  // The utilities file's folder may not exist yet.
  QDir().mkpath(QFileInfo(file).path());
  auto settings = ini::IniFile::Open(file);
  for (const auto& [key, value] : values) settings->WriteInteger(section, key, value);
  // Returns the main settings path even when the placement went into the utilities file.
  return path;
}

QStringList FormsTest::Faults(const FormRow& row, Saved saved,
                              const std::function<QStringList(QWidget&, const QString&)>& check) {
  QStringList faults;
  bool looked = false;
  // Settings runs before the row opens the form, so the placement is written before the form can
  // read it.
  Env env{replay_, driver_, Settings(row, saved), [&](QWidget& form) {
            looked = true;
            // Layouts asked for while the form was shown settle first.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ui::ProcessMessages();
            OnEveryPage(form, [&](const QString& page) {
              const QString where = page.isEmpty() ? QString() : QStringLiteral("on page \"%1\": ").arg(page);
              // Each fault is prefixed with its page, as in on page "Drawings": followed by the
              // check's text.
              for (const QString& fault : check(form, page)) faults << where + fault;
            });
          }};
  row.open(env);
  // looked stays false when the row's function returned without the look callback running.
  if (!looked) faults << QStringLiteral("it was not shown");
  return faults;
}

QString SnapshotPath(const QString& name) {
  // TALLYFOX_SNAPSHOT_DIR is joined to the name by string-literal concatenation, so it must be a
  // string literal; the folder is created if missing.
  const QString path = QStringLiteral(TALLYFOX_SNAPSHOT_DIR "/%1.png").arg(name);
  QDir().mkpath(QFileInfo(path).path());
  return path;
}

QString PictureName(const QString& page) {
  QString name = page;
  // Keeps only ASCII letters and digits, so "Print Options" becomes "PrintOptions".
  return name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
}

std::vector<std::pair<int, Saved>> FormsFromSavedPlacements(std::initializer_list<Saved> placements) {
  std::vector<std::pair<int, Saved>> cases;
  for (int index = 0; index < static_cast<int>(Forms().size()); ++index)
    for (const Saved saved : placements)
      if (saved == Saved::Nothing || *Forms()[index].section != 0) cases.emplace_back(index, saved);
  return cases;
}

}  // namespace tallyfox::formtests
