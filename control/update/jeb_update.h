#pragma once
// The web update: asks the update server (or a local version file) whether
// the installed product needs an update, compares the installed files with
// the answer's file list, offers the update, downloads the installer, its
// manifest and the manifest's signature into a new private folder while the
// progress window shows the transfer, checks them against the publisher's
// key, the offer and the installed version, and hands the installer to the
// install program, which checks it again before it runs it and tells its
// verdict. The inquiry's reply is kept to 1 MiB, the installer to its
// announced size (and one block) and at most 1 GiB. One component per check;
// the result of the last Execute is in ResultCode:
//   24 not a scheduled day; 23 internal error or no version file; 20, 21, 22
//   local file missing, code unexpected, code not a number; 30 files
//   current; 31 answer not accepted; 40 an installed file could not be
//   examined; 0-14 the answer's code when an offer was declined; -1 the
//   installer was started; 206 the installer's name is too long; 1223
//   administrator rights not granted; 1067 the install program ended without
//   a verdict; 1460 it gave none in time (install_outcome.h); other values
//   the transfer's failure number or HTTP status, the signature check's
//   result (also when the install program refused), or the errno of a failed
//   start.

#include "foundation/net/update_settings.h"
#include "foundation/version/get_ver.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QFont;

namespace tallyfox {

class TJebHTTPGet;

enum class TJebUpdateType { WWW, LocalFile };

struct TJebUpdateFileInfo {
  QString FileName;
  QString Path;
  std::uint32_t CurrentVersion = 0;
  std::uint32_t NewVersion = 0;
  int UseRevision = 0;
};
using TJebUpdateFileCollection = std::vector<TJebUpdateFileInfo>;

class TJebWebUpdate_V3 : public QObject {
 public:
  explicit TJebWebUpdate_V3(QObject* owner = nullptr);

  int HelpContext = 0;
  TJebUpdateType UpdateType = TJebUpdateType::WWW;
  std::function<void(QObject* Sender)> OnBeforeInstall;
  TGetRevisionNumberEvent OnGetRevisionNumber;
  QString Application;
  QString VersionFile;
  QByteArray UpdateFileName;
  QByteArray MajorUpdateFileName;
  int UpdateFileSize = 0;
  bool CheckComplete = false;
  QByteArray UserName;
  QByteArray Password;
  const QFont* Font = nullptr;
  // The installation's server, major location, publisher key and contact.
  TUpdateSettings Settings;
  // Trusted authorities for an https server (PEM file); empty: the system's.
  QString CaFile;
  // > 0: the inquiry ends after this many milliseconds (ResultCode 12002).
  int TimeLimitMs = 60000;
  // A silent check shows no progress window for the inquiry, and nothing
  // when the inquiry times out or its reply is too large.
  bool Silent = false;
  // How long the install program may take to give its verdict (the user
  // authenticates in that time).
  int InstallWaitMs = 300000;
  // The install program that checks and runs the installer (set with the
  // application path: the one installed beside the control), and the program
  // that runs it with administrator rights when the install folder is not
  // the user's to write.
  QString InstallerProgram;
  QString ElevationProgram;

  int Modulus() const { return fModulus; }
  // A positive value reduces Remainder modulo it.
  void SetModulus(int value);
  int Remainder() const { return fRemainder; }
  void SetRemainder(int value);
  const QString& AppPath() const { return fAppPath; }
  // Adds a trailing separator when missing.
  void SetAppPath(const QString& value);
  int ResultCode() const { return fResultCode; }
  // The files the last check compared.
  const TJebUpdateFileCollection& Files() const { return fFiles; }

  // Runs one check (see the result codes above).
  void Execute();

  // Whole days since 30 December 1899 of today's local date (the ui clock).
  static int DayNumber();
  // The download time text of a size in KB: "30 seconds", "2,0 minutes"
  // (one decimal in the user's number format).
  static QString DownloadTimeText(int sizeKb);

 private:
  // The update server, its login, the form header and the authorities.
  void ConnectToServer(TJebHTTPGet& http) const;
  int ServerInquiry();
  int LocalInquiry();
  // True when an installed file is older than the answer lists; sets
  // ResultCode 40 (and returns false) when one cannot be examined.
  bool FileCheck();
  // What a result code the offer does not know stands for, as a line of its
  // own; empty when only the code is known.
  QString CodeReason() const;
  std::uint32_t InstalledVersion(const TJebUpdateFileInfo& file);
  void Install(bool major);
  // Fetches the installer into `target` and its manifest and signature
  // beside it, all in the progress window; false after a failure has been
  // shown.
  bool Download(bool major, const QByteArray& name, const QString& target);
  // The version the answer offers: the newest it lists for a file.
  std::uint32_t OfferedVersion() const;
  // The installed product's version: that of the install program beside the
  // control; 0 when it has none.
  std::uint32_t InstalledProductVersion() const;
  // Checks the installer in `target` and hands it to the install program.
  void Start(const QByteArray& name, const QString& target);
  // "Error CODE downloading update file.", and the cause on a line of its own.
  void ShowDownloadError(int code, const QString& cause = {});
  QString ContactSentence() const;

  int fModulus = -1;
  int fRemainder = 0;
  QString fAppPath;
  int fResultCode = 0;
  // Why the installed files could not be compared (ResultCode 40).
  QString fFileCheckFailure;
  QByteArray fAnswer;
  TJebUpdateFileCollection fFiles;
};

}  // namespace tallyfox
