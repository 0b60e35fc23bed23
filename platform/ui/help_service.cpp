/*
 * Records help requests and opens help files through a replaceable opener, telling the user once
 * per file when one is missing. ShowContext and ShowContents record the request and then call
 * Open, which checks the file on disk; Initialize and Uninitialize are only recorded. The default
 * opener, DesktopViewerOpen, runs xdg-open on a file URL built by DesktopViewerArguments and
 * reports a failed start or a failing exit in a warning box. The application's help file is a
 * plain global behind its accessors.
 */
#include "platform/ui/help_service.h"

#include "platform/ui/message_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace tallyfox::ui {
namespace {

QString applicationHelpFile;

void TellMissing(const QString& helpFile) {
  MessageDlg(MissingHelpFileText(helpFile), MsgDlgType::Warning, mbOK, 0);
}

}  // namespace

HelpService::HelpService() : opener_(DesktopViewerOpen), missingNotice_(TellMissing) {}

void HelpService::Initialize(const QString& helpFile) { requests_.push_back({Kind::Initialize, helpFile, 0}); }

void HelpService::Uninitialize(const QString& helpFile) { requests_.push_back({Kind::Uninitialize, helpFile, 0}); }

void HelpService::ShowContext(const QString& helpFile, int context) {
  requests_.push_back({Kind::Context, helpFile, context});
  Open(helpFile, context);
}

void HelpService::ShowContents(const QString& helpFile) {
  requests_.push_back({Kind::Contents, helpFile, 0});
  Open(helpFile, 0);
}

void HelpService::Open(const QString& helpFile, int context) {
  if (!helpFile.isEmpty() && QFileInfo(helpFile).isFile()) {
    if (opener_) opener_(helpFile, context);
    return;
  }
  // An empty name counts as missing too and, like any other name, is told only once. The set lives
  // as long as the service, which Help() keeps for the whole process.
  if (toldMissing_.contains(helpFile)) return;
  toldMissing_.insert(helpFile);
  if (missingNotice_) missingNotice_(helpFile);
}

HelpService& Help() {
  // A function-local static: one service for the process, created on first use.
  static HelpService service;
  return service;
}

QStringList DesktopViewerArguments(const QString& helpFile, int context) {
  QUrl address = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
  const QString suffix = QFileInfo(helpFile).suffix().toLower();
  // Example: context 42 on a file named help.html gives an address ending in help.html#42. For
  // other kinds of file, or context 0, the address has no fragment.
  if (context != 0 && (suffix == u"html" || suffix == u"htm")) address.setFragment(QString::number(context));
  return {address.toString(QUrl::FullyEncoded)};
}

QProcess* DesktopViewerOpen(const QString& helpFile, int context) {
  const auto tell = [helpFile](const QString& why) {
    MessageDlg(QStringLiteral("The help file \"%1\" could not be opened: the desktop's viewer (xdg-open) %2")
                   .arg(helpFile, why),
               MsgDlgType::Warning, mbOK, 0);
  };
  // Parented to the application so it outlives this call. Standard output is discarded, but
  // standard error is kept for the failure message.
  auto* viewer = new QProcess(QCoreApplication::instance());
  viewer->setProcessChannelMode(QProcess::SeparateChannels);
  viewer->setStandardOutputFile(QProcess::nullDevice());
  QObject::connect(viewer, &QProcess::finished, viewer, [viewer, tell](int code, QProcess::ExitStatus status) {
    // deleteLater, because the process object is still emitting this signal.
    viewer->deleteLater();
    if (status == QProcess::NormalExit && code == 0) return;
    const QString said = QString::fromLocal8Bit(viewer->readAllStandardError()).trimmed();
    tell(said.isEmpty() ? QStringLiteral("failed (exit code %1).").arg(code)
                        : QStringLiteral("failed: %1").arg(said));
  });
  viewer->start(QStringLiteral("xdg-open"), DesktopViewerArguments(helpFile, context));
  // waitForStarted blocks until the start succeeds or fails. On failure the process and its
  // finished connection are deleted here, and the user is told.
  if (viewer->waitForStarted()) return viewer;
  delete viewer;
  tell(QStringLiteral("could not be started."));
  return nullptr;
}

QString MissingHelpFileText(const QString& helpFile) {
  if (helpFile.isEmpty()) return QStringLiteral("Help is not available: no help file is named.");
  return QStringLiteral("Help is not available: the help file \"%1\" is missing.").arg(helpFile);
}

QString ApplicationHelpFile() { return applicationHelpFile; }

void SetApplicationHelpFile(const QString& helpFile) { applicationHelpFile = helpFile; }

}  // namespace tallyfox::ui
