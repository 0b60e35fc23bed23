/*
 * Drives the Sysglance window modally against a fixture machine in a temporary root, a loopback
 * server and scripted message dialogs, then checks the pages, the report text, what Send posts and
 * which files change. SetUp points HOME, XDG_CONFIG_HOME, the public documents folder and the
 * registry stores into the test's own temporary folder. It also stores the loopback server's
 * address as the machine's update "Host", so any post the form makes lands on that server. Run
 * queues script steps and a closing click before ShowModal. ShowModal blocks until the window
 * closes, so each test reads results only after Run returns.
 */
#include "sysinfo/form/frm_glimpsa.h"

#include "foundation/net/update_settings.h"
#include "platform/net/testing/loopback_server.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_locations.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "platform/ui/themes.h"
#include "sysinfo/testing/fixture_machine.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

// Texts in failure messages as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tallyfox {
namespace {

using net::testing::LoopbackServer;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

// The target SetUp answers with 200, and the target every recorded post is checked against.
constexpr char kSystemInfo[] = "/registrations/system_info.php";

// The fixture machine's whole report; %1 the user line's name, %2 the
// public and %3 the personal documents folder.
constexpr char16_t kReport[] =
    u"User Name: %1 (Administrator)\r\n"
    u"Operating System: Debian GNU/Linux 12 (bookworm), Kernel 6.1.0-18-amd64\r\n"
    u"64 bit\r\n"
    u"Kernel Name Linux\r\n"
    u"Kernel Major Version 6\r\n"
    u"Kernel Release 6.1.0-18-amd64\r\n"
    u"Kernel Minor Version 1\r\n"
    u"Kernel Version #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)\r\n"
    u"Computer Name: estimating-pc\r\n"
    u"Registered Organization: not applicable\r\n"
    u"Total Memory: 15936 MB\r\n"
    u"Available Memory: 12056 MB\r\n"
    u"Acrobat not installed\r\n"
    u"AcroExch.Document\\CurVer: not applicable\r\n"
    u"AcroExch.Document\\shell\\open\\command: not applicable\r\n"
    u"AcroExch.Document.7\\shell\\open\\command: not applicable\r\n"
    u"RPC Stack Size not applicable\r\n"
    u"Public Document Folder: %2/\r\n"
    u"Personal Document Folder: %3/\r\n"
    u"LEADTools 32 bit not installled.\r\n"
    u"LEADTools 64 bit not installled.\r\n";

// Every file and folder below `folder`, with a digest of what it holds and when it changed.
std::map<QString, QString> FilesBelow(const QString& folder) {
  std::map<QString, QString> files;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // Folders read "folder" and files are overwritten below, so any other kind of entry keeps an
    // empty state.
    QString state = info.isDir() ? QStringLiteral("folder") : QString();
    if (info.isFile()) {
      QFile file(info.filePath());
      file.open(QIODevice::ReadOnly);
      // Both the hash and the change time in milliseconds go into the state, so a rewrite with the
      // same bytes still shows up as a difference.
      state = QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()) +
              u' ' + QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    files[info.filePath()] = state;
  }
  return files;
}

// A home, configuration, public documents folder and registry store of the
// test's own, the loopback server as the installation's update server.
class SysglanceForm : public ::testing::Test {
 protected:
  void SetUp() override {
    net::testing::ClearProxyVariables();
    // With HOME here, the personal documents folder is home/Documents below the root, and IniPath
    // and Report are built on that.
    qputenv("HOME", Folder("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Folder("config").toLocal8Bit());
    qputenv("TALLYFOX_PUBLIC_DOCUMENTS", Folder("public").toLocal8Bit());
    registry::SetStoreLocations(registry::StoreLocations{Folder("registry/user"), Folder("registry/machine")});
    registry::Registry machine;
    machine.SetRootKey(registry::RootKey::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(QString::fromLatin1(kUpdateSettingsKey), true));
    // Round 2 of AnErrorStatusOrNoServerIsNotDelivered deletes this value to leave the form
    // without a server.
    machine.WriteString("Host", QString::fromLatin1(server_.Address()));
    // The default answer; tests that need an error status call Reply again for the same target.
    server_.Reply("POST", kSystemInfo, {200, "thank you"});
  }
  void TearDown() override {
    registry::SetStoreLocations(std::nullopt);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TALLYFOX_PUBLIC_DOCUMENTS"}) qunsetenv(name);
    // The current theme outlives the form, and ThePlacementAndThemeComeBackFromUtilitiesIni
    // changes it, so it is set back for the next test.
    ui::SetTheme(QStringLiteral("Windows"));
  }

  QString Folder(const char* name) const { return root_.filePath(QString::fromLatin1(name)); }
  QString IniPath() const { return Folder("home/Documents/Quenbridge/Common/Utilities.ini"); }
  QString Report(const QString& user) const {
    // The three-argument arg fills %1, %2 and %3 in one pass, so a user name that itself contains
    // "%2" is not substituted again.
    return QString::fromUtf16(kReport).arg(user, Folder("public"), Folder("home/Documents"));
  }

  // Creates the window on `facts` and runs it modally: `steps` act on it, then Close.
  void Run(const sysinfo::SystemFacts& facts, const std::function<void(ui::testing::ModalScript&)>& steps) {
    Tfrm_Glimpsa form(facts);
    // The script is looked up by the window's object name and filled before ShowModal, because
    // ShowModal does not return until the queued btnClose click closes the window.
    ui::testing::ModalScript& script = driver_.Next(QStringLiteral("frm_Glimpsa"));
    steps(script);
    script.Click(QStringLiteral("btnClose"));
    form.ShowModal();
  }

  static QLineEdit* Edit(QWidget& window, const char* name) {
    // findChild matches the object name and gives null when no such edit exists.
    return window.findChild<QLineEdit*>(QString::fromLatin1(name));
  }

  // Declared first, so it is destroyed last, after the server, the dialogs and the driver that may
  // still refer to its folders.
  QTemporaryDir root_;
  sysinfo::testing::FixtureMachine machine_;
  LoopbackServer server_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
};

TEST_F(SysglanceForm, ShowsTheFixtureMachineAndItsWholeReport) {
  QString report;
  Run(machine_.facts, [&](ui::testing::ModalScript& script) {
    script.Do([&](QWidget& window) {
      auto& form = static_cast<Tfrm_Glimpsa&>(window);
      EXPECT_EQ(window.windowTitle(), QStringLiteral("Sysglance"));
      EXPECT_EQ(form.Pages->currentWidget(), form.pnlSystem);
      EXPECT_TRUE(form.btnSystem->isChecked());
      EXPECT_TRUE(form.btnRefresh->isHidden());
      EXPECT_EQ(form.Edit6->text(), QStringLiteral("Debian GNU/Linux 12 (bookworm), Kernel 6.1.0-18-amd64"));
      // 16318480 kB / 1024 = 15936 MB exactly; below, 12345678 kB / 1024 = 12056.3, shown as
      // 12056, so the fraction is dropped.
      EXPECT_EQ(form.Edit13->text(), QStringLiteral("15936 MB"));
      EXPECT_EQ(form.Edit14->text(), QStringLiteral("12056 MB"));
      EXPECT_EQ(form.Edit7->text(), QStringLiteral("pat"));
      EXPECT_TRUE(form.cb64bit->isChecked());
      EXPECT_FALSE(form.cb32bit->isChecked());
      // The fixture's groups include "sudo", and the report says "(Administrator)"; the next test
      // drops to "users" only and gets the box unchecked and "(Normal User)".
      EXPECT_TRUE(form.CheckBox1->isChecked());
      EXPECT_FALSE(form.CheckBox2->isChecked());
      EXPECT_FALSE(form.CheckBox2->isEnabled());
      // The pages of what Linux does not have.
      EXPECT_FALSE(form.btnRPCStack->isEnabled());
      EXPECT_FALSE(form.btnUpdRPC->isEnabled());
      EXPECT_EQ(form.edtRPCStackSize->text(), QStringLiteral("not applicable"));
      // The click switches pages through the button group, not through the script.
      form.btnExcel->click();
      EXPECT_EQ(form.Pages->currentWidget(), form.pnlExcel);
      EXPECT_FALSE(form.cbExcel->isChecked());
      EXPECT_EQ(form.lblExcelVersion->text(), QStringLiteral("Excel not installled"));
      EXPECT_TRUE(form.Panel17->isHidden());
      // Visible only because the window is on screen at this point, inside the modal loop.
      EXPECT_TRUE(form.lblExcelVersion->isVisible());
      form.btnLEAD->click();
      EXPECT_EQ(form.Pages->currentWidget(), form.pnlLEADTools);
      EXPECT_FALSE(form.cbLEAD32->isChecked());
      EXPECT_FALSE(form.cbLEAD64->isChecked());
      EXPECT_TRUE(form.Edit17->text().isEmpty() && form.Edit18->text().isEmpty());
      EXPECT_EQ(form.font().family(), QStringLiteral("Tahoma"));
      EXPECT_EQ(form.font().pointSize(), 8);
      report = form.SystemReport();
    });
  });
  EXPECT_EQ(report, Report(QStringLiteral("pat")));
}

TEST_F(SysglanceForm, ANormalUserAndAMachineThatTellsLittle) {
  // Only "users" is left, the machine type is i686 rather than x86_64, there is no os-release, and
  // meminfo has MemTotal but no MemAvailable.
  machine_.facts.groups = {QStringLiteral("users")};
  machine_.facts.machine = QStringLiteral("i686");
  machine_.Remove(QStringLiteral("etc/os-release"));
  machine_.Write(QStringLiteral("proc/meminfo"), "MemTotal: 2097152 kB\n");
  QString report;
  Run(machine_.facts, [&](ui::testing::ModalScript& script) {
    script.Do([&](QWidget& window) {
      auto& form = static_cast<Tfrm_Glimpsa&>(window);
      EXPECT_FALSE(form.CheckBox1->isChecked());
      EXPECT_EQ(form.Edit6->text(), QStringLiteral("Unknown"));
      // 2097152 kB / 1024 = 2048 MB.
      EXPECT_EQ(form.Edit13->text(), QStringLiteral("2048 MB"));
      // Without a MemAvailable line the edit stays empty, and the report keeps the label with
      // nothing after it.
      EXPECT_EQ(form.Edit14->text(), QString());
      report = form.SystemReport();
    });
  });
  EXPECT_TRUE(report.startsWith(QStringLiteral("User Name: pat (Normal User)\r\nOperating System: Unknown\r\n32 bit\r\n")))
      << qPrintable(report);
  EXPECT_TRUE(report.contains(QStringLiteral("\r\nTotal Memory: 2048 MB\r\nAvailable Memory: \r\n")));
}

TEST_F(SysglanceForm, SendPostsTheReportInWindows1252OnlyWithAlt) {
  // é and € exist in Windows-1252 as bytes E9 and 80; the last character has no byte there and is
  // expected to arrive as '?'.
  machine_.facts.userName = QStringLiteral("jos\u00e9\u20ac\u4e2d");
  dialogs_.Expect(QStringLiteral("Information successfully sent."))
      .Caption(QStringLiteral("Send Info"))
      .Type(ui::MsgDlgType::Information)
      .Buttons(ui::mbOK);
  Run(machine_.facts, [&](ui::testing::ModalScript& script) {
    // The plain click must post nothing; only the second click, with Alt held, sends.
    script.Click(QStringLiteral("BitBtn1"))
        .Do([&](QWidget&) { EXPECT_TRUE(server_.Requests().empty()); })
        .Click(QStringLiteral("BitBtn1"), Qt::AltModifier);
  });
  ASSERT_EQ(server_.Requests().size(), 1u);
  const net::testing::RecordedRequest post = server_.Requests()[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.target, kSystemInfo);
  EXPECT_EQ(post.Header("User-Agent"), "System Information");
  EXPECT_EQ(post.Header("Content-Type"), "application/x-www-form-urlencoded");
  // The post carries no credentials.
  EXPECT_FALSE(post.HasHeader("Authorization"));
  // The Latin-1 text holds a placeholder that is swapped for the two Windows-1252 bytes, because
  // toLatin1 cannot produce 0x80 for €.
  const QByteArray report = Report(QStringLiteral("jos_E_?")).toLatin1().replace("_E_", "\xE9\x80");
  // The expected body is the prefix followed by the report's bytes as they are, CR LF included.
  EXPECT_EQ(post.body, "system_info=" + report);
}

// A desktop takes Alt+click and Alt+Space for its window manager: Shift
// sends too, by mouse or by Shift+Space on the focused button; a plain
// Space or a Ctrl+click sends nothing.
TEST_F(SysglanceForm, SendPostsWithShiftByMouseOrKeyboardToo) {
  // Returns a step that focuses Send and presses Space with the given modifiers, as a keyboard
  // user would.
  auto space = [](Qt::KeyboardModifiers modifiers) {
    return [modifiers](QWidget& window) {
      auto* send = window.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
      send->setFocus();
      QTest::keyClick(send, Qt::Key_Space, modifiers);
    };
  };
  // One expectation for each of the two sends that succeed.
  dialogs_.Expect(QStringLiteral("Information successfully sent.")).Caption(QStringLiteral("Send Info"));
  dialogs_.Expect(QStringLiteral("Information successfully sent.")).Caption(QStringLiteral("Send Info"));
  Run(machine_.facts, [&](ui::testing::ModalScript& script) {
    script.Do([](QWidget& window) {
      EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->toolTip().contains(u"Shift+Space"));
    });
    // A plain Space and a Ctrl click must post nothing; the Shift click posts the first report and
    // Shift+Space the second.
    script.Do(space(Qt::NoModifier))
        .Click(QStringLiteral("BitBtn1"), Qt::ControlModifier)
        .Do([&](QWidget&) { EXPECT_TRUE(server_.Requests().empty()); })
        .Click(QStringLiteral("BitBtn1"), Qt::ShiftModifier)
        .Do([&](QWidget&) { EXPECT_EQ(server_.Requests().size(), 1u); })
        .Do(space(Qt::ShiftModifier));
  });
  EXPECT_EQ(server_.Requests().size(), 2u);
}

// Each round opens a new window and sends once with Alt; every round must show "Error sending
// data", whatever the cause.
TEST_F(SysglanceForm, AnErrorStatusOrNoServerIsNotDelivered) {
  server_.Reply("POST", kSystemInfo, {500, "<html>Internal Server Error</html>"});
  for (int round = 0; round < 3; ++round) {
    if (round == 1) server_.Reply("POST", kSystemInfo, {404, "not here"});
    if (round == 2) {
      registry::Registry machine;
      machine.SetRootKey(registry::RootKey::LocalMachine);
      ASSERT_TRUE(machine.OpenKey(QString::fromLatin1(kUpdateSettingsKey), false));
      // Round 2 has no host at all, so only rounds 0 and 1 reach the server, which gives the two
      // recorded requests.
      ASSERT_TRUE(machine.DeleteValue("Host"));
    }
    dialogs_.Expect(QStringLiteral("Error sending data")).Caption(QStringLiteral("Send Info")).Type(ui::MsgDlgType::Information);
    Run(machine_.facts, [&](ui::testing::ModalScript& script) { script.Click(QStringLiteral("BitBtn1"), Qt::AltModifier); });
  }
  EXPECT_EQ(server_.Requests().size(), 2u);
}

TEST_F(SysglanceForm, WritesNothingButUtilitiesIniWhichKeepsThePlacement) {
  // Snapshots of the test's whole root and of the fixture machine's root, compared after the
  // window has closed.
  const std::map<QString, QString> before = FilesBelow(root_.path());
  const std::map<QString, QString> machineBefore = FilesBelow(machine_.Root());
  ASSERT_FALSE(QFileInfo::exists(Folder("home/Documents/Quenbridge")));
  dialogs_.Expect(QStringLiteral("Information successfully sent."));
  QRect shown;
  Run(machine_.facts, [&](ui::testing::ModalScript& script) {
    script.Do([&](QWidget& window) {
      // The first start creates the file and its folders, empty.
      EXPECT_TRUE(QFileInfo(IniPath()).isFile());
      EXPECT_EQ(QFileInfo(IniPath()).size(), 0);
      // Taken while the window is shown, before Close stores the placement.
      shown = QRect(window.pos(), window.size());
    });
    script.Click(QStringLiteral("btnExcel")).Click(QStringLiteral("BitBtn1"), Qt::AltModifier);
  });
  // Centred on the 1920 x 1080 screen at its default size.
  EXPECT_EQ(shown, QRect(713, 274, 494, 532));
  std::map<QString, QString> after = FilesBelow(root_.path());
  // Folders the run created are accepted only if they were absent before and are now folders; they
  // are then removed from the comparison.
  for (const char* made : {"home", "home/Documents", "home/Documents/Quenbridge", "home/Documents/Quenbridge/Common"}) {
    if (!before.contains(Folder(made))) {
      EXPECT_EQ(after[Folder(made)], QStringLiteral("folder")) << made;
      after.erase(Folder(made));
    }
  }
  EXPECT_TRUE(after.contains(IniPath()));
  after.erase(IniPath());
  after.erase(IniPath() + QStringLiteral(".lock"));  // the settings writers' companion lock
  // Apart from the settings file, its lock and its folders, nothing under the root changed, the
  // registry stores included.
  EXPECT_EQ(after, before);
  EXPECT_EQ(FilesBelow(machine_.Root()), machineBefore);
  QFile ini(IniPath());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  // Written on close, with the values of the rectangle recorded above and CR LF line ends.
  EXPECT_EQ(ini.readAll(), "[Sysglance]\r\nTop=274\r\nLeft=713\r\nWidth=494\r\nHeight=532\r\nWindowState=0\r\n");
}

TEST_F(SysglanceForm, ThePlacementAndThemeComeBackFromUtilitiesIni) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(IniPath()).absolutePath()));
  QFile ini(IniPath());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // No WindowState key is given; the placement still comes back from the four that are.
  ini.write("[Themes]\r\nTheme Name=Dark\r\n[Sysglance]\r\nTop=50\r\nLeft=100\r\nWidth=600\r\nHeight=560\r\n");
  ini.close();
  QRect shown;
  QString theme;
  Run(machine_.facts, [&](ui::testing::ModalScript& script) {
    script.Do([&](QWidget& window) {
      shown = QRect(window.pos(), window.size());
      theme = ui::CurrentTheme();
    });
  });
  // Left and Top become x and y, so the window sits at (100, 50) at 600 x 560.
  EXPECT_EQ(shown, QRect(100, 50, 600, 560));
  EXPECT_EQ(theme, QStringLiteral("Dark"));
  // The saving handler of the theme is never run: the key stays as it was.
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().startsWith("[Themes]\r\nTheme Name=Dark\r\n"));
  ini.close();

  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The file now holds only a theme, under a name the test expects to end up as "Windows".
  ini.write("[Themes]\r\nTheme Name=Aero Glass\r\n");
  ini.close();
  Run(machine_.facts, [&](ui::testing::ModalScript& script) {
    script.Do([&](QWidget&) { theme = ui::CurrentTheme(); });
  });
  EXPECT_EQ(theme, QStringLiteral("Windows"));
}

// The values vary from machine to machine, so only their form is checked.
TEST_F(SysglanceForm, ThisMachineShowsItsOwnFacts) {
  QString system;
  QString memory;
  Run(sysinfo::ThisMachine(), [&](ui::testing::ModalScript& script) {
    script.Do([&](QWidget& window) {
      system = Edit(window, "Edit6")->text();
      memory = Edit(window, "Edit13")->text();
    });
  });
  EXPECT_NE(system, QStringLiteral("Unknown"));
  EXPECT_TRUE(system.contains(QStringLiteral(", Kernel "))) << qPrintable(system);
  ASSERT_TRUE(memory.endsWith(QStringLiteral(" MB"))) << qPrintable(memory);
  // chopped(3) drops " MB", which leaves the number of megabytes.
  EXPECT_GT(memory.chopped(3).toLongLong(), 0);
}

}  // namespace
}  // namespace tallyfox
