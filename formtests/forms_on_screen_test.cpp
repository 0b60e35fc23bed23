// Every top-level form and dialog of the product, opened as the product opens
// it on a 1366 x 768 screen at 96 and at 144 pixels per inch: with nothing
// saved, with a tiny saved size and with a saved position off the screen.
// Each must lie wholly on the screen with every control in view and readable.
// The forms at their default placement are written as PNGs to the build
// folder's "snapshots" folder, for a person to look at.
#include "formtests/form_layout_checks.h"

#include "control/about/orskabtbox.h"
#include "control/dialogs/jeb_title.h"
#include "control/update/update_progress.h"
#include "foundation/placement/form_pos_saver.h"
#include "model/records/drawing_list.h"
#include "model/records/drawing_record.h"
#include "platform/ini/ini_file.h"
#include "platform/print/testing/fake_printer.h"
#include "platform/ui/form.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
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

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

enum class Saved { Nothing, TinySize, OffScreen };

// What a form needs around it while it is open.
struct Env {
  tablet::testing::ReplayTablet& replay;
  ModalDriver& driver;
  QString ini;
  // Runs on the open form; the opener closes it afterwards.
  std::function<void(QWidget&)> look;
};

// The next modal window (named `window` when given) is looked at and cancelled.
void LookAtNextWindow(Env& env, const QString& window = {}) {
  env.driver.Next(window).Do([&env](QWidget& shown) {
    ui::ProcessMessages();
    env.look(shown);
    static_cast<ui::Form&>(shown).SetModalResult(ui::mrCancel);
  });
}

// Shows a form modally, looks at it and cancels it.
void Look(ui::Form& form, Env& env) {
  LookAtNextWindow(env);
  form.ShowModal();
}

// A dialog of the base dialog's kind on the settings file, in `section`.
template <typename Dialog>
void LookAtDialog(Env& env, const char* section, const std::function<void(Dialog&)>& prepare = {}) {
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
  const QString records[] = {TJebDrawingList().Strings(0), DrawingRecord("Plan A", 1), DrawingRecord("Site", 2),
                             DrawingRecord("Detail 1", 3, true, 1)};
  for (int i = 0; i < 4; ++i) {
    manager.setDrawingInfo(i, records[i]);
    manager.SetCellCount(i, 0);
  }
  manager.SetUseDrawingNames(drawingNames);
  manager.SetEnableUseDrawingNames(true);
  manager.SetVisibleTab(tab);
  LookAtNextWindow(env, QStringLiteral("dlgDwgMgr"));
  manager.Execute();
}

void LookAtTakeoffWindow(Env& env) {
  env.replay.Play(QStringLiteral("axes 0 24000 0 18000 1\nwait 10\n"));
  auto digitizer = testing::StartedComponent(env.ini);
  LookAtNextWindow(env, QStringLiteral("frmDigCtrl_xl"));
  double area = 0;
  digitizer->Digitize_Area(area);
}

void LookAtPreview(Env& env) {
  print::testing::FakePrinters printers(1, 96);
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

struct FormRow {
  const char* name;
  // The settings section its placement is kept in; empty when it keeps none.
  const char* section;
  std::function<void(Env&)> open;
  // The support program keeps its settings in the utilities' file.
  bool inUtilitiesFile = false;
};

const std::vector<FormRow>& Forms() {
  static const std::vector<FormRow> rows = {
      {"TakeoffWindow", "Main", LookAtTakeoffWindow},
      {"Scale", "Scale", [](Env& e) { LookAtDialog<TdlgScale_v2>(e, "Scale"); }},
      {"Digitizer", "Digitizer", [](Env& e) { LookAtDialog<TfrmDigInfo>(e, "Digitizer"); }},
      {"Setup", "Setup", [](Env& e) { LookAtDialog<TdlgTfxSetup>(e, "Setup"); }},
      {"DrawingManagerProject", "Drawing Manager", [](Env& e) { LookAtManager(e, 0, true); }},
      {"DrawingManagerDrawings", "Drawing Manager", [](Env& e) { LookAtManager(e, 1, true); }},
      {"DrawingManagerNoNames", "Drawing Manager", [](Env& e) { LookAtManager(e, 1, false); }},
      {"PrintPreview", "Print Preview", LookAtPreview},
      {"Margins", "Margins", [](Env& e) { LookAtDialog<TdlgMargins>(e, "Margins"); }},
      {"PrintOptions", "Print Options", [](Env& e) { LookAtDialog<TdlgPrintOptions>(e, "Print Options"); }},
      {"Comment", "Annotate Dialog", [](Env& e) { LookAtDialog<TdlgAnnotate>(e, "Annotate Dialog"); }},
      {"ShortcutEditor", "Shortcut Editor", [](Env& e) { LookAtDialog<TdlgShortcutEditor>(e, "Shortcut Editor"); }},
      {"ShortcutChange", "Shortcut Change", [](Env& e) { LookAtDialog<TdlgShortcutChange>(e, "Shortcut Change"); }},
      {"StyleSet", "Style Set", [](Env& e) { LookAtDialog<TdlgStyleSet>(e, "Style Set"); }},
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

using Case = std::tuple<int /*row*/, int /*ppi*/, Saved>;

class FormsOnScreen : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    qputenv("HOME", QFile::encodeName(home_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath("config")));
    qputenv("TALLYFOX_PUBLIC_DOCUMENTS", QFile::encodeName(home_.filePath("public")));
  }
  void TearDown() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TALLYFOX_PUBLIC_DOCUMENTS"}) qunsetenv(name);
  }

  // The settings file, holding the saved placement the case asks for.
  QString Settings(const FormRow& row, Saved saved) {
    const QString path = replay_.FilePath("settings.ini");
    if (saved == Saved::Nothing || *row.section == 0) return path;
    const QString section = QString::fromLatin1(row.section);
    const bool tiny = saved == Saved::TinySize;
    const std::vector<std::pair<QString, int>> values = {
        {"Left", tiny ? 100 : 2400}, {"Top", tiny ? 80 : 1600}, {"Width", tiny ? 30 : 500},
        {"Height", tiny ? 20 : 400}, {"WindowState", 0}};
    // Sysglance keeps its placement in the utilities' own file.
    const QString file = row.inUtilitiesFile ? home_.filePath("Documents/Quenbridge/Common/Utilities.ini") : path;
    QDir().mkpath(QFileInfo(file).path());
    auto settings = ini::IniFile::Open(file);
    for (const auto& [key, value] : values) settings->WriteInteger(section, key, value);
    return path;
  }

  QTemporaryDir home_;
  tablet::testing::ReplayTablet replay_;
  ui::testing::ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
};

QString SnapshotPath(const FormRow& row, int ppi) {
  QDir().mkpath(QStringLiteral(TALLYFOX_SNAPSHOT_DIR));
  return QStringLiteral(TALLYFOX_SNAPSHOT_DIR "/%1-%2ppi.png").arg(QString::fromLatin1(row.name)).arg(ppi);
}

TEST_P(FormsOnScreen, LiesOnTheScreenWithEveryControlInView) {
  // Plain variables, not a structured binding: the lambda below captures them.
  const int index = std::get<0>(GetParam());
  const int ppi = std::get<1>(GetParam());
  const Saved saved = std::get<2>(GetParam());
  const FormRow& row = Forms()[index];
  if (saved != Saved::Nothing && *row.section == 0) GTEST_SKIP() << row.name << " keeps no placement";
  ui::ScopedFakeScreen screen({kScreenWidth, kScreenHeight, ppi});
  QStringList faults;
  bool looked = false;
  Env env{replay_, driver_, Settings(row, saved), [&](QWidget& form) {
            looked = true;
            // Layouts asked for while the form was shown settle first.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            ui::ProcessMessages();
            faults = testing::LayoutFaults(form, QRect(0, 0, kScreenWidth, kScreenHeight));
            if (saved == Saved::Nothing) form.grab().save(SnapshotPath(row, ppi), "PNG");
          }};
  row.open(env);
  ASSERT_TRUE(looked) << row.name << " was not shown";
  for (const QString& fault : faults) ADD_FAILURE() << row.name << ": " << fault.toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto [index, ppi, saved] = info.param;
  const char* savedName = saved == Saved::Nothing ? "Default" : saved == Saved::TinySize ? "TinySaved" : "OffScreenSaved";
  return std::string(Forms()[index].name) + "_" + std::to_string(ppi) + "ppi_" + savedName;
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormsOnScreen,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Forms().size())),
                                            ::testing::Values(96, 144),
                                            ::testing::Values(Saved::Nothing, Saved::TinySize, Saved::OffScreen)),
                         CaseName);

}  // namespace
}  // namespace tallyfox
