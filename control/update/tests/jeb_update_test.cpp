/*
 * Runs TJebWebUpdate_V3 end to end against a loopback HTTP server that demands a basic login.
 * Dialogs are scripted, the ui clock is manual, and a recording launcher takes over the process's
 * installer launcher while the fixture lives. Each test scripts the inquiry answer and the
 * published installer, manifest and signature, then calls Execute. It then checks ResultCode, the
 * dialogs shown, the requests made and what reached the launcher. The later tests call
 * RealLauncher and InstallOutcome directly. The InstallProgram fixture runs the built install
 * program on a fixture script, with the publisher key in a machine registry of its own.
 */
#include "control/update/jeb_update.h"

#include "control/update/install_outcome.h"
#include "control/update/installer_launcher.h"
#include "control/update/installer_signature.h"
#include "control/update/update_progress.h"
#include "control/update/tests/update_test_support.h"
#include "foundation/net/update_settings.h"
#include "platform/privilege/privilege.h"
#include "platform/registry/registry.h"
#include "platform/net/testing/loopback_server.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QApplication>
#include <QProcess>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace tallyfox {
namespace {

using net::testing::LoopbackServer;
using testing::Manifest;
using testing::ReadAll;
using testing::RealLauncher;
using testing::Sign;
using net::testing::ScriptedReply;
using ui::MsgDlgType;
using ui::testing::ScriptedMessageDialogs;

// Fixture folder named at build time; the tests read publisher.pub, publisher.key, other.pub and
// installer.sh from it.
const QString kFixtures = QStringLiteral(TALLYFOX_UPDATE_FIXTURES);
// The text that ends the error dialogs that name a contact. It carries the Settings.Contact value
// that SetUp sets, so changing one means changing the other.
const QString kContact = QStringLiteral("Please contact Quenbridge at +1 555 0100, support@quenbridge.test ");

// Peak resident size since the last reset, and the present one (KiB).
qint64 StatusKb(const QByteArray& field) {
  // Lines in /proc/self/status read like "VmHWM:   1234 kB". The field and its colon are cut off,
  // the rest is trimmed, and the first space-separated token is parsed. For example, "VmHWM:
  // 1234 kB" gives 1234.
  for (const QByteArray& line : ReadAll(QStringLiteral("/proc/self/status")).split('\n')) {
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').front().toLongLong();
  }
  // -1 when the field is absent. A memory check built on it then compares against -1 rather than
  // failing outright.
  return -1;
}
// Writing "5" to clear_refs makes the Linux kernel reset the peak resident size (VmHWM) to the
// present one. A later VmHWM reading then measures only what the call in between added.
void ResetPeakResidentSize() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  // ASSERT_TRUE in a void helper returns from the helper only. The calling test goes on, with the
  // peak left unreset.
  ASSERT_TRUE(refs.open(QIODevice::WriteOnly));
  refs.write("5");
}

// Registers itself as the process-wide launcher on construction and restores the previous launcher
// on destruction, so the replacement lasts exactly as long as the object. Start snapshots the
// installer's bytes and the permissions of the file and its folder at the moment of the call. The
// tests later expect the temporary folder to be empty, so this snapshot is all they can inspect.
class RecordingLauncher : public InstallerLauncher {
 public:
  RecordingLauncher() : previous_(SetInstallerLauncher(this)) {}
  ~RecordingLauncher() override { SetInstallerLauncher(previous_); }
  // The command is recorded before anything else, so even a failing or delegated start leaves a
  // record. When `run` is set, the work passes to it. Otherwise a non-zero `failure` comes back as
  // LaunchError with the default verdict, and zero comes back as a Starting verdict.
  TInstallerStart Start(const TInstallerCommand& command, int waitMs) override {
    const QString& installer = command.Input;
    started.push_back({command, ReadAll(installer), QFileInfo(installer).permissions(),
                       QFileInfo(QFileInfo(installer).path()).permissions()});
    if (run) return run(command, waitMs);
    TInstallerStart start;
    start.LaunchError = failure;
    if (failure == 0) start.Verdict.Verdict = TInstallVerdict::Kind::Starting;
    return start;
  }
  // Runs the command instead of recording a started one.
  std::function<TInstallerStart(const TInstallerCommand&, int)> run;
  // One recorded start: the command, the installer's bytes, and the permissions of the installer
  // and of its folder.
  struct Started {
    TInstallerCommand command;
    QByteArray contents;
    QFile::Permissions filePermissions;
    QFile::Permissions folderPermissions;
  };
  std::vector<Started> started;
  // An errno-style code returned as LaunchError. For example, ENOEXEC makes Execute end with that
  // code and a second dialog.
  int failure = 0;

 private:
  // The launcher that was active before this one; the destructor puts it back.
  InstallerLauncher* previous_;
};

// The members are built in declaration order. The clock exists before useClock_ refers to it, and
// the launcher is in place before update_ is built. They are destroyed in reverse order, so
// update_ goes first.
class WebUpdate : public ::testing::Test {
 protected:
  // Proxy variables are cleared so that requests reach the loopback server directly. TMPDIR points
  // into temp_, so the control's downloads land where TempEntries can list them. The server's
  // login matches UserName and Password.
  void SetUp() override {
    net::testing::ClearProxyVariables();
    qputenv("TMPDIR", temp_.path().toLocal8Bit());
    // 2 January 2024 is day 45293, and 45293 mod 4 is 1. With the modulus 4 and remainder 1 used
    // later, this date is a day on which the scheduled check runs.
    clock_.SetLocalDate(QDate(2024, 1, 2));
    server_.RequireLogin("tfx", "secret");
    update_.Application = QStringLiteral("Tallyfox XL");
    update_.SetAppPath(QCoreApplication::applicationDirPath());
    update_.UserName = "tfx";
    update_.Password = "secret";
    // The confirmation dialogs are expected to carry this help context, while error dialogs carry
    // 0.
    update_.HelpContext = 1380;
    update_.Settings.Host = server_.Address();
    update_.Settings.PublisherKey = ReadAll(kFixtures + QStringLiteral("/publisher.pub"));
    update_.Settings.Contact = QStringLiteral("+1 555 0100, support@quenbridge.test");
    update_.InstallerProgram = QStringLiteral(TALLYFOX_BUILT_INSTALL_PROGRAM);
    update_.ElevationProgram = QStringLiteral("/bin/true");  // stands for pkexec, which need not be installed
  }
  // TMPDIR is removed so that later tests in the process do not write into this fixture's deleted
  // folder.
  void TearDown() override { qunsetenv("TMPDIR"); }

  // The inquiry's answer; `version` is the packed version listed for this
  // test program (whose own version is 0.1.0.0, 0x00010000).
  void Answer(const QByteArray& result, std::uint32_t version = 0x00010000, const QByteArray& extra = {}) {
    const QByteArray self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    server_.Reply("POST", "/registrations/update_inquiry.php",
                  {200, "<Result>" + result + "</Result>" + extra + "<Files><File><Name>" + self +
                            "</Name><Use_Revision>0</Use_Revision><Path>{app}</Path><Version>" +
                            QByteArray::number(version) + "</Version></File></Files>"});
  }
  // The installer at `path`, its manifest (for `name` at `version`) and the
  // manifest's signature by `key`.
  void Publish(const QByteArray& path, const QByteArray& contents, const QByteArray& version = "0.1.0.1",
               const QString& key = kFixtures + "/publisher.key", QByteArray name = {}) {
    // Without an explicit name, the manifest names the percent-decoded last path segment. For
    // example, "/updates/my%20file.run" gives "my file.run", which is the name the control saves
    // and compares.
    if (name.isEmpty()) name = QByteArray::fromPercentEncoding(path.mid(path.lastIndexOf('/') + 1));
    const QByteArray manifest = Manifest(name, version, contents);
    // Three replies: the installer, its manifest at path + ".manifest", and the signature at path
    // + ".manifest.sig". The tests expect the control to fetch them in that order.
    server_.Reply("GET", path, {200, contents});
    server_.Reply("GET", path + ".manifest", {200, manifest});
    server_.Reply("GET", path + ".manifest.sig", {200, Sign(manifest, key)});
  }
  // Everything left in the control's temporary folder. After an install or a refusal the tests
  // expect nothing here.
  QStringList TempEntries() const { return QDir(temp_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

  QTemporaryDir temp_;
  ui::ManualClock clock_;
  ui::ScopedClock useClock_{clock_};
  LoopbackServer server_;
  ScriptedMessageDialogs dialogs_;
  RecordingLauncher launcher_;
  TJebWebUpdate_V3 update_;
};

// On day 45293 the remainder matches, so the inquiry is sent and ends with code 30. Days 45292 and
// 45294 give remainders 0 and 2, so they send nothing and end with 24. SetModulus(-1) then turns
// the schedule off, and the same 3 January sends a second inquiry.
TEST_F(WebUpdate, ScheduledCheckRunsOnOneDayInFour) {
  Answer("0");
  update_.SetModulus(4);
  update_.SetRemainder(1);
  clock_.SetLocalDate(QDate(2024, 1, 2));
  EXPECT_EQ(TJebWebUpdate_V3::DayNumber(), 45293);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 30);
  EXPECT_TRUE(update_.CheckComplete);
  ASSERT_EQ(server_.Requests().size(), 1u);
  const auto inquiry = server_.Requests()[0];
  EXPECT_EQ(inquiry.target, "/registrations/update_inquiry.php");
  // The inquiry is a form post whose update_inquiry field holds an empty UpdateInquire element
  // with CRLF line ends.
  EXPECT_EQ(inquiry.body, "update_inquiry=<UpdateInquire>\r\n</UpdateInquire>\r\n");
  EXPECT_EQ(inquiry.Header("User-Agent"), "Update Check ()");
  EXPECT_EQ(inquiry.Header("Content-Type"), "application/x-www-form-urlencoded");
  for (const QDate day : {QDate(2024, 1, 1), QDate(2024, 1, 3)}) {
    clock_.SetLocalDate(day);
    update_.Execute();
    EXPECT_EQ(update_.ResultCode(), 24);
  }
  EXPECT_EQ(server_.Requests().size(), 1u);
  update_.SetModulus(-1);
  update_.Execute();
  EXPECT_EQ(server_.Requests().size(), 2u);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// A Fail answer with Code 25 gives 25. A non-XML body gives 22. An HTTP 404 gives the status
// itself. An update file name that climbs out with "../" gives 31 before any download. Every case
// shows an error dialog with help context 0.
TEST_F(WebUpdate, FailuresOfTheInquiryShowTheInternetError) {
  const struct {
    ScriptedReply reply;
    int code;
  } cases[] = {
      {{200, "<Result>Fail</Result><Code>25</Code>"}, 25},
      {{200, "<html>Bad gateway</html>"}, 22},
      {{404, "<Result>0</Result>"}, 404},
      {{200, "<Result>3</Result><UpdFileName>../../home/user/.profile</UpdFileName>"}, 31},
  };
  for (const auto& c : cases) {
    server_.Reply("POST", "/registrations/update_inquiry.php", c.reply);
    dialogs_.Expect(QStringLiteral("Internet error (%1)\n").arg(c.code) + kContact)
        .Type(MsgDlgType::Error)
        .HelpContext(0);
    update_.Execute();
    EXPECT_EQ(update_.ResultCode(), c.code);
  }
  // Port 1 on loopback refuses the connection, which shows as 12029 without reaching the test
  // server.
  update_.Settings.Host = "127.0.0.1:1";
  dialogs_.Expect(QStringLiteral("Internet error (12029)\n") + kContact);
  update_.Execute();
  // Without an application name the control reports code 23 as an internal error and sends no
  // inquiry. That is why the count stays at the four requests from the cases.
  update_.Application.clear();
  dialogs_.Expect(QStringLiteral("Internal error. ") + kContact).Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 23);
  EXPECT_EQ(server_.Requests().size(), 4u);  // nothing but the inquiries
  EXPECT_TRUE(launcher_.started.empty());
}

// The argument divided by 100 gives seconds. For example, 3000 gives 30 seconds, and 12000 gives
// 120 seconds, shown as "2,0 minutes" with the number format's comma. A negative value shows as 0
// seconds.
TEST_F(WebUpdate, DownloadTimeInTheUsersNumberFormat) {
  EXPECT_EQ(TJebWebUpdate_V3::DownloadTimeText(3000), QStringLiteral("30 seconds"));
  EXPECT_EQ(TJebWebUpdate_V3::DownloadTimeText(12000), QStringLiteral("2,0 minutes"));
  EXPECT_EQ(TJebWebUpdate_V3::DownloadTimeText(-1), QStringLiteral("0 seconds"));
}

// With the same answer 13, the listed version decides the offer. At 0x00010001 this program is
// outdated, so the update is offered and No ends with 3. At 0x00010000 the new version is offered
// instead, and No ends with 13.
TEST_F(WebUpdate, OffersFollowTheAnswerAndTheInstalledFiles) {
  const QString offer = QStringLiteral(
      "There is an update available for Tallyfox XL. It will take approximately 30 seconds to download with a 1 "
      "megabit connection.\n\nDo you want to install it now?");
  const QString major = QStringLiteral(
      "There is a new version of Tallyfox XL available. It will take approximately 5 minutes to download with a 1 "
      "megabit connection.\n\nDo you want to install it now?");
  const QByteArray files = "<UpdFileName>u.run</UpdFileName><MajorUpdFileName>m.run</MajorUpdFileName>"
                           "<UpdFileSize>3000</UpdFileSize>";
  Answer("13", 0x00010001, files);  // this program is outdated
  dialogs_.Expect(offer, ui::mrNo).Type(MsgDlgType::Confirmation).Buttons(ui::mbYes | ui::mbNo).HelpContext(1380);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 3);

  Answer("13", 0x00010000, files);
  dialogs_.Expect(major, ui::mrNo).Type(MsgDlgType::Confirmation).HelpContext(1380);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 13);

  // Answer 10 with no major file name only informs: one OK button, and code 10.
  Answer("10", 0x00010000, "<UpdFileSize>3000</UpdFileSize>");
  dialogs_.Expect(QStringLiteral("There is a new version of Tallyfox XL available.\n\n") + kContact)
      .Buttons(ui::mbOK)
      .Type(MsgDlgType::Confirmation);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 10);

  Answer("1", 0x00010001);
  dialogs_.Expect(QStringLiteral("Unknown result code (1)\n") + kContact).Type(MsgDlgType::Error);
  update_.Execute();

  // The answer lists a file that is absent under the app path. The control cannot compare
  // versions, and its message gives both code 40 and the reason.
  server_.Reply("POST", "/registrations/update_inquiry.php",
                {200, "<Result>3</Result><Files><File><Name>gone.ocx</Name><Path>{app}</Path>"
                      "<Version>1</Version></File></Files>"});
  // A listed file that is not installed: the code, and what it stands for.
  dialogs_.Expect(QStringLiteral("Unknown result code (40)\nThe installed files could not be checked: File does not "
                                 "exist: %1/gone.ocx.\n")
                          .arg(QCoreApplication::applicationDirPath()) +
                      kContact)
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 40);
  EXPECT_TRUE(launcher_.started.empty());
}

// The Yes path. OnBeforeInstall runs before the launcher is called, and a successful start leaves
// ResultCode at -1. The command passes the staging root, then the name, manifest and signature in
// Base64. The installer is owner-only in a folder closed to group and others. The download itself
// carries the basic login but no User-Agent.
TEST_F(WebUpdate, YesHandsTheVerifiedInstallerToTheInstallProgram) {
  const QByteArray installer = QByteArray("#!/bin/sh\n") + QByteArray(5000, 'i');
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>5</UpdFileSize>");
  Publish("/updates/tfx-update.run", installer);
  dialogs_.ExpectAny(ui::mrYes);
  bool before = false;
  update_.OnBeforeInstall = [&](QObject* sender) {
    EXPECT_EQ(sender, &update_);
    EXPECT_TRUE(launcher_.started.empty());
    before = true;
  };
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  EXPECT_TRUE(before);
  ASSERT_EQ(launcher_.started.size(), 1u);
  const auto& start = launcher_.started[0];
  // The install folder is writable: no elevation.
  EXPECT_EQ(start.command.Program, update_.InstallerProgram);
  const QByteArray manifest = Manifest("tfx-update.run", "0.1.0.1", installer);
  // This test process is staged, and hands its staging root on to the program it runs itself.
  EXPECT_EQ(start.command.Arguments,
            QStringList({"--root", privilege::StagingRoot()}) + QStringList({"--name", QString::fromLatin1(QByteArray("tfx-update.run").toBase64()), "--manifest", QString::fromLatin1(manifest.toBase64()), "--signature",
                         QString::fromLatin1(Sign(manifest, kFixtures + "/publisher.key").toBase64())}));
  EXPECT_TRUE(start.command.Input.startsWith(temp_.path()));
  EXPECT_TRUE(start.command.Input.endsWith(QStringLiteral("/tfx-update.run")));
  EXPECT_EQ(start.contents, installer);
  // No permission bits outside the owner's (and Qt's current-user mirror of them) may be set on
  // the downloaded installer.
  const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  EXPECT_EQ(start.filePermissions & ~(ownerOnly | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::Permissions());
  EXPECT_EQ(start.folderPermissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_TRUE(TempEntries().isEmpty());  // the program has the installer open: the download goes
  const auto requests = server_.Requests();
  // Four requests: the inquiry first, then the installer, its manifest and its signature.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1].target, "/updates/tfx-update.run");
  EXPECT_EQ(requests[2].target, "/updates/tfx-update.run.manifest");
  EXPECT_EQ(requests[3].target, "/updates/tfx-update.run.manifest.sig");
  EXPECT_FALSE(requests[1].HasHeader("User-Agent"));
  EXPECT_EQ(requests[1].Header("Authorization"), "Basic " + QByteArray("tfx:secret").toBase64());
}

// A blank in the name is sent percent-encoded as %20, but the file handed to the launcher keeps
// the blank.
TEST_F(WebUpdate, ANameWithABlankIsFetchedPercentEncoded) {
  const QByteArray installer(3000, 'b');
  Answer("3", 0x00010001, "<UpdFileName>my file.run</UpdFileName><UpdFileSize>3</UpdFileSize>");
  Publish("/updates/my%20file.run", installer);
  dialogs_.ExpectAny(ui::mrYes);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  ASSERT_EQ(server_.Requests().size(), 4u);
  EXPECT_EQ(server_.Requests()[1].target, "/updates/my%20file.run");
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_TRUE(launcher_.started[0].command.Input.endsWith(QStringLiteral("/my file.run")));
  EXPECT_EQ(launcher_.started[0].contents, installer);
}

// Each refusal must name its cause, use its own code, and leave no download behind. Publish is
// called again before each case so that the case overrides just one reply.
TEST_F(WebUpdate, InstallersThatFailTheSignatureCheckAreNotStartedAndTheMessageNamesWhy) {
  const QByteArray installer(3000, 'i');
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>3</UpdFileSize>");
  const auto expectRefused = [&](int code, const QString& why) {
    dialogs_.ExpectAny(ui::mrYes);
    dialogs_.Expect(QStringLiteral("Error %1 downloading update file.\n%2").arg(code).arg(why))
        .Type(MsgDlgType::Error);
    update_.Execute();
    EXPECT_EQ(update_.ResultCode(), code) << why.toStdString();
    EXPECT_TRUE(TempEntries().isEmpty()) << TempEntries().join(',').toStdString();
  };
  // One changed byte in the middle of the installer is enough for its digest to no longer match
  // the signed manifest.
  QByteArray tampered = installer;
  tampered[1500] = 'X';
  Publish("/updates/tfx-update.run", installer);
  server_.Reply("GET", "/updates/tfx-update.run", {200, tampered});
  expectRefused(kSignatureMismatch,
                "The installer is refused: the installer's bytes are not those the manifest signs.");

  Publish("/updates/tfx-update.run", installer);
  server_.Reply("GET", "/updates/tfx-update.run.manifest", {404, "not here"});
  expectRefused(kSignatureMissing, "The installer is refused: the installer's manifest is missing.");
  Publish("/updates/tfx-update.run", installer);
  server_.Reply("GET", "/updates/tfx-update.run.manifest.sig", {404, "not here"});
  expectRefused(kSignatureMissing, "The installer is refused: the manifest's signature is missing.");
  // The manifest from the Publish just above is still served; only the signature is now too short
  // to be one.
  server_.Reply("GET", "/updates/tfx-update.run.manifest.sig", {200, "short"});
  expectRefused(kSignatureMissing, "The installer is refused: the manifest's signature is not an Ed25519 signature.");

  // Signed, but for an older version than the offer's 0.1.0.1, or for another installer.
  Publish("/updates/tfx-update.run", installer, "0.1.0.0");
  expectRefused(kInstallerNotOffered,
                "The installer is refused: the installer is signed for version 0.1.0.0, older than the offered "
                "0.1.0.1.");
  Publish("/updates/tfx-update.run", installer, "0.1.0.1", kFixtures + "/publisher.key", "tfx-other.run");
  expectRefused(kInstallerNotOffered, "The installer is refused: the manifest is for another installer.");

  update_.Settings.PublisherKey = ReadAll(kFixtures + QStringLiteral("/other.pub"));
  Publish("/updates/tfx-update.run", installer);
  expectRefused(kSignatureMismatch, "The installer is refused: the manifest is not signed with the publisher's key.");
  // The key does not parse as an Ed25519 public key. This is checked before any download, so the
  // case adds just the inquiry's request.
  update_.Settings.PublisherKey = "-----BEGIN PUBLIC KEY-----\nMCow\n-----END PUBLIC KEY-----\n";
  const auto requests = server_.Requests().size();
  expectRefused(kPublisherUnknown,
                "The configured publisher key is not an Ed25519 public key, so the update cannot be checked.");
  EXPECT_EQ(server_.Requests().size(), requests + 1);  // the inquiry, no download
  EXPECT_TRUE(launcher_.started.empty());
}

TEST_F(WebUpdate, AnInstallerNotNewerThanTheInstalledProductIsRefusedWhateverTheAnswerLists) {
  // The answer lists a version below the installed 0.1.0.0 and offers a major version.
  const QByteArray installer(2000, 'o');
  Answer("10", 1, "<MajorUpdFileName>tfx-8.run</MajorUpdFileName>");
  update_.Settings.MajorLocation = "http://" + server_.Address() + "/updates/";
  for (const QByteArray version : {"0.0.0.1", "0.1.0.0"}) {
    Publish("/updates/tfx-8.run", installer, version);
    dialogs_.ExpectAny(ui::mrYes);
    dialogs_.Expect(QStringLiteral("Error %1 downloading update file.\nThe installer is refused: the installer is "
                                   "signed for version %2, which is not newer than the installed 0.1.0.0.")
                        .arg(kInstallerNotOffered)
                        .arg(QString::fromLatin1(version)));
    update_.Execute();
    EXPECT_EQ(update_.ResultCode(), kInstallerNotOffered);
  }
  EXPECT_TRUE(launcher_.started.empty());
  // The machine store may let the same version be installed again, never an older one.
  update_.Settings.ReinstallSameVersion = true;
  dialogs_.ExpectAny(ui::mrYes);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  EXPECT_EQ(launcher_.started.size(), 1u);
}

// Both refusals happen before any download, so the server sees only the two inquiries.
TEST_F(WebUpdate, WithoutAPublisherKeyOrPkexecNothingIsDownloaded) {
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>3</UpdFileSize>");
  Publish("/updates/tfx-update.run", QByteArray(3000, 'i'));
  update_.Settings.PublisherKey.clear();
  dialogs_.ExpectAny(ui::mrYes);
  dialogs_.Expect(QStringLiteral("No publisher key is configured, so the update cannot be checked and is not "
                                 "downloaded.\n") +
                  kContact)
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), kPublisherUnknown);

  update_.Settings.PublisherKey = ReadAll(kFixtures + QStringLiteral("/publisher.pub"));
  // A missing app folder is not writable, so the install needs elevation. The elevation program is
  // then looked up, and its absence ends the run with ENOENT.
  update_.SetAppPath(temp_.filePath(QStringLiteral("system-wide")));  // not writable: it does not exist
  server_.Reply("POST", "/registrations/update_inquiry.php",
                {200, "<Result>10</Result><MajorUpdFileName>tfx-8.run</MajorUpdFileName>"});
  update_.ElevationProgram = temp_.filePath(QStringLiteral("no/pkexec"));
  dialogs_.ExpectAny(ui::mrYes);
  dialogs_.Expect(QStringLiteral("The update needs administrator rights, but %1, which asks for them, is not "
                                 "installed.")
                      .arg(update_.ElevationProgram))
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), ENOENT);
  EXPECT_EQ(server_.Requests().size(), 2u);  // the two inquiries
  EXPECT_TRUE(launcher_.started.empty());
}

// The body never ends and announces no length, so only the control's size limit can stop it,
// giving 12184. 64 * 1024 KiB is 64 MiB. The peak must grow by less than that, so the body is not
// held in memory whole.
TEST_F(WebUpdate, AnEndlessInquiryReplyStopsAtItsLimitWithBoundedMemory) {
  ScriptedReply endless{200, "<Result>0</Result>"};
  endless.generatedSize = qint64(2) << 30;  // 2 GiB, made as the server sends it
  endless.announceLength = false;
  server_.Reply("POST", "/registrations/update_inquiry.php", endless);
  dialogs_.Expect(QStringLiteral("Internet error (12184)\n") + kContact).Type(MsgDlgType::Error);
  ResetPeakResidentSize();
  const qint64 start = StatusKb("VmRSS");
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 12184);
  EXPECT_LT(StatusKb("VmHWM") - start, 64 * 1024);
}

// The endless body belongs to a 307 redirect and arrives chunked, and still hits the same limit.
// With Silent set the same failure shows no dialog, so only the first dialog is counted.
TEST_F(WebUpdate, AnInquiryRedirectedWithAnEndlessBodyEndsAtTheLimitAndTheSilentCheckSaysNothing) {
  ScriptedReply endless{307, {}, {"Location: /registrations/elsewhere.php"}};
  endless.generatedSize = qint64(2) << 30;
  endless.chunked = true;
  server_.Reply("POST", "/registrations/update_inquiry.php", endless);
  dialogs_.Expect(QStringLiteral("Internet error (12184)\n") + kContact).Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 12184);
  update_.Silent = true;
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 12184);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

// Finds the visible progress window that shows `name`; nullptr when none does.
Tfrm_UpdateProgress* ProgressWindow(const QString& name) {
  // Only a visible window matches. A window from an earlier Execute that has been closed is
  // skipped even if it still exists.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* progress = dynamic_cast<Tfrm_UpdateProgress*>(window);
    if (progress != nullptr && progress->isVisible() && progress->FileName() == name) return progress;
  }
  return nullptr;
}

// The server stops after 5 bytes. The zero-interval timer fires on each turn of the event loop,
// and while the inquiry's window shows, it moves the ui clock one second. The count therefore
// measures how much ui time passed before the control gave up with 12002.
TEST_F(WebUpdate, TheOnDemandInquiryShowsItsWindowWithCancelAndEndsWithinAMinute) {
  ScriptedReply stall{200, "<Result>0</Result>"};
  stall.stallAfter = 5;
  server_.Reply("POST", "/registrations/update_inquiry.php", stall);
  // A stalled inquiry ends within the minute: the ui clock moves a second
  // each time the window's events run.
  int seconds = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (ProgressWindow(QStringLiteral("Asking the update server")) == nullptr) return;
    ++seconds;
    clock_.Advance(1000);
  });
  tick.start(0);
  dialogs_.Expect(QStringLiteral("Internet error (12002)\n") + kContact).Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 12002);
  EXPECT_GE(seconds, 30);  // the low-speed rule, before the deadline
  EXPECT_LE(seconds, 61);
  EXPECT_EQ(update_.TimeLimitMs, 60000);
  tick.stop();
  // Closing the window cancels the inquiry, which ends without a message.
  QTimer close;
  QObject::connect(&close, &QTimer::timeout, [&close] {
    if (auto* window = ProgressWindow(QStringLiteral("Asking the update server"))) {
      window->close();
      close.stop();
    }
  });
  close.start(0);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 12017);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

// The answer's name is requested in the percent-encoded UTF-8 form shown, while the manifest names
// it by the answer's own bytes. Both must match for the install to start.
TEST_F(WebUpdate, NamesAreRequestedInUtf8AndAnOverLongOneIsAClearError) {
  const QByteArray installer(3000, 'e');
  Answer("3", 0x00010001, "<UpdFileName>\x80uro.run</UpdFileName><UpdFileSize>3</UpdFileSize>");
  Publish("/updates/%E2%82%ACuro.run", installer, "0.1.0.1", kFixtures + "/publisher.key", "\x80uro.run");
  dialogs_.ExpectAny(ui::mrYes);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  ASSERT_EQ(server_.Requests().size(), 4u);
  EXPECT_EQ(server_.Requests()[1].target, "/updates/%E2%82%ACuro.run");

  // The limit is 300 characters plus ".run" (304), plus ".manifest.sig" (13), which is 317 bytes,
  // over the 255 allowed. The name is refused before any download, so only the inquiry adds a
  // request.
  Answer("3", 0x00010001, "<UpdFileName>" + QByteArray(300, 'n') + ".run</UpdFileName><UpdFileSize>3</UpdFileSize>");
  dialogs_.ExpectAny(ui::mrYes);
  dialogs_.Expect(QStringLiteral("Error 206 downloading update file.\nThe installer's file name is too long: 317 "
                                 "bytes with its signature's suffix, at most 255."))
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 206);
  EXPECT_EQ(server_.Requests().size(), 5u);  // the inquiry alone
}

// 3000 bytes show as 3 KB, so a kilobyte here is 1000 bytes. The watch stops at OnBeforeInstall,
// so `last` holds the label as the download ended.
TEST_F(WebUpdate, TheProgressLabelCountsKilobytesOfOneUnit) {
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>3</UpdFileSize>");
  Publish("/updates/tfx-update.run", QByteArray(3000, 'k'));
  dialogs_.ExpectAny(ui::mrYes);
  QString last;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* window = ProgressWindow(QStringLiteral("tfx-update.run"))) last = window->lblProgress->text();
  });
  watch.start(0);
  update_.OnBeforeInstall = [&](QObject*) { watch.stop(); };
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  EXPECT_EQ(last, QStringLiteral("Downloaded 3 of 3 KB."));
}

// The server sends 2 GiB with no announced length against a file announced as 3000. The control
// stops at the announced size with 12184, keeps its memory bounded and removes the partial file.
TEST_F(WebUpdate, AnInstallerLargerThanAnnouncedIsRefused) {
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>3000</UpdFileSize>");
  ScriptedReply huge{200};
  huge.generatedSize = qint64(2) << 30;
  huge.announceLength = false;
  server_.Reply("GET", "/updates/tfx-update.run", huge);
  dialogs_.ExpectAny(ui::mrYes);
  dialogs_.Expect(QStringLiteral("Error 12184 downloading update file.\nThe file is larger than the update server "
                                 "announced."))
      .Type(MsgDlgType::Error);
  ResetPeakResidentSize();
  const qint64 start = StatusKb("VmRSS");
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 12184);
  EXPECT_LT(StatusKb("VmHWM") - start, 64 * 1024);
  EXPECT_TRUE(TempEntries().isEmpty());
  EXPECT_TRUE(launcher_.started.empty());
}

// Nothing is published yet, so the installer's GET gets a 404, which becomes the code.
TEST_F(WebUpdate, FailedDownloadsShowTheirCodeAndStartNothing) {
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>1000</UpdFileSize>");
  dialogs_.ExpectAny(ui::mrYes);
  dialogs_.Expect(QStringLiteral("Error 404 downloading update file.\nThe update server does not have the file."))
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 404);

  // Cancel in the download's progress window as soon as it shows, with its
  // button or by closing the window.
  Publish("/updates/tfx-update.run", QByteArray(1 << 20, 'i'));
  // Both ways of cancelling, with the button and by closing the window, must end with code 3,
  // start nothing and leave no partial download.
  for (const bool byClosing : {false, true}) {
    dialogs_.ExpectAny(ui::mrYes);
    dialogs_.Expect(QStringLiteral("Error 3 downloading update file.\nThe download was cancelled."))
        .Type(MsgDlgType::Error);
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&cancel, byClosing] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = dynamic_cast<Tfrm_UpdateProgress*>(window);
        if (progress == nullptr || !progress->isVisible() || progress->FileName() != "tfx-update.run") continue;
        if (byClosing) progress->close();
        else progress->btnCancel->click();
        cancel.stop();
      }
    });
    cancel.start(0);
    update_.Execute();
    EXPECT_EQ(update_.ResultCode(), 3);
    EXPECT_TRUE(launcher_.started.empty());
    EXPECT_TRUE(TempEntries().isEmpty());
  }
}

// The server sends 2048 bytes and then stalls. The timer cancels only once the window's progress
// reads 2, which those bytes reach. A still-active timer afterwards would mean the cancel never
// happened.
TEST_F(WebUpdate, CancelDuringAStallEndsTheDownload) {
  // The clock stands still, so only the Cancel can end the stall: the test
  // shows that the window's events run while nothing arrives.
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>100</UpdFileSize>");
  ScriptedReply stall{200, QByteArray(100000, 'i')};
  stall.stallAfter = 2048;
  server_.Reply("GET", "/updates/tfx-update.run", stall);
  dialogs_.ExpectAny(ui::mrYes);
  dialogs_.Expect(QStringLiteral("Error 3 downloading update file.\nThe download was cancelled.")).Type(MsgDlgType::Error);
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* progress = dynamic_cast<Tfrm_UpdateProgress*>(window);
      if (progress != nullptr && progress->isVisible() && progress->Progress() == 2) {
        progress->btnCancel->click();
        cancel.stop();
      }
    }
  });
  cancel.start(10);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 3);
  EXPECT_FALSE(cancel.isActive());
  EXPECT_TRUE(launcher_.started.empty());
}

// A second server holds the major version, and MajorLocation points there by localhost and its
// port. None of its three requests may carry the main server's login.
TEST_F(WebUpdate, MajorVersionComesFromItsOwnOriginWithoutTheLogin) {
  LoopbackServer downloads;
  const QByteArray installer(2000, 'm');
  const QByteArray manifest = Manifest("tfx-8.run", "0.2.0.0", installer);
  downloads.Reply("GET", "/major/tfx-8.run", {200, installer});
  downloads.Reply("GET", "/major/tfx-8.run.manifest", {200, manifest});
  downloads.Reply("GET", "/major/tfx-8.run.manifest.sig", {200, Sign(manifest, kFixtures + "/publisher.key")});
  update_.Settings.MajorLocation = "http://localhost:" + QByteArray::number(downloads.Port()) + "/major/";
  Answer("10", 0x00010000, "<MajorUpdFileName>tfx-8.run</MajorUpdFileName>");
  dialogs_.ExpectAny(ui::mrYes);
  // With a missing app folder the install is elevated. The answer is replaced by one listing no
  // files, because the listed test program would not be found under this app path.
  update_.SetAppPath(temp_.filePath(QStringLiteral("system-wide")));  // not writable: it does not exist
  server_.Reply("POST", "/registrations/update_inquiry.php", {200, "<Result>10</Result><MajorUpdFileName>tfx-8.run"
                                                                   "</MajorUpdFileName>"});
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  ASSERT_EQ(downloads.Requests().size(), 3u);
  for (const auto& request : downloads.Requests()) EXPECT_FALSE(request.HasHeader("Authorization"));
  ASSERT_EQ(launcher_.started.size(), 1u);
  // Elevated, the launcher is given the elevation program. The install program beside the app path
  // comes first among its arguments, and no --root follows.
  EXPECT_EQ(launcher_.started[0].command.Program, update_.ElevationProgram);
  // The install program is the one installed beside the control.
  EXPECT_EQ(launcher_.started[0].command.Arguments.front(),
            temp_.filePath(QStringLiteral("system-wide/tallyfox-install-update")));
  // No staging root goes to the program pkexec runs as root.
  EXPECT_FALSE(launcher_.started[0].command.Arguments.contains(QStringLiteral("--root")));
  EXPECT_EQ(launcher_.started[0].contents, installer);
}

// The start fails with ENOEXEC. The second dialog names the install program and ends with the
// system's text for that errno.
TEST_F(WebUpdate, AFailedStartNamesTheInstallerAndItsReason) {
  Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>1</UpdFileSize>");
  Publish("/updates/tfx-update.run", "not a program");
  launcher_.failure = ENOEXEC;
  dialogs_.ExpectAny(ui::mrYes);
  dialogs_.ExpectAny(ui::mrOk);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), ENOEXEC);
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_TRUE(dialogs_.Shown()[1].text.startsWith(QStringLiteral("The install program ") + update_.InstallerProgram));
  EXPECT_TRUE(dialogs_.Shown()[1].text.endsWith(QString::fromLocal8Bit(std::strerror(ENOEXEC))));
  EXPECT_EQ(dialogs_.Shown()[1].type, MsgDlgType::Error);
}

// In local-file mode the schedule is ignored. On 3 January (remainder 2) the check still runs, and
// the missing version file gives 20.
TEST_F(WebUpdate, LocalVersionFileModeCopiesTheInstallerFromItsFolder) {
  QTemporaryDir media;
  update_.UpdateType = TJebUpdateType::LocalFile;
  update_.VersionFile = media.filePath(QStringLiteral("version.txt"));
  clock_.SetLocalDate(QDate(2024, 1, 3));  // the schedule does not apply
  update_.SetModulus(4);
  update_.SetRemainder(1);
  dialogs_.Expect(QStringLiteral("Internet error (20)\n") + kContact);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), 20);

  const QByteArray self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  // 65537 is 0x00010001, above this program's 0x00010000, so the update applies. The installer,
  // manifest and signature are copied from the version file's folder, and no request reaches the
  // server.
  write(update_.VersionFile, "<Result>0</Result><Files><File><Name>" + self +
                                 "</Name><Path>{app}</Path><Version>65537</Version></File></Files>");
  const QByteArray installer(4000, 'l');
  write(media.filePath(QStringLiteral("tfx-update.run")), installer);
  const QByteArray manifest = Manifest("tfx-update.run", "0.1.0.1", installer);
  write(media.filePath(QStringLiteral("tfx-update.run.manifest")), manifest);
  write(media.filePath(QStringLiteral("tfx-update.run.manifest.sig")), Sign(manifest, kFixtures + "/publisher.key"));
  update_.UpdateFileName = "tfx-update.run";
  update_.UpdateFileSize = 4;
  dialogs_.ExpectAny(ui::mrYes);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0].contents, installer);
  EXPECT_TRUE(server_.Requests().empty());
}

// InstallerCommand leaves the command as it is without an elevation program. With one, that
// program runs and the original program is put first among its arguments. A missing folder needs
// elevation, while the temporary folder does not.
TEST(InstallerLauncher, StartsTheProgramWithALivingParentAndReadsItsVerdict) {
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("installer.run"));
  QFile file(input);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("the installer's bytes");
  file.close();
  const QString mark = dir.filePath(QStringLiteral("mark"));
  EXPECT_EQ(InstallerCommand(QStringLiteral("/bin/sh"), {QStringLiteral("-c")}, input, {}),
            (TInstallerCommand{QStringLiteral("/bin/sh"), {QStringLiteral("-c")}, input}));
  EXPECT_EQ(InstallerCommand(QStringLiteral("/bin/sh"), {QStringLiteral("-c")}, input, QStringLiteral("/usr/bin/pkexec")),
            (TInstallerCommand{QStringLiteral("/usr/bin/pkexec"), QStringList{"/bin/sh", "-c"}, input}));
  EXPECT_FALSE(NeedsElevation(dir.path()));
  EXPECT_TRUE(NeedsElevation(dir.filePath(QStringLiteral("missing"))));

  // The program's parent lives, is not the control, and is in a session of its own.
  const QString living = QStringLiteral(
      "p=$PPID; [ \"$p\" != 1 ] && [ \"$p\" != \"$0\" ] && kill -0 \"$p\" && [ \"$(ps -o sid= -p $$)\" != \"$(ps -o sid= -p $0)\" ] "
      "&& cat > \"$1\" && echo 'checked, starting'");
  const QString self = QString::number(QCoreApplication::applicationPid());
  TInstallerStart start = RealLauncher().Start({QStringLiteral("/bin/sh"), {"-c", living, self, mark}, input}, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Starting);
  EXPECT_EQ(ReadAll(mark), "the installer's bytes");

  // A "refused <code>: <reason>" line gives a Refused verdict, with the code read as
  // kSignatureMismatch and the reason taken from after the colon.
  start = RealLauncher().Start(
      {QStringLiteral("/bin/sh"), {"-c", "echo 'refused 0x80096010: the bytes differ'; exit 3"}, input}, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Refused);
  EXPECT_EQ(start.Verdict.Code, kSignatureMismatch);
  EXPECT_EQ(start.Verdict.Reason, "the bytes differ");

  // Ended without a verdict (as pkexec does when it is refused): the status.
  start = RealLauncher().Start({QStringLiteral("/bin/sh"), {"-c", "exit 126"}, input}, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::None);
  EXPECT_TRUE(start.Ended);
  EXPECT_EQ(start.ExitStatus, 126);

  const QString garbage = dir.filePath(QStringLiteral("garbage.run"));
  QFile bad(garbage);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("\x01\x02 not a program");
  bad.close();
  QFile::setPermissions(garbage, QFile::ReadOwner | QFile::ExeOwner);
  // Launch errors: an executable file that is not a program gives ENOEXEC, a missing program gives
  // ENOENT, and a missing input file gives ENOENT as well.
  EXPECT_EQ(RealLauncher().Start({garbage, {}, input}, 60000).LaunchError, ENOEXEC);
  EXPECT_EQ(RealLauncher().Start({dir.filePath(QStringLiteral("none")), {}, input}, 60000).LaunchError, ENOENT);
  EXPECT_EQ(RealLauncher().Start({QStringLiteral("/bin/sh"), {}, dir.filePath(QStringLiteral("gone"))}, 60000).LaunchError,
            ENOENT);
}

// The program prints without ever giving a verdict. The ui clock moves a second per event-loop
// turn, so the 5000 ms wait can end only by timing out after at least five turns. That also shows
// the events keep running while the launcher waits. Once the pipe closes, printf fails and the
// loop ends.
TEST(InstallerLauncher, TheWaitForAVerdictIsBoundedAndKeepsEventsRunning) {
  ui::ManualClock clock;
  ui::ScopedClock use(clock);
  int runs = 0;
  // Runs only while events are pumped; moves the ui clock a second a run.
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++runs;
    clock.Advance(1000);
  });
  tick.start(0);
  // A program that says nothing, and ends when no one listens any more.
  const TInstallerStart start = RealLauncher().Start(
      {QStringLiteral("/bin/sh"), {"-c", "while printf x; do sleep 0.05; done 2>/dev/null"}, {}}, 5000);
  EXPECT_TRUE(start.TimedOut);
  EXPECT_GE(runs, 5);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::None);
}

// The elevated cases ending with statuses 126 and 127 become a cancelled or refused
// authentication. The same statuses on the direct command are just an early end, reported with the
// status. A silent program is reported with the wait in seconds (300000 ms is 300) and with the
// program that was run under elevation.
TEST(InstallerLauncher, OutcomesTellTheUserWhatWasInstalledOrWhyNothingWas) {
  const TInstallerCommand direct{QStringLiteral("/opt/tfx/tallyfox-install-update"), {}, {}};
  const TInstallerCommand elevated{QStringLiteral("/usr/bin/pkexec"), {QStringLiteral("/usr/lib/tfx/tallyfox-install-update")}, {}};
  const auto verdict = [](TInstallVerdict::Kind kind, int code, const QString& reason) {
    TInstallerStart start;
    start.Verdict = {kind, code, reason};
    return start;
  };
  TInstallerStart ended;
  ended.Ended = true;
  ended.ExitStatus = kElevationDenied;
  TInstallerStart notAuthorized;
  notAuthorized.Ended = true;
  notAuthorized.ExitStatus = kElevationNotAuthorized;
  TInstallerStart silent;
  silent.TimedOut = true;
  const struct {
    TInstallerStart start;
    const TInstallerCommand& command;
    int code;
    QString message;
  } cases[] = {
      {verdict(TInstallVerdict::Kind::Starting, 0, {}), elevated, -1, {}},
      {verdict(TInstallVerdict::Kind::Refused, kSignatureMismatch, "the bytes differ"), elevated, kSignatureMismatch,
       "The install program refused the update: the bytes differ. Nothing was installed."},
      {verdict(TInstallVerdict::Kind::Failed, ENOEXEC, "cannot start the installer: Exec format error"), direct,
       ENOEXEC,
       "The install program could not install the update: cannot start the installer: Exec format error. Nothing "
       "was installed."},
      {ended, elevated, kElevationCancelled,
       "Administrator rights for the update were not granted: the authentication was cancelled or refused. Nothing "
       "was installed."},
      {notAuthorized, elevated, kElevationRefused,
       "Administrator rights for the update were not granted: this user is not authorized, or no authentication "
       "agent was there to ask. Nothing was installed."},
      {notAuthorized, direct, kInstallProgramEnded,
       "/opt/tfx/tallyfox-install-update ended with status 127 before the install program gave its verdict. "
       "Nothing was installed."},
      {verdict(TInstallVerdict::Kind::Installed, 0, {}), elevated, -1,
       "The update of Tallyfox XL was installed. Close Tallyfox XL and start it again to use the new version."},
      {verdict(TInstallVerdict::Kind::Failed, kInstallAlreadyRunning,
               "another package tool is running (apt-get, process 12); try the update again once it has finished"),
       elevated, kInstallAlreadyRunning,
       "The install program could not install the update: another package tool is running (apt-get, process 12); "
       "try the update again once it has finished. Nothing was installed."},
      {ended, direct, kInstallProgramEnded,
       "/opt/tfx/tallyfox-install-update ended with status 126 before the install program gave its verdict. "
       "Nothing was installed."},
      {silent, elevated, kInstallProgramSilent,
       "The install program /usr/lib/tfx/tallyfox-install-update gave no verdict within 300 seconds. Nothing was "
       "installed."},
  };
  for (const auto& c : cases) {
    const TInstallOutcome outcome =
        InstallOutcome(c.start, c.command, &c.command == &elevated, 300000, QStringLiteral("Tallyfox XL"));
    EXPECT_EQ(outcome.ResultCode, c.code) << c.message.toStdString();
    EXPECT_EQ(outcome.Message, c.message);
  }
}

// The install program run for real, through the real launcher, on what the
// control hands it, with the publisher key in a machine store of the test's own.
class InstallProgram : public WebUpdate {
 protected:
  // The machine registry and the installer's mark are redirected by environment variables. The
  // publisher key is written into that machine store, so the install program checks with the same
  // key as the control. The launcher delegates to RealLauncher, optionally after changing the
  // installer that the control has already verified.
  void SetUp() override {
    WebUpdate::SetUp();
    qputenv("TALLYFOX_MACHINE_REGISTRY", machine_.path().toLocal8Bit());
    qputenv("TALLYFOX_INSTALLER_MARK", mark_.toLocal8Bit());
    registry::Registry store;
    store.SetRootKey(registry::RootKey::LocalMachine);
    ASSERT_TRUE(store.OpenKey(QString::fromLatin1(kUpdateSettingsKey), true));
    store.WriteString("Publisher Key", QString::fromLatin1(update_.Settings.PublisherKey));
    launcher_.run = [this](const TInstallerCommand& command, int waitMs) {
      // The installer is changed after the control's own check passed, so only the install
      // program's second check can catch it.
      if (replaceInstaller_) {
        QFile installer(command.Input);
        EXPECT_TRUE(installer.open(QIODevice::ReadWrite));
        installer.seek(installer.size() - 2);
        installer.write("#");  // the last line no longer runs
      }
      return RealLauncher().Start(command, waitMs);
    };
    Answer("3", 0x00010001, "<UpdFileName>tfx-update.run</UpdFileName><UpdFileSize>1</UpdFileSize>");
    Publish("/updates/tfx-update.run", ReadAll(kFixtures + QStringLiteral("/installer.sh")));
    dialogs_.ExpectAny(ui::mrYes);
  }
  void TearDown() override {
    qunsetenv("TALLYFOX_MACHINE_REGISTRY");
    qunsetenv("TALLYFOX_INSTALLER_MARK");
    WebUpdate::TearDown();
  }
  // The mark the installer leaves once it has run (it runs on after the verdict).
  QByteArray AwaitMark() const {
    // Polls for at most 6000 × 10 ms, which is 60 seconds. The mark is read even if ".done" never
    // appears, so a slow installer fails the comparison rather than the wait.
    for (int i = 0; i < 6000 && !QFile::exists(mark_ + ".done"); ++i) QThread::msleep(10);
    return ReadAll(mark_);
  }

  QTemporaryDir machine_;
  // The mark lives in the control's temporary folder, so tests must remove it before checking that
  // the folder is empty.
  const QString mark_ = temp_.filePath(QStringLiteral("mark"));
  bool replaceInstaller_ = false;
};

// The mark proves the installer ran from an inherited descriptor rather than from a path. Both
// mark files are removed so that the final check sees only what the control and the program left.
TEST_F(InstallProgram, RunsTheInstallerItCheckedAgainFromItsSealedCopy) {
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  // Run from the descriptor of its sealed copy, not from a path.
  EXPECT_TRUE(AwaitMark().startsWith("started /dev/fd/")) << ReadAll(mark_).toStdString();
  QFile::remove(mark_);
  QFile::remove(mark_ + ".done");
  EXPECT_TRUE(TempEntries().isEmpty());  // the control's folder is gone, and the program made none
}

// The changed installer is refused by the install program with kSignatureMismatch. Its refusal
// text reaches the control's dialog, and with no mark the installer never ran.
TEST_F(InstallProgram, ARefusalReachesTheControlsMessage) {
  replaceInstaller_ = true;
  dialogs_.Expect(QStringLiteral("The install program refused the update: the installer's bytes are not those the "
                                 "manifest signs. Nothing was installed."))
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), kSignatureMismatch);
  EXPECT_FALSE(QFile::exists(mark_));
  EXPECT_TRUE(TempEntries().isEmpty());
}

}  // namespace
}  // namespace tallyfox
