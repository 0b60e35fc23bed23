/*
 * Tells the user about failed settings writes once per file name for the session, through a
 * warning dialog whose own failure is swallowed. While any DeferredSettingsWriteReports lives, the
 * shared count is above zero and messages queue; the last one to end shows them in arrival order.
 */
#include "foundation/settings/settings_write_failure.h"

#include "platform/ui/message_dialog.h"

#include <QSet>
#include <QStringList>

namespace tallyfox {
namespace {

struct Reports {
  QSet<QString> told;  // files
  int deferring = 0;
  QStringList waiting;  // messages
};

Reports& State() {
  static Reports reports;
  return reports;
}

void Tell(const QString& message) noexcept {
  try {
    ui::MessageDlg(QStringLiteral("%1.\nSettings changed in this session cannot be kept until this is put right.")
                       .arg(message),
                   ui::MsgDlgType::Warning, ui::mbOK, 0);
  } catch (...) {
    // Telling the user is all this does; a failure to tell must not stop the work.
  }
}

}  // namespace

void ReportSettingsWriteFailure(const ini::EIniWriteError& failure) noexcept {
  try {
    Reports& reports = State();
    // The file is marked told before the deferral check, so a queued message already blocks
    // repeats for that file.
    if (reports.told.contains(failure.FileName())) return;
    reports.told.insert(failure.FileName());
    if (reports.deferring > 0) {
      reports.waiting << failure.Message();
      return;
    }
  } catch (...) {
    return;
  }
  Tell(failure.Message());
}

DeferredSettingsWriteReports::DeferredSettingsWriteReports() noexcept { ++State().deferring; }

DeferredSettingsWriteReports::~DeferredSettingsWriteReports() {
  Reports& reports = State();
  if (--reports.deferring > 0) return;
  // exchange empties the queue before showing, so a later deferral starts with nothing queued.
  for (const QString& message : std::exchange(reports.waiting, {})) Tell(message);
}

}  // namespace tallyfox
