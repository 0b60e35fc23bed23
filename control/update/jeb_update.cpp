/*
 * Runs an update check and install for the control. Execute gates the check by day, asks the
 * server (ServerInquiry) or reads a local file (LocalInquiry), then compares each listed file's
 * installed version with the offered one (FileCheck) and offers the update in a dialog. Install
 * validates the name and the publisher key and fetches the installer, its manifest and its
 * signature into a private folder, either by Download or by a local copy. Start verifies them and
 * passes the installer to the install program through the current launcher. fResultCode records
 * each step's outcome, and fAnswer holds the inquiry's answer for FileCheck and OfferedVersion.
 */
#include "control/update/jeb_update.h"

#include "control/update/install_outcome.h"
#include "control/update/installer_launcher.h"
#include "control/update/installer_signature.h"
#include "control/update/update_answer.h"
#include "control/update/update_progress.h"
#include "foundation/net/jeb_http.h"
#include "platform/net/http_transfer.h"
#include "platform/base/exception.h"
#include "platform/base/whole_file.h"
#include "platform/paths/paths.h"
#include "platform/privilege/privilege.h"
#include "platform/text/rounding.h"
#include "platform/text/windows_1252.h"
#include "platform/ui/clock.h"
#include "platform/ui/message_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

namespace tallyfox {
namespace {

using ui::MsgDlgType;

constexpr char kInquiryObject[] = "/registrations/update_inquiry.php";
constexpr char kFormHeader[] = "Content-Type: application/x-www-form-urlencoded";
constexpr int kFileNotFound = 2;
constexpr int kCancelled = 3;
constexpr int kWriteFault = 29;          // ERROR_WRITE_FAULT: the download could not be stored
constexpr int kNameTooLong = 206;        // ERROR_FILENAME_EXCED_RANGE
constexpr qsizetype kLongestName = 255;  // bytes of a file name, NAME_MAX
constexpr qint64 kDownloadBlock = 1024;
constexpr qint64 kManifestLimit = 64 * 1024;
const QString kManifestSuffix = QStringLiteral(".manifest");
const QString kSignatureSuffix = QStringLiteral(".manifest.sig");

// The server text and object of an absolute http or https address.
bool SplitLocation(const QByteArray& location, QByteArray& server, QByteArray& object) {
  QByteArray rest;
  QByteArray scheme;
  if (location.startsWith("http://")) {
    rest = location.mid(7);
  } else if (location.startsWith("https://")) {
    rest = location.mid(8);
    scheme = "https://";
  } else {
    return false;
  }
  const qsizetype slash = rest.indexOf('/');
  server = scheme + (slash < 0 ? rest : rest.left(slash));
  object = slash < 0 ? QByteArray("/") : rest.mid(slash);
  return net::ParseServer(server).has_value();
}

// A server that cannot be parsed gives an empty origin.
QByteArray OriginOf(const QByteArray& server) {
  const auto parsed = net::ParseServer(server);
  return parsed ? parsed->Origin() : QByteArray();
}

// What a download's failure number or HTTP status stands for; empty when
// the number says it all.
QString TransferCause(int code) {
  // Library failure numbers are matched first. Then 404 gets its own sentence, other statuses from
  // 400 to 599 get one that names the status, and any other number gets none.
  switch (code) {
    case kCancelled: return QStringLiteral("The download was cancelled.");
    case net::kTimeout: return QStringLiteral("The transfer took too long.");
    case net::kReplyTooLarge: return QStringLiteral("The file is larger than the update server announced.");
    case net::kCannotConnect: return QStringLiteral("The update server cannot be reached.");
    case net::kNameNotResolved: return QStringLiteral("The update server's name is not known.");
    default: break;
  }
  if (code == 404) return QStringLiteral("The update server does not have the file.");
  if (code >= 400 && code < 600) return QStringLiteral("The update server answered with HTTP status %1.").arg(code);
  return {};
}

}  // namespace

TJebWebUpdate_V3::TJebWebUpdate_V3(QObject* owner)
    : QObject(owner),
      ElevationProgram(QString::fromLatin1(kElevationProgram)) {}

// Reduces fRemainder only when the modulus is positive. Zero or a negative modulus leaves it
// unchanged.
void TJebWebUpdate_V3::SetModulus(int value) {
  fModulus = value;
  if (fModulus > 0) fRemainder %= fModulus;
}

void TJebWebUpdate_V3::SetRemainder(int value) { fRemainder = fModulus > 0 ? value % fModulus : value; }

void TJebWebUpdate_V3::SetAppPath(const QString& value) {
  // The folder ends in a slash unless it is empty, so file names can be appended directly. The
  // install program's path is derived from it and set each time.
  fAppPath = value.isEmpty() || value.endsWith(QLatin1Char('/')) ? value : value + QLatin1Char('/');
  InstallerProgram = fAppPath + QLatin1String(kInstallProgramName);
}

int TJebWebUpdate_V3::DayNumber() {
  // Counts whole days from the fixed base date, so the value moves up by one at each local
  // midnight.
  return static_cast<int>(QDate(1899, 12, 30).daysTo(ui::CurrentClock().LocalDate()));
}

QString TJebWebUpdate_V3::DownloadTimeText(int sizeKb) {
  // Sizes are in KB, and 6000 KB gives 1 minute. Below a minute the time is shown in seconds: 3000
  // KB gives 0.5 minute, rounded to "30 seconds". Longer times are shown in minutes with one
  // locale-formatted decimal.
  const double minutes = sizeKb * 10.0 / 60000.0;
  if (minutes < 1) return QString::number(text::RoundHalfEven(minutes * 60), 'f', 0) + QStringLiteral(" seconds");
  return QLocale().toString(minutes, 'f', 1) + QStringLiteral(" minutes");
}

QString TJebWebUpdate_V3::ContactSentence() const {
  return QStringLiteral("Please contact Quenbridge at ") + Settings.Contact + QLatin1Char(' ');
}

void TJebWebUpdate_V3::Execute() {
  CheckComplete = true;
  // A server check runs only on days whose number matches the remainder modulo the modulus. Both
  // sides are brought into 0..modulus-1 because % of a negative number is negative in C++. With
  // modulus 7 and remainder 3, day number 45 gives 3 and proceeds. Local-file checks always run.
  if (fModulus > 0 && UpdateType != TJebUpdateType::LocalFile) {
    const int today = ((DayNumber() % fModulus) + fModulus) % fModulus;
    if (today != ((fRemainder % fModulus) + fModulus) % fModulus) {
      fResultCode = 24;
      return;
    }
  }
  // Set before the checks that return early, so those checks leave this value behind.
  fResultCode = 23;
  if (fAppPath.isEmpty() || Application.isEmpty()) {
    ui::MessageDlg(QStringLiteral("Internal error. ") + ContactSentence(), MsgDlgType::Error, ui::mbOK, 0);
    return;
  }
  if (UpdateType == TJebUpdateType::LocalFile) {
    if (VersionFile.isEmpty()) return;
    fResultCode = LocalInquiry();
  } else {
    fResultCode = ServerInquiry();
  }
  // A cancelled inquiry is the user's choice; a silent check does not trouble
  // the user with one that timed out or was too long.
  if (fResultCode == net::kOperationCancelled ||
      (Silent && (fResultCode == net::kTimeout || fResultCode == net::kReplyTooLarge))) {
    fAnswer.clear();
    return;
  }
  // Any result of 20 or more, including an HTTP status passed back by ServerInquiry, is shown as
  // an inquiry error.
  if (fResultCode >= 20) {
    ui::MessageDlg(QStringLiteral("Internet error (%1)\n").arg(fResultCode) + ContactSentence(), MsgDlgType::Error,
                   ui::mbOK, 0);
    fAnswer.clear();
    return;
  }
  const bool outdated = FileCheck();
  // An outdated file lowers a result above 10 by 10, so 13 becomes 3. A result below 10 with
  // nothing outdated means the files are current. A FileCheck failure sets 40 and returns false,
  // so it falls to the default branch below.
  if (outdated && fResultCode > 10) fResultCode -= 10;
  if (!outdated && fResultCode < 10) {
    fResultCode = kFilesCurrent;
    fAnswer.clear();
    return;
  }
  const QString time = DownloadTimeText(UpdateFileSize);
  const QString install = QStringLiteral(" to download with a 1 megabit connection.\n\nDo you want to install it now?");
  // Results 0, 3, 4 and 6 offer the regular update, and 10, 13 and 14 offer the major one.
  // Anything else, such as 40, shows the number with CodeReason's sentence.
  switch (fResultCode) {
    case 0: case 3: case 4: case 6:
      if (ui::MessageDlg(QStringLiteral("There is an update available for ") + Application + QStringLiteral(". ") +
                             QStringLiteral("It will take approximately ") + time + install,
                         MsgDlgType::Confirmation, ui::mbYes | ui::mbNo, HelpContext) == ui::mrYes) {
        Install(false);
      }
      break;
    case 10: case 13: case 14:
      // Without a major installer's name, only the news and the contact sentence are shown.
      if (!MajorUpdateFileName.isEmpty()) {
        if (ui::MessageDlg(QStringLiteral("There is a new version of ") + Application + QStringLiteral(" available.") +
                               QStringLiteral(" It will take approximately 5 minutes") + install,
                           MsgDlgType::Confirmation, ui::mbYes | ui::mbNo, HelpContext) == ui::mrYes) {
          Install(true);
        }
      } else {
        ui::MessageDlg(QStringLiteral("There is a new version of ") + Application + QStringLiteral(" available.\n\n") +
                           ContactSentence(),
                       MsgDlgType::Confirmation, ui::mbOK, HelpContext);
      }
      break;
    default:
      ui::MessageDlg(QStringLiteral("Unknown result code (%1)\n").arg(fResultCode) + CodeReason() + ContactSentence(),
                     MsgDlgType::Error, ui::mbOK, 0);
  }
  fAnswer.clear();
}

// Shared by the inquiry and the downloads. Download may clear the login afterwards for another
// origin.
void TJebWebUpdate_V3::ConnectToServer(TJebHTTPGet& http) const {
  http.Server = Settings.Host;
  http.Header = kFormHeader;
  http.UserName = UserName;
  http.Password = Password;
  http.CaFile = CaFile;
}

int TJebWebUpdate_V3::ServerInquiry() {
  TJebHTTPGet http;
  ConnectToServer(http);
  http.Action = kInquiryObject;
  http.Agent = "Update Check ()";
  http.Data = "update_inquiry=<UpdateInquire>\r\n</UpdateInquire>\r\n";
  http.DeadlineMs = TimeLimitMs;
  std::unique_ptr<Tfrm_UpdateProgress> window;
  if (!Silent) {
    window = std::make_unique<Tfrm_UpdateProgress>();
    window->SetHelpContext(HelpContext);
    window->SetFileName(QStringLiteral("Asking the update server"));
    if (Font != nullptr) window->setFont(*Font);
    window->show();
    // The window's Cancel is polled while the request waits. The window is destroyed before the
    // answer is parsed.
    http.OnWaiting = [&window](bool& cancel) { cancel = window->Cancelled(); };
  }
  const int failure = http.Post();
  window.reset();
  // A transfer failure takes precedence. Otherwise a failing HTTP status, for example 404, becomes
  // the result.
  if (failure != 0) return failure;
  if (http.StatusFailed()) return http.StatusCode();
  fAnswer = http.PostResult();
  // The answer's file names and size are kept for Install and for the download time text.
  const TInquiryAnswer answer = ReadServerAnswer(fAnswer);
  UpdateFileName = answer.UpdFileName;
  MajorUpdateFileName = answer.MajorUpdFileName;
  UpdateFileSize = answer.UpdFileSize;
  return answer.Result;
}

int TJebWebUpdate_V3::LocalInquiry() {
  QFile file(VersionFile);
  // A missing path, a path that is not a regular file, or an unreadable file all give
  // kLocalFileMissing.
  if (!QFileInfo(VersionFile).isFile() || !file.open(QIODevice::ReadOnly)) return kLocalFileMissing;
  fAnswer = file.readAll();
  return ReadLocalAnswer(fAnswer);
}

std::uint32_t TJebWebUpdate_V3::InstalledVersion(const TJebUpdateFileInfo& file) {
  TJebGetVersionInfo reader;
  reader.SetFileName(file.Path + file.FileName);
  // A nonzero UseRevision takes the version from the revision callback instead of the file's
  // version number.
  if (file.UseRevision != 0) {
    reader.SetOnGetRevisionNumber(OnGetRevisionNumber);
    return TJebGetVersionInfo::StringToVersion(reader.RevisionNumber());
  }
  reader.Execute();
  return TJebGetVersionInfo::StringToVersion(reader.FileVerNum());
}

bool TJebWebUpdate_V3::FileCheck() {
  // Rebuilds fFiles from the answer and stops at the first file whose installed version is below
  // the offered one. fFiles then ends with that file.
  fFiles.clear();
  for (const TAnswerFile& entry : ReadAnswerFiles(fAnswer)) {
    TJebUpdateFileInfo file;
    file.FileName = text::FromWindows1252(entry.Name);
    file.UseRevision = entry.UseRevision;
    file.NewVersion = entry.Version;
    const QString path = text::FromWindows1252(entry.Path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base;
    // The {app} and {sys} prefixes choose the install folder or the system folder, and mid(5, 255)
    // drops the five-character prefix. With fAppPath "/opt/x/", the path "{app}\bin" becomes
    // "/opt/x" + "/bin" + "/".
    if (path.startsWith(QLatin1String("{app}"))) base = fAppPath;
    if (path.startsWith(QLatin1String("{sys}"))) base = paths::SystemFolder();
    if (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QString folder = base + path.mid(5, 255);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    file.Path = folder;
    try {
      file.CurrentVersion = InstalledVersion(file);
    } catch (const eGetVerException& failure) {
      fFiles.push_back(file);
      fResultCode = 40;
      fFileCheckFailure = failure.Message();
      return false;
    }
    fFiles.push_back(file);
    if (file.CurrentVersion < file.NewVersion) return true;
  }
  return false;
}

QString TJebWebUpdate_V3::CodeReason() const {
  if (fResultCode != 40) return {};
  return QStringLiteral("The installed files could not be checked: %1.\n").arg(fFileCheckFailure);
}

void TJebWebUpdate_V3::ShowDownloadError(int code, const QString& cause) {
  ui::MessageDlg(QStringLiteral("Error %1 downloading update file.").arg(code) +
                     (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause),
                 MsgDlgType::Error, ui::mbOK, 0);
  fResultCode = code;
}

std::uint32_t TJebWebUpdate_V3::OfferedVersion() const {
  std::uint32_t newest = 0;
  // Takes the highest version among all the listed files; the signed manifest must reach it.
  for (const TAnswerFile& file : ReadAnswerFiles(fAnswer)) newest = std::max(newest, file.Version);
  return newest;
}

bool TJebWebUpdate_V3::Download(bool major, const QByteArray& name, const QString& target) {
  TJebHTTPGet http;
  ConnectToServer(http);
  const QByteArray encoded = QUrl::toPercentEncoding(text::FromWindows1252(name));
  QByteArray object = "updates/" + encoded;
  if (major) {
    QByteArray server;
    // MajorLocation is a prefix that the encoded name is appended to. When the result splits, its
    // server and path replace the default "updates/" object.
    if (SplitLocation(Settings.MajorLocation + encoded, server, object)) {
      // The login is for the update server alone.
      if (OriginOf(server) != OriginOf(Settings.Host)) {
        http.UserName.clear();
        http.Password.clear();
      }
      http.Server = server;
    } else {
      http.Server = Settings.MajorLocation;  // refused by the client as no server
    }
  }
  Tfrm_UpdateProgress window;
  window.SetHelpContext(HelpContext);
  window.SetFileName(text::FromWindows1252(name));
  window.SetFileSize(UpdateFileSize);
  if (Font != nullptr) window.setFont(*Font);
  window.show();
  window.SetProgress(0);
  http.OnWaiting = [&window](bool& cancel) { cancel = window.Cancelled(); };
  // The installer's transfer moves the gauge; its manifest and signature only listen for Cancel.
  const auto moveGauge = [&window, &http](int, bool& cancel, QObject*) {
    window.SetProgress(static_cast<int>(http.BytesReceived() / 1000));
    cancel = window.Cancelled();
  };
  const auto listen = [&window](int, bool& cancel, QObject*) { cancel = window.Cancelled(); };
  struct Part {
    QString suffix;
    qint64 limit;
    bool optional;  // none published is the check's to judge
  };
  // The announced size (KB of 1,000 bytes) and the last block it may begin.
  const qint64 installerLimit = !major && UpdateFileSize > 0
                                    ? std::min<qint64>(qint64(UpdateFileSize) * 1000 + kDownloadBlock, kInstallerCeiling)
                                    : kInstallerCeiling;
  // The three files are fetched in order: installer, manifest, signature. Each file's limit and
  // progress callback are set before its transfer.
  for (const Part& part : {Part{QString(), installerLimit, false}, Part{kManifestSuffix, kManifestLimit, true},
                           Part{kSignatureSuffix, kManifestLimit, true}}) {
    http.MaxFileSize = part.limit;
    if (part.suffix.isEmpty()) http.OnGetFileStatus = moveGauge;
    else http.OnGetFileStatus = listen;
    int result = 0;
    try {
      result = http.GetInetFile(object + part.suffix.toLatin1(), target + part.suffix);
    } catch (const EInOutError& error) {
      window.close();
      ShowDownloadError(kWriteFault, error.Message());
      return false;
    }
    if (result == 0 && http.StatusFailed()) {
      // A missing manifest or signature removes its partial file and moves on, so Start's check
      // judges the absence. Any other failing status becomes the result.
      if (part.optional && http.StatusCode() == 404) {
        QFile::remove(target + part.suffix);  // none published
        continue;
      }
      result = http.StatusCode();
    }
    if (result != 0) {
      window.close();
      ShowDownloadError(result, TransferCause(result));
      return false;
    }
  }
  return true;
}

void TJebWebUpdate_V3::Install(bool major) {
  const QByteArray name = major ? MajorUpdateFileName : UpdateFileName;
  // Names that IsPlainFileName rejects are refused before anything is fetched.
  if (!IsPlainFileName(name)) {
    ShowDownloadError(kFileNotFound, QStringLiteral("The update server names no usable installer file."));
    return;
  }
  // Measured in the local file-name encoding with the longest suffix, ".manifest.sig", which is 13
  // bytes. A 245-byte name gives 258 and is refused.
  const qsizetype length = QFile::encodeName(text::FromWindows1252(name) + kSignatureSuffix).size();
  if (length > kLongestName) {
    ShowDownloadError(kNameTooLong, QStringLiteral("The installer's file name is too long: %1 bytes with its "
                                                   "signature's suffix, at most %2.")
                                        .arg(length)
                                        .arg(kLongestName));
    return;
  }
  // An empty key and an unusable key give different messages but the same result code.
  if (Settings.PublisherKey.isEmpty()) {
    ui::MessageDlg(QStringLiteral("No publisher key is configured, so the update cannot be checked and is not "
                                  "downloaded.\n") +
                       ContactSentence(),
                   MsgDlgType::Error, ui::mbOK, 0);
    fResultCode = kPublisherUnknown;
    return;
  }
  if (!IsUsablePublisherKey(Settings.PublisherKey)) {
    ShowDownloadError(kPublisherUnknown,
                      QStringLiteral("The configured publisher key is not an Ed25519 public key, so the update "
                                     "cannot be checked."));
    return;
  }
  // When elevation is needed but the elevation program is not executable, the install fails with
  // ENOENT before any transfer.
  if (NeedsElevation(fAppPath) && !QFileInfo(ElevationProgram).isExecutable()) {
    ui::MessageDlg(QStringLiteral("The update needs administrator rights, but %1, which asks for them, is not "
                                  "installed.")
                       .arg(ElevationProgram),
                   MsgDlgType::Error, ui::mbOK, 0);
    fResultCode = ENOENT;
    return;
  }
  // A folder of this install's own, so that no other user can plant or swap
  // the installer between its download and its start.
  const auto folder = paths::MakePrivateTempFolder();
  const QString target = folder->filePath(text::FromWindows1252(name));
  if (UpdateType == TJebUpdateType::LocalFile) {
    // A local install copies from the version file's folder by UpdateFileName. Failed copies of
    // the manifest or signature are left for the check to refuse.
    const QString source = QFileInfo(VersionFile).dir().filePath(text::FromWindows1252(UpdateFileName));
    if (!QFile::copy(source, target)) {
      ShowDownloadError(kFileNotFound, QStringLiteral("The installer %1 cannot be copied.").arg(source));
      return;
    }
    for (const QString& suffix : {kManifestSuffix, kSignatureSuffix}) QFile::copy(source + suffix, target + suffix);
  } else if (!Download(major, name, target)) {
    return;
  }
  Start(name, target);
}

std::uint32_t TJebWebUpdate_V3::InstalledProductVersion() const {
  // Stands in for the installed version with the install program's product version, and gives 0
  // when that program is absent.
  if (!QFileInfo(InstallerProgram).isFile()) return 0;
  TJebGetVersionInfo reader;
  reader.SetFileName(InstallerProgram);
  reader.Execute();
  return TJebGetVersionInfo::StringToVersion(reader.ProdVerNum());
}

void TJebWebUpdate_V3::Start(const QByteArray& name, const QString& target) {
  // The manifest and signature are read once and passed on as base64 arguments, so the install
  // program checks the very bytes checked here.
  const QByteArray manifest = ReadWholeFile(target + kManifestSuffix, kManifestLimit).bytes;
  const QByteArray signature = ReadWholeFile(target + kSignatureSuffix, kManifestLimit).bytes;
  const TInstallerOffer offer{name, OfferedVersion(), InstalledProductVersion(), Settings.ReinstallSameVersion};
  // Opened fresh, so the digest covers the file from its first byte. This descriptor is closed
  // before the launch.
  const int installer = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
  const TInstallerCheck check =
      installer < 0 ? TInstallerCheck{kSignatureMismatch, QStringLiteral("the download cannot be read"), {}}
                    : VerifyInstaller(installer, manifest, signature, Settings.PublisherKey, offer);
  if (installer >= 0) ::close(installer);
  if (check.Result != 0) {
    ShowDownloadError(check.Result, QStringLiteral("The installer is refused: %1.").arg(check.Reason));
    return;
  }
  if (OnBeforeInstall) OnBeforeInstall(this);
  // Restricts the downloaded installer to owner read and write before it is handed over.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  // The program reads the installer from the descriptor it is started with,
  // so the private folder can go as soon as it has given its verdict.
  QStringList arguments{QStringLiteral("--name"),     QString::fromLatin1(name.toBase64()),
                        QStringLiteral("--manifest"), QString::fromLatin1(manifest.toBase64()),
                        QStringLiteral("--signature"), QString::fromLatin1(signature.toBase64())};
  const bool elevated = NeedsElevation(fAppPath);
  // A staged program hands its staging root on to the program it runs with
  // its own rights, never to one that pkexec elevates.
  if (!elevated && !privilege::StagingRoot().isEmpty()) {
    arguments = QStringList{QStringLiteral("--root"), privilege::StagingRoot()} + arguments;
  }
  const TInstallerCommand command =
      InstallerCommand(InstallerProgram, arguments, target, elevated ? ElevationProgram : QString());
  // InstallOutcome turns the launcher's result into a message and a result code. An empty message
  // shows no dialog.
  const TInstallOutcome outcome = InstallOutcome(CurrentInstallerLauncher().Start(command, InstallWaitMs), command,
                                                 elevated, InstallWaitMs, Application);
  if (!outcome.Message.isEmpty()) {
    ui::MessageDlg(outcome.Message, outcome.Installed ? MsgDlgType::Information : MsgDlgType::Error, ui::mbOK, 0);
  }
  fResultCode = outcome.ResultCode;
}

}  // namespace tallyfox
