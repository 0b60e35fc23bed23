#include "foundation/settings/settings_write_failure.h"

#include "platform/ui/message_dialog.h"

#include <QSet>

namespace tallyfox {

void ReportSettingsWriteFailure(const ini::EIniWriteError& failure) noexcept {
  static QSet<QString> reported;
  try {
    if (reported.contains(failure.FileName())) return;
    reported.insert(failure.FileName());
    ui::MessageDlg(QStringLiteral("%1.\nSettings changed in this session cannot be kept until this is put right.")
                       .arg(failure.Message()),
                   ui::MsgDlgType::Warning, ui::mbOK, 0);
  } catch (...) {
    // Telling the user is all this does; a failure to tell must not stop the work.
  }
}

}  // namespace tallyfox
