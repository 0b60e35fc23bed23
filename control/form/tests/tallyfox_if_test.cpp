#include "control/form/tallyfox_if.h"

#include "platform/com/ole_error.h"
#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "platform/com/server_registration.h"
#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"
#include "platform/sound/recording_player.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "tabletserver/backend_replay.h"
#include "tabletserver/wintab_server.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tallyfox {
namespace {

using namespace com;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The tablet: 24 by 18 inches at 1,000 counts per inch.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";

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

// The control form with its registry store, home, documents and public
// documents in a temporary folder, over a replayed tablet server made active
// in the running-object table.
class TallyfoxIfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("HOME", root_.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root_.filePath("config").toLocal8Bit());
    qputenv("TALLYFOX_MACHINE_REGISTRY", root_.filePath("machine").toLocal8Bit());
    qputenv("TALLYFOX_PUBLIC_DOCUMENTS", root_.filePath("public").toLocal8Bit());
    iniName_ = root_.filePath("home/Documents/Quenbridge/Tallyfox XL/TallyfoxXL.ini");
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    ASSERT_EQ(RegisterInprocServer(tablet::kWintabRegistration, "/nonexistent/server.so"), S_OK);
  }
  void TearDown() override {
    form_.reset();
    if (registration_ != 0) RevokeActiveObject(registration_, nullptr);
    CoUninitialize();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TALLYFOX_MACHINE_REGISTRY", "TALLYFOX_PUBLIC_DOCUMENTS"}) {
      qunsetenv(name);
    }
  }

  void WriteSettings(const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(iniName_).absolutePath()));
    QFile file(iniName_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  void Create(const QString& script = kAxes) {
    ComPtr<tablet::IQuenbridge_Wintab> server = tablet::MakeWintabServer(std::make_unique<tablet::TabletContext>(
        std::make_unique<tablet::ReplayBackend>(tablet::ReadReplayScript(script))));
    ASSERT_EQ(RegisterActiveObject(server.Get(), tablet::kWintabServerClsid, ACTIVEOBJECT_STRONG, &registration_), S_OK);
    form_ = std::make_unique<TTallyfox_IF>();
  }

  QStringList MainKeys() const { return ini::IniFile::Open(iniName_)->ReadSection(u"Main"); }
  QString MainValue(const QString& key) const { return ini::IniFile::Open(iniName_)->ReadString(u"Main", key, QStringLiteral("?")); }

  QTemporaryDir root_;
  QString iniName_;
  ui::ManualClock clock_;
  ui::ScopedClock useClock_{clock_};
  sound::RecordingPlayer sounds_;
  sound::ScopedSoundPlayer useSounds_{sounds_};
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  DWORD registration_ = 0;
  std::unique_ptr<TTallyfox_IF> form_;
};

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

TEST_F(TallyfoxIfTest, AnExistingSettingsFileIsReadAndNotMigrated) {
  registry::Registry old;
  ASSERT_TRUE(old.OpenKey("Software\\Quenbridge\\TallyfoxXL", true));
  old.WriteInteger("Default Units", 2);
  WriteSettings("[Main]\nDefault Units=3\nUse Styles=0\nExcel Version=15\n");

  Create();
  EXPECT_EQ(form_->IF_Takeoff->DefaultUnits, 3);
  EXPECT_FALSE(form_->GetUseStyles());
  EXPECT_EQ(form_->ExcelVersion(), 15);
  EXPECT_EQ(form_->ThemeName(), "Windows");
}

TEST_F(TallyfoxIfTest, TheFullSaveWritesSectionMainInItsOrder) {
  Create();
  form_->SaveAllSettings();
  EXPECT_EQ(MainKeys(), kFullSave);
  EXPECT_EQ(MainValue("Style File"), root_.filePath("public") + "/Quenbridge/Tallyfox XL/StyleSets.ini");
  EXPECT_EQ(MainValue("Excel Version"), "13");
  EXPECT_EQ(MainValue("Use Styles"), "1");
}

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

}  // namespace
}  // namespace tallyfox
