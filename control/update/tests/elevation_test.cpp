// The web update of a system-wide install with the real pkexec, and the
// install program run as root. Run by run-elevation-tests, which takes the
// machine's lock, starts the system bus and undoes what the run changed:
// first as root (pkexec grants root its rights; the program then reads the
// machine store at its fixed place, so these tests put the publisher key
// there and restore the store; Debian packages are installed and removed
// with apt), then as an ordinary user whom polkit refuses the rights.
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

#include <fcntl.h>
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

// Whether apt finds the package database consistent.
bool AptConsistent() { return QProcess::execute(QStringLiteral("apt-get"), {"check", "-qq"}) == 0; }

// dpkg's status of `package` ("install ok installed"); empty when dpkg knows none.
QByteArray PackageStatus(const QByteArray& package) {
  QProcess query;
  query.start(QStringLiteral("dpkg-query"), {"-W", "-f=${Status}", QString::fromLatin1(package)});
  query.waitForFinished(60000);
  return query.exitCode() == 0 ? query.readAllStandardOutput().trimmed() : QByteArray();
}

// A Debian package of `name` at version 0.2.0.0 that depends on `depends`
// (when set) and whose installation leaves "installed UID by dpkg" in `mark`.
QByteArray BuildPackage(const QString& folder, const QByteArray& name, const QByteArray& depends, const QString& mark) {
  const QString root = folder + QStringLiteral("/package-") + QString::fromLatin1(name);
  EXPECT_TRUE(QDir().mkpath(root + "/DEBIAN"));
  const auto write = [](const QString& path, const QByteArray& text) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
  };
  write(root + "/DEBIAN/control", "Package: " + name + "\nVersion: 0.2.0.0\nArchitecture: all\n" +
                                      (depends.isEmpty() ? QByteArray() : "Depends: " + depends + "\n") +
                                      "Maintainer: Quenbridge <support@quenbridge.test>\nDescription: update test package\n");
  write(root + "/DEBIAN/postinst", "#!/bin/sh\necho \"installed $(id -u) by dpkg\" > '" + mark.toLocal8Bit() + "'\n");
  const QString deb = root + QStringLiteral(".deb");
  EXPECT_EQ(QProcess::execute(QStringLiteral("dpkg-deb"), {"--build", "--root-owner-group", root, deb}), 0);
  return ReadAll(deb);
}

// Removes `package` again; dpkg may still be finishing an install (it holds
// its lock until then).
void Purge(const QByteArray& package) {
  for (int i = 0; i < 600 && !PackageStatus(package).isEmpty() &&
                  QProcess::execute(QStringLiteral("dpkg"), {"--purge", QString::fromLatin1(package)}) != 0;
       ++i) {
    QThread::msleep(100);
  }
}

// The control of a system-wide install (its folder does not exist, so it is
// not writable), asking the loopback server, whose offer every test sets
// with Offer.
class ControlUpdate {
 public:
  ControlUpdate() {
    net::testing::ClearProxyVariables();
    update_.Application = QStringLiteral("Tallyfox XL");
    update_.SetAppPath(folder_.filePath(QStringLiteral("system-wide")));
    update_.InstallerProgram = kProgram;
    update_.ElevationProgram = QString::fromLatin1(kElevationProgram);
    update_.Settings.Host = server_.Address();
    update_.Settings.PublisherKey = ReadAll(kFixtures + QStringLiteral("/publisher.pub"));
    update_.Settings.Contact = QStringLiteral("support");
    update_.Settings.MajorLocation = "http://" + server_.Address() + "/updates/";
  }
  // The installer NAME of KIND, signed for version 0.2.0.0, as the new major version.
  void Offer(const QByteArray& name, const QByteArray& installer, const QByteArray& kind = "program") {
    const QByteArray manifest = Manifest(name, "0.2.0.0", installer, kind);
    server_.Reply("POST", "/registrations/update_inquiry.php",
                  {200, "<Result>10</Result><MajorUpdFileName>" + name + "</MajorUpdFileName>"});
    server_.Reply("GET", "/updates/" + name, {200, installer});
    server_.Reply("GET", "/updates/" + name + ".manifest", {200, manifest});
    server_.Reply("GET", "/updates/" + name + ".manifest.sig", {200, Sign(manifest, kFixtures + "/publisher.key")});
  }

  QTemporaryDir folder_;
  ui::ManualClock clock_;
  ui::ScopedClock useClock_{clock_};
  LoopbackServer server_;
  ScriptedMessageDialogs dialogs_;
  TJebWebUpdate_V3 update_;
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
class ElevatedUpdate : public Elevation, public ControlUpdate {
 protected:
  void SetUp() override {
    Elevation::SetUp();
    if (IsSkipped()) return;
    Offer("tfx-update.run", Installer());
    dialogs_.ExpectAny(ui::mrYes);  // the offer
  }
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

TEST_F(Elevation, RootsProgramIgnoresTheCallersEnvironmentUnlessStaged) {
  // A user's own store, key, temporary folder and search path, as `su` or
  // `sudo -E` would pass them on. The path's `id` would leave a mark.
  QTemporaryDir userStore;
  QTemporaryDir userTemp;
  QTemporaryDir userPath;
  const QString plantedMark = userPath.filePath(QStringLiteral("planted-id-ran"));
  {
    QFile id(userPath.filePath(QStringLiteral("id")));
    ASSERT_TRUE(id.open(QIODevice::WriteOnly));
    id.write("#!/bin/sh\ntouch '" + plantedMark.toLocal8Bit() + "'\necho 1000\n");
    id.close();
    id.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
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
  const auto run = [&](const QStringList& arguments, bool staged) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALLYFOX_MACHINE_REGISTRY", userStore.path());
    environment.insert("TMPDIR", userTemp.path());
    environment.insert("PATH", userPath.path() + QStringLiteral(":/usr/bin:/bin"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardInputFile(Input(installer));
    program.start(kProgram, (staged ? QStringList{"--root", userStore.path()} : QStringList()) + arguments);
    EXPECT_TRUE(program.waitForFinished(60000));
    return ReadInstallVerdict(program.readAllStandardOutput());
  };
  // Signed with the user's key: accepted only where the user's store counts,
  // in a store below the staging root that root's own option names.
  const QStringList usersOwn = Arguments(installer, "0.2.0.0", userPrivate);
  EXPECT_EQ(run(usersOwn, false).Verdict, TInstallVerdict::Kind::Refused);
  EXPECT_FALSE(QFile::exists(mark_));
  EXPECT_EQ(run(usersOwn, true).Verdict, TInstallVerdict::Kind::Starting);
  EXPECT_TRUE(AwaitMark().endsWith("[" + userStore.path().toLocal8Bit() + "]"));
  QFile::remove(mark_);
  // Signed with the publisher's key: runs, with none of the caller's
  // variables and the system's own `id`.
  EXPECT_EQ(run(Arguments(installer, "0.2.0.0"), false).Verdict, TInstallVerdict::Kind::Starting);
  EXPECT_TRUE(AwaitMark().endsWith("[]")) << ReadAll(mark_).toStdString();
  EXPECT_TRUE(AwaitMark().startsWith("installed 0 ")) << ReadAll(mark_).toStdString();
  EXPECT_FALSE(QFile::exists(plantedMark));
  EXPECT_TRUE(QDir(userTemp.path()).isEmpty());  // nothing went through the caller's folder
}

// A Debian package whose installation leaves the mark; removed again with the test.
class DebianPackage : public Elevation {
 protected:
  void TearDown() override {
    Purge(kPackage);
    EXPECT_TRUE(AptConsistent());
    Elevation::TearDown();
  }
  static constexpr char kPackage[] = "tallyfox-update-test";
};

TEST_F(DebianPackage, IsInstalledWithThePackageToolFromTheVerifiedCopy) {
  const QByteArray package = BuildPackage(temp_.path(), kPackage, {}, mark_);
  ASSERT_FALSE(package.isEmpty());
  const TInstallerCommand command{QString::fromLatin1(kElevationProgram),
                                  QStringList{kProgram} + Arguments(package, "0.2.0.0", {}, "deb", "tallyfox.deb"),
                                  Input(package)};
  const TInstallerStart start = RealLauncher().Start(command, 60000);
  // The program tells how the install ended, once it has.
  EXPECT_EQ(start.Verdict.Verdict, TInstallVerdict::Kind::Installed) << start.Verdict.Reason.toStdString();
  EXPECT_EQ(ReadAll(mark_).trimmed(), "installed 0 by dpkg");
  EXPECT_EQ(PackageStatus(kPackage), "install ok installed");
}

// The control's whole update with a Debian package, through pkexec: the
// user reads how it ended, and apt is left consistent whatever the end.
class PackageUpdate : public ElevatedUpdate {
 protected:
  void TearDown() override {
    Purge(kPackage);
    EXPECT_TRUE(AptConsistent());
    ElevatedUpdate::TearDown();
  }
  void OfferPackage(const QByteArray& depends) {
    const QByteArray package = BuildPackage(temp_.path(), kPackage, depends, mark_);
    ASSERT_FALSE(package.isEmpty());
    Offer("tfx-update.deb", package, "deb");
  }
  static constexpr char kPackage[] = "tallyfox-update-test";
};

TEST_F(PackageUpdate, IsInstalledWithItsDependenciesAndTheUserIsToldToRestart) {
  OfferPackage("dpkg (>= 1.0)");
  dialogs_.Expect(QStringLiteral("The update of Tallyfox XL was installed. Close Tallyfox XL and start it again to use "
                                 "the new version."))
      .Type(MsgDlgType::Information);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), -1);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(ReadAll(mark_).trimmed(), "installed 0 by dpkg");
  EXPECT_EQ(PackageStatus(kPackage), "install ok installed");
  EXPECT_TRUE(AptConsistent());
}

TEST_F(PackageUpdate, AMissingDependencyIsRefusedWithAptsReasonBeforeAnythingIsUnpacked) {
  OfferPackage("tallyfox-update-test-missing");
  dialogs_.Expect(QStringLiteral("The install program refused the update: apt cannot install it: tallyfox-update-test : "
                                 "Depends: tallyfox-update-test-missing but it is not installable; Unable to correct "
                                 "problems, you have held broken packages. Nothing was installed."))
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), kInstallFailure);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_FALSE(QFile::exists(mark_));
  EXPECT_EQ(PackageStatus(kPackage), "");  // not even unpacked
  EXPECT_TRUE(AptConsistent());
}

// Holds dpkg's front-end lock as apt does while it runs.
class HeldFrontEndLock {
 public:
  HeldFrontEndLock() : fd_(::open("/var/lib/dpkg/lock-frontend", O_RDWR | O_CREAT | O_CLOEXEC, 0640)) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && ::fcntl(fd_, F_SETLK, &lock) == 0;
  }
  ~HeldFrontEndLock() {
    if (fd_ >= 0) ::close(fd_);  // and the lock with it
  }
  HeldFrontEndLock(const HeldFrontEndLock&) = delete;
  HeldFrontEndLock& operator=(const HeldFrontEndLock&) = delete;
  bool Held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

TEST_F(PackageUpdate, AnotherPackageToolRunningIsNamedAndNothingIsInstalled) {
  OfferPackage({});
  const QString holder = QString::fromLocal8Bit(ReadAll(QStringLiteral("/proc/self/comm")).trimmed());
  {
    HeldFrontEndLock lock;
    ASSERT_TRUE(lock.Held());
    dialogs_.Expect(QStringLiteral("The install program could not install the update: another package tool is running "
                                   "(%1 (process %2)); try the update again once it has finished. Nothing was "
                                   "installed.")
                        .arg(holder)
                        .arg(::getpid()))
        .Type(MsgDlgType::Error);
    update_.Execute();
  }
  EXPECT_EQ(update_.ResultCode(), kInstallAlreadyRunning);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_FALSE(QFile::exists(mark_));
  EXPECT_EQ(PackageStatus(kPackage), "");
  EXPECT_TRUE(AptConsistent());
}

// Run as an ordinary user whom polkit refuses the rights (run-elevation-tests
// makes the user and the rule); pkexec then ends with 127.
class UnauthorizedUpdate : public ::testing::Test, public ControlUpdate {
 protected:
  void SetUp() override {
    if (::geteuid() == 0) GTEST_SKIP() << "run as an ordinary user whom polkit refuses the rights";
    Offer("tfx-update.run", "#!/bin/sh\ntouch '" + mark_.toLocal8Bit() + "'\n");
    dialogs_.ExpectAny(ui::mrYes);  // the offer
  }

  QTemporaryDir temp_;
  const QString mark_ = temp_.filePath(QStringLiteral("mark"));
};

TEST_F(UnauthorizedUpdate, RightsNotGrantedAreSaidSoAndNothingIsInstalled) {
  dialogs_.Expect(QStringLiteral("Administrator rights for the update were not granted: this user is not authorized, or "
                                 "no authentication agent was there to ask. Nothing was installed."))
      .Type(MsgDlgType::Error);
  update_.Execute();
  EXPECT_EQ(update_.ResultCode(), kElevationRefused);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_FALSE(QFile::exists(mark_));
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
