// The web update of a system-wide install, run as root with the real pkexec
// (the system bus is started for it), and the install program started with
// elevated rights. The program then reads the machine store at its fixed
// place, so these tests put the publisher key there and restore the store.
#include "control/update/install_outcome.h"
#include "control/update/installer_launcher.h"
#include "control/update/installer_signature.h"
#include "control/update/jeb_update.h"
#include "control/update/tests/update_test_support.h"
#include "foundation/net/update_settings.h"
#include "platform/net/testing/loopback_server.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_locations.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tallyfox {
namespace {

using net::testing::LoopbackServer;
using testing::Manifest;
using testing::ReadAll;
using testing::RealLauncher;
using testing::Sign;
using ui::MsgDlgType;
using ui::testing::ScriptedMessageDialogs;

const QString kFixtures = QStringLiteral(TALLYFOX_UPDATE_FIXTURES);
const QString kProgram = QStringLiteral(TALLYFOX_BUILT_INSTALL_PROGRAM);
const QString kMachineStore =
    QString::fromLatin1(registry::kDefaultMachineFolder) + QStringLiteral("/HKEY_LOCAL_MACHINE.json");

// Writes the update settings into the machine store at its fixed place and
// puts back what was there before; folders and files it made go again.
class FixedMachineStore {
 public:
  FixedMachineStore() : existed_(QFile::exists(kMachineStore)), saved_(ReadAll(kMachineStore)) {
    for (QString folder = QString::fromLatin1(registry::kDefaultMachineFolder); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path()) {
      createdFolder_ = folder;
    }
    lockExisted_ = QFile::exists(kMachineStore + QStringLiteral(".lock"));
  }
  ~FixedMachineStore() {
    if (!createdFolder_.isEmpty()) {
      QDir(createdFolder_).removeRecursively();
      return;
    }
    if (existed_) {
      QFile file(kMachineStore);
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(saved_);
    } else {
      QFile::remove(kMachineStore);
    }
    if (!lockExisted_) QFile::remove(kMachineStore + QStringLiteral(".lock"));
  }
  void Write(const QByteArray& publisherKey, bool reinstallSameVersion) {
    const QString machine = QString::fromLatin1(registry::kDefaultMachineFolder);
    registry::SetStoreLocations(registry::StoreLocations{machine, machine});
    {
      registry::Registry store;
      store.SetRootKey(registry::RootKey::LocalMachine);
      ASSERT_TRUE(store.OpenKey(QString::fromLatin1(kUpdateSettingsKey), true));
      store.WriteString("Publisher Key", QString::fromLatin1(publisherKey));
      store.WriteBool("Reinstall Same Version", reinstallSameVersion);
    }
    registry::SetStoreLocations(std::nullopt);
  }

 private:
  bool existed_;
  QByteArray saved_;
  bool lockExisted_ = false;
  QString createdFolder_;  // the outermost folder of the store that this made
};

class Elevation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the elevation tests run as root";
    ASSERT_TRUE(QFileInfo(QString::fromLatin1(kElevationProgram)).isExecutable()) << "pkexec is not installed";
    store_.Write(key_, false);
  }
  // An installer that leaves "installed UID from HOW", HOW being the path it
  // was started by, and the machine store variable it sees.
  QByteArray Installer() const {
    return "#!/bin/sh\necho \"installed $(id -u) from $0 [$TALLYFOX_MACHINE_REGISTRY]\" > '" + mark_.toLocal8Bit() +
           ".part'\nmv '" + mark_.toLocal8Bit() + ".part' '" + mark_.toLocal8Bit() + "'\n";
  }
  // The mark, once the installer (which runs on after the verdict) has left it.
  QByteArray AwaitMark() const {
    for (int i = 0; i < 6000 && !QFile::exists(mark_); ++i) QThread::msleep(10);
    return ReadAll(mark_).trimmed();
  }
  // The install program's arguments for `installer` at `version`, signed with `pem`.
  QStringList Arguments(const QByteArray& installer, const QByteArray& version, const QByteArray& pem = {},
                        const QByteArray& kind = "program", const QByteArray& name = "tfx-update.run") const {
    const QByteArray manifest = Manifest(name, version, installer, kind);
    const QByteArray signature = pem.isEmpty() ? Sign(manifest, kFixtures + "/publisher.key")
                                               : testing::SignWithKey(manifest, pem);
    return {"--name", QString::fromLatin1(name.toBase64()), "--manifest",
            QString::fromLatin1(manifest.toBase64()), "--signature", QString::fromLatin1(signature.toBase64())};
  }
  QString Input(const QByteArray& installer) {
    const QString path = temp_.filePath(QStringLiteral("input"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(installer);
    return path;
  }

  QTemporaryDir temp_;
  const QString mark_ = temp_.filePath(QStringLiteral("mark"));
  const QByteArray key_ = ReadAll(kFixtures + QStringLiteral("/publisher.pub"));
  FixedMachineStore store_;
};

// The control's whole update of a system-wide install, through pkexec.
class ElevatedUpdate : public Elevation {
 protected:
  void SetUp() override {
    Elevation::SetUp();
    if (IsSkipped()) return;
    net::testing::ClearProxyVariables();
    update_.Application = QStringLiteral("Tallyfox XL");
    update_.SetAppPath(temp_.filePath(QStringLiteral("system-wide")));  // not writable: it does not exist
    update_.InstallerProgram = kProgram;
    update_.ElevationProgram = QString::fromLatin1(kElevationProgram);
    update_.Settings.Host = server_.Address();
    update_.Settings.PublisherKey = key_;
    update_.Settings.Contact = QStringLiteral("support");
    server_.Reply("POST", "/registrations/update_inquiry.php",
                  {200, "<Result>10</Result><MajorUpdFileName>tfx-update.run</MajorUpdFileName>"});
    update_.Settings.MajorLocation = "http://" + server_.Address() + "/updates/";
    const QByteArray installer = Installer();
    const QByteArray manifest = Manifest("tfx-update.run", "0.2.0.0", installer);
    server_.Reply("GET", "/updates/tfx-update.run", {200, installer});
    server_.Reply("GET", "/updates/tfx-update.run.manifest", {200, manifest});
    server_.Reply("GET", "/updates/tfx-update.run.manifest.sig", {200, Sign(manifest, kFixtures + "/publisher.key")});
    dialogs_.ExpectAny(ui::mrYes);
  }

  ui::ManualClock clock_;
  ui::ScopedClock useClock_{clock_};
  LoopbackServer server_;
  ScriptedMessageDialogs dialogs_;
  TJebWebUpdate_V3 update_;
};

TEST_F(ElevatedUpdate, ASignedInstallerInstallsAsRootThroughPkexec) {
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);  // the offer alone
  // Run by root from the sealed copy's descriptor, with no variable of the caller's.
  EXPECT_TRUE(AwaitMark().startsWith("installed 0 from /dev/fd/")) << ReadAll(mark_).toStdString();
  EXPECT_TRUE(ReadAll(mark_).trimmed().endsWith("[]"));
}

// Replaces the installer after the control's check, then starts for real.
class TamperingLauncher : public InstallerLauncher {
 public:
  TamperingLauncher() : previous_(SetInstallerLauncher(this)) {}
  ~TamperingLauncher() override { SetInstallerLauncher(previous_); }
  TInstallerStart Start(const TInstallerCommand& command, int waitMs) override {
    QFile installer(command.Input);
    EXPECT_TRUE(installer.open(QIODevice::ReadWrite));
    installer.seek(0);
    installer.write("#!/bin/sh\n#");  // its first command no longer runs
    installer.close();
    return RealLauncher().Start(command, waitMs);
  }

 private:
  InstallerLauncher* previous_;
};

TEST_F(ElevatedUpdate, ATamperedInstallerEndsWithTheInstallProgramsReasonAndAFailure) {
  TamperingLauncher tampering;
  dialogs_.Expect(QStringLiteral("The install program refused the update: the installer's bytes are not those the "
                                 "manifest signs. Nothing was installed."))
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), kSignatureMismatch);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_FALSE(QFile::exists(mark_));
}

TEST_F(Elevation, ThePrivilegedProgramsFloorIsItsOwnInstallationsVersion) {
  const QByteArray installer = Installer();
  const TInstallerCommand older{QString::fromLatin1(kElevationProgram), QStringList{kProgram} + Arguments(installer, "0.0.0.1"),
                                Input(installer)};
  TInstallerStart start = RealLauncher().Start(older, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Refused);
  EXPECT_EQ(start.Verdict.Code, kInstallerNotOffered);
  EXPECT_EQ(start.Verdict.Reason,
            "the installer is signed for version 0.0.0.1, which is not newer than the installed 0.1.0.0");

  const TInstallerCommand same{QString::fromLatin1(kElevationProgram), QStringList{kProgram} + Arguments(installer, "0.1.0.0"),
                               Input(installer)};
  start = RealLauncher().Start(same, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Refused);
  // The machine store may allow the same version again.
  store_.Write(key_, true);
  start = RealLauncher().Start(same, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Starting) << start.Verdict.Reason.toStdString();
  EXPECT_TRUE(AwaitMark().startsWith("installed 0"));
  start = RealLauncher().Start(older, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Refused);
}

TEST_F(Elevation, AnElevatedProgramIgnoresTheCallersEnvironment) {
  // A user's own store, key and temporary folder, as `sudo -E` would pass them on.
  QTemporaryDir userStore;
  QTemporaryDir userTemp;
  const auto [userPrivate, userPublic] = testing::NewKeyPair();
  registry::SetStoreLocations(registry::StoreLocations{userStore.path(), userStore.path()});
  {
    registry::Registry store;
    store.SetRootKey(registry::RootKey::LocalMachine);
    ASSERT_TRUE(store.OpenKey(QString::fromLatin1(kUpdateSettingsKey), true));
    store.WriteString("Publisher Key", QString::fromLatin1(userPublic));
  }
  registry::SetStoreLocations(std::nullopt);
  const QByteArray installer = Installer();
  const auto run = [&](const QStringList& arguments, bool elevated) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALLYFOX_MACHINE_REGISTRY", userStore.path());
    environment.insert("TMPDIR", userTemp.path());
    if (elevated) environment.insert("SUDO_UID", "1000");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardInputFile(Input(installer));
    program.start(kProgram, arguments);
    EXPECT_TRUE(program.waitForFinished(60000));
    return ReadInstallVerdict(program.readAllStandardOutput());
  };
  // Signed with the user's key: accepted only where the user's store counts.
  const QStringList usersOwn = Arguments(installer, "0.2.0.0", userPrivate);
  EXPECT_EQ(run(usersOwn, true).Verdict, TInstallVerdict::Kind::Refused);
  EXPECT_FALSE(QFile::exists(mark_));
  EXPECT_EQ(run(usersOwn, false).Verdict, TInstallVerdict::Kind::Starting);
  EXPECT_TRUE(AwaitMark().endsWith("[" + userStore.path().toLocal8Bit() + "]"));
  QFile::remove(mark_);
  // Signed with the publisher's key: runs, with none of the caller's variables.
  EXPECT_EQ(run(Arguments(installer, "0.2.0.0"), true).Verdict, TInstallVerdict::Kind::Starting);
  EXPECT_TRUE(AwaitMark().endsWith("[]")) << ReadAll(mark_).toStdString();
  EXPECT_TRUE(QDir(userTemp.path()).isEmpty());  // nothing went through the caller's folder
}

// A Debian package whose installation leaves the mark; removed again with the test.
class DebianPackage : public Elevation {
 protected:
  void TearDown() override {
    // dpkg may still be finishing the install (it holds its lock until then).
    for (int i = 0; i < 600 && QProcess::execute(QStringLiteral("dpkg"), {"--purge", QString::fromLatin1(kPackage)}) != 0;
         ++i) {
      QThread::msleep(100);
    }
    Elevation::TearDown();
  }
  QByteArray Build() {
    const QString root = temp_.filePath(QStringLiteral("package"));
    EXPECT_TRUE(QDir().mkpath(root + "/DEBIAN"));
    const auto write = [](const QString& path, const QByteArray& text) {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(text);
      file.close();
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    };
    write(root + "/DEBIAN/control", "Package: " + QByteArray(kPackage) +
                                        "\nVersion: 0.2.0.0\nArchitecture: all\nMaintainer: Quenbridge "
                                        "<support@quenbridge.test>\nDescription: update test package\n");
    write(root + "/DEBIAN/postinst", "#!/bin/sh\necho \"installed $(id -u) by dpkg\" > '" + mark_.toLocal8Bit() + "'\n");
    const QString deb = temp_.filePath(QStringLiteral("update.deb"));
    EXPECT_EQ(QProcess::execute(QStringLiteral("dpkg-deb"), {"--build", "--root-owner-group", root, deb}), 0);
    return ReadAll(deb);
  }
  static constexpr char kPackage[] = "tallyfox-update-test";
};

TEST_F(DebianPackage, IsInstalledWithThePackageToolFromTheVerifiedCopy) {
  const QByteArray package = Build();
  ASSERT_FALSE(package.isEmpty());
  const TInstallerCommand command{QString::fromLatin1(kElevationProgram),
                                  QStringList{kProgram} + Arguments(package, "0.2.0.0", {}, "deb", "tallyfox.deb"),
                                  Input(package)};
  const TInstallerStart start = RealLauncher().Start(command, 60000);
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Starting) << start.Verdict.Reason.toStdString();
  EXPECT_EQ(AwaitMark(), "installed 0 by dpkg");
}

TEST_F(Elevation, StandardInputIsReadUpToTheManifestsSizeAndNoFurther) {
  const QByteArray installer = Installer();
  QProcess program;
  program.setStandardInputFile(QStringLiteral("/dev/zero"));  // endless
  program.start(kProgram, Arguments(installer, "0.2.0.0"));
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 3);
  const TInstallVerdict verdict = ReadInstallVerdict(program.readAllStandardOutput());
  EXPECT_EQ(verdict.Verdict, TInstallVerdict::Kind::Refused);
  EXPECT_EQ(verdict.Reason, "the installer's bytes are not those the manifest signs");

  program.setStandardInputFile(Input(installer.left(10)));
  program.start(kProgram, Arguments(installer, "0.2.0.0"));
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(ReadInstallVerdict(program.readAllStandardOutput()).Reason,
            QStringLiteral("the installer ends after 10 of the manifest's %1 bytes").arg(installer.size()));
  EXPECT_FALSE(QFile::exists(mark_));
}

}  // namespace
}  // namespace tallyfox
