/*
 * Tests the form's update check, the timing of its silent check and its about box. SetUp copies
 * this test program into a temporary lib folder as the control and registers that path. It also
 * points HOME and the public documents at temporary folders and fixes the manual clock's date.
 * ConfigureServer writes the loopback host and login under the machine update settings key; tests
 * that skip it run with no server configured.
 */
#include "control/form/tallyfox_if.h"

#include "foundation/net/update_settings.h"
#include "platform/net/testing/loopback_server.h"
#include "platform/registry/registry.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace tallyfox {
namespace {

using net::testing::LoopbackServer;
using net::testing::ScriptedReply;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

constexpr char kAxes[] = "axes 0 40000 0 30000 1\n";
const QString kLatest = QStringLiteral("This computer has the latest version of Tallyfox XL.");

// The control form installed in a folder of its own (this test program,
// which carries a version record, stands in for the control's library),
// with the loopback server as the installation's update server.
class VersionMembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Proxy variables are cleared so requests go directly to the loopback server.
    net::testing::ClearProxyVariables();
    qputenv("HOME", root_.filePath("home").toLocal8Bit());
    qputenv("TALLYFOX_PUBLIC_DOCUMENTS", root_.filePath("public").toLocal8Bit());
    replay_.Play(kAxes);
    ASSERT_TRUE(QDir().mkpath(root_.filePath("lib")));
    control_ = root_.filePath("lib/TallyfoxXL.ocx");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), control_));
    registry::Registry classes;
    classes.SetRootKey(registry::RootKey::ClassesRoot);
    ASSERT_TRUE(classes.OpenKey("CLSID\\{259EB433-2699-4D2C-A252-901C33020269}\\InprocServer32", true));
    classes.WriteString("", control_);
    clock_.SetLocalDate(QDate(2024, 1, 2));  // day 45293, a day of the silent check
    // The server answers only requests that carry this login.
    server_.RequireLogin("tfx", "secret");
  }
  void TearDown() override {
    form_.reset();
    qunsetenv("HOME");
    qunsetenv("TALLYFOX_PUBLIC_DOCUMENTS");
  }
  void ConfigureServer() {
    registry::Registry machine;
    machine.SetRootKey(registry::RootKey::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(QString::fromLatin1(kUpdateSettingsKey), true));
    machine.WriteString("Host", QString::fromLatin1(server_.Address()));
    machine.WriteString("User Name", "tfx");
    machine.WriteString("Password", "secret");
    machine.WriteString("Contact", "support@quenbridge.test");
  }
  void Create() { form_ = std::make_unique<TTallyfox_IF>(); }

  tablet::testing::ReplayTablet replay_;
  QTemporaryDir root_;
  QString control_;
  ui::ManualClock clock_;
  ui::ScopedClock useClock_{clock_};
  LoopbackServer server_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  std::unique_ptr<TTallyfox_IF> form_;
};

// Setting the version with the automatic check on sends nothing and shows nothing; only the
// asked-for check reports the missing server.
TEST_F(VersionMembersTest, WithoutAnUpdateServerOnlyTheAskedForCheckSaysSo) {
  Create();
  form_->digitize_setVersion("7.2", true);  // "Auto Update Check" is on: silent, nothing to ask
  dialogs_.Expect(QStringLiteral("No update server is configured for Tallyfox XL."))
      .Type(ui::MsgDlgType::Information);
  form_->UpdateCheck();
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(VersionMembersTest, UpdateCheckAsksTheServerWithTheLoginAndTheAddInVersion) {
  ConfigureServer();
  server_.Reply("POST", "/registrations/update_inquiry.php",
                {200, "<Result>0</Result><UpdFileName>tfx.run</UpdFileName><UpdFileSize>3000</UpdFileSize>"
                      "<Files><File><Name>TallyfoxXL_7.xlam</Name><Use_Revision>1</Use_Revision><Path>{app}</Path>"
                      "<Version>50397801</Version></File></Files>"});
  Create();
  form_->IF_Takeoff->EnableAutoUpdate = false;
  form_->digitize_setVersion("3.1.2.105", true);
  EXPECT_TRUE(server_.Requests().empty());
  dialogs_.Expect(kLatest).Type(ui::MsgDlgType::Information);
  form_->UpdateCheck();

  // An older add-in is offered the update, on the scheduled day silently too.
  form_->IF_Takeoff->EnableAutoUpdate = true;
  // The offer is answered No and must carry help context 1380 as a confirmation.
  dialogs_.ExpectAny(ui::mrNo).HelpContext(1380).Type(ui::MsgDlgType::Confirmation);
  form_->digitize_setVersion("3.1.2.104", true);
  EXPECT_TRUE(dialogs_.Shown().back().text.startsWith(QStringLiteral("There is an update available for Tallyfox XL.")));
  // On the next day the silent check asks again, making two requests, each with the configured
  // login as Basic authorization.
  clock_.SetLocalDate(QDate(2024, 1, 3));
  form_->digitize_setVersion("3.1.2.104", true);
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.Header("Authorization"), "Basic " + QByteArray("tfx:secret").toBase64());
  }
}

// One reply stalls after its headers; the other streams 1 GiB with no length, in pieces 20 ms
// apart. The timer moves the clock one second per event-loop pass, and each check must end after
// 15 to 20 simulated seconds with no dialog.
TEST_F(VersionMembersTest, TheSilentCheckEndsWithin15SecondsWhateverTheServerDoesAndTellsNothing) {
  ConfigureServer();
  ScriptedReply silent{200, "<Result>0</Result>"};
  silent.stallAfter = 0;  // the headers, then nothing
  ScriptedReply trickle{200, "<Result>0</Result>"};
  trickle.generatedSize = qint64(1) << 30;
  trickle.announceLength = false;
  trickle.trickleMs = 20;
  Create();
  // Each run of pending messages moves the clock one second.
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [this] { clock_.Advance(1000); });
  tick.start(0);
  for (const ScriptedReply& reply : {silent, trickle}) {
    server_.Reply("POST", "/registrations/update_inquiry.php", reply);
    const qint64 start = clock_.NowMs();
    form_->digitize_setVersion("3.1.2.104", true);
    EXPECT_GE(clock_.NowMs() - start, 15000);
    EXPECT_LT(clock_.NowMs() - start, 20000);
  }
  EXPECT_EQ(server_.Requests().size(), 2u);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// The about box labels name the add-in version and the control, and the add-in name uses the major
// version 7.
TEST_F(VersionMembersTest, HelpAboutShowsTheAddInAndTheControl) {
  ConfigureServer();
  Create();
  form_->IF_Takeoff->EnableAutoUpdate = false;
  form_->digitize_setVersion("7.2.0.1", true);
  QStringList lines;
  driver_.Next(QStringLiteral("OrskAbout_Dlg"))
      .Do([&](QWidget& window) {
        for (const char* name : {"lblP1", "lblV1", "lblP2"}) {
          lines << window.findChild<QLabel*>(QString::fromLatin1(name))->text();
        }
      })
      .Click(QStringLiteral("OKButton"));
  form_->digitize_HelpAbout();
  EXPECT_EQ(lines, QStringList({"XLAM Version:", "7.2.0.1", "OCX Version:"}));
  EXPECT_EQ(form_->XLAName(), root_.filePath("lib/TallyfoxXL_7.xlam"));
}

}  // namespace
}  // namespace tallyfox
