// The form's version, update and about-box members.
#include "control/about/orskabtbox.h"
#include "control/form/tallyfox_if.h"
#include "control/update/jeb_update.h"
#include "foundation/net/update_settings.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/screen_cursor.h"
#include "takeoff/excel/jeb_custom_digitizer_interface_xl.h"

namespace tallyfox {
namespace {

// The name used in the program name, the about box, both update messages and the update's
// Application.
const QString kApplication = QStringLiteral("Tallyfox XL");
const QString kCopyRight = QStringLiteral("2026 Quenbridge");
// Fifteen seconds; RunUpdateCheck sets this limit only on the silent check.
constexpr int kSilentCheckLimitMs = 15000;

}  // namespace

// The file name and sender are ignored. The revision reported is always the add-in version held by
// the about box, which digitize_setVersion sets.
void TDrel_IF::GetVersionInfo1GetRevisionNumber(const QString&, QString& RevisionNumber, QObject*) {
  RevisionNumber = AboutBox->XLAVersion;
}

void TDrel_IF::NameProgram() {
  // A library whose version cannot be read still prints, with the name alone.
  QString version;
  try {
    GetVersionInfo1->Execute();
    version = GetVersionInfo1->ProdVerNum();
  } catch (const Exception&) {
  }
  // A version of "7.2" gives "Tallyfox XL 7.2". An empty version, or one lost to the caught
  // exception, gives "Tallyfox XL".
  IF_Takeoff->SetAppProgram(version.isEmpty() ? kApplication : kApplication + u' ' + version);
}

void TDrel_IF::digitize_HelpAbout() {
  const ui::ScreenCursorGuard hourglass{QCursor(Qt::WaitCursor)};
  AboutBox->SetFont(&fFont);
  AboutBox->ExeName = fAppFile;
  AboutBox->CopyRight = kCopyRight;
  AboutBox->AppName = kApplication;
  // The host is read from the update settings each time the box opens, so a changed server shows
  // without a restart.
  AboutBox->ReportServer = TUpdateSettings::Read().Host;
  AboutBox->execute();
}

void TDrel_IF::RunUpdateCheck(bool interactive) {
  const TUpdateSettings settings = TUpdateSettings::Read();
  // Without a server, only an interactive check says so. The silent check returns without a word.
  if (!settings.HasServer()) {
    if (interactive) {
      ui::MessageDlg(QStringLiteral("No update server is configured for ") + kApplication + QLatin1Char('.'),
                     ui::MsgDlgType::Information, ui::mbOK, 0);
    }
    return;
  }
  TJebWebUpdate_V3 update(this);
  update.Font = &fFont;
  update.HelpContext = 1380;
  update.SetRemainder(1);
  update.UpdateType = TJebUpdateType::WWW;
  // The update asks for the installed revision through this handler, which hands back
  // AboutBox->XLAVersion.
  update.OnGetRevisionNumber = [this](const QString& FileName, QString& RevisionNumber, QObject* Sender) {
    GetVersionInfo1GetRevisionNumber(FileName, RevisionNumber, Sender);
  };
  update.SetModulus(interactive ? -1 : 4);
  // The silent check at start never holds the host up for long.
  update.Silent = !interactive;
  // An interactive check keeps the update's own time limit.
  if (!interactive) update.TimeLimitMs = kSilentCheckLimitMs;
  update.SetAppPath(fInstallPath);
  update.Application = kApplication;
  update.UserName = settings.UserName;
  update.Password = settings.Password;
  update.Settings = settings;
  update.Execute();
  // Only an interactive check whose result code is 30 tells the user they are up to date. Other
  // results add no message here.
  if (interactive && update.ResultCode() == 30) {
    ui::MessageDlg(QStringLiteral("This computer has the latest version of ") + kApplication + QLatin1Char('.'),
                   ui::MsgDlgType::Information, ui::mbOK, 0);
  }
}

const QString& TTallyfox_IF::XLAVersion() const { return AboutBox->XLAVersion; }

const QString& TTallyfox_IF::XLAName() const { return AboutBox->XLAName; }

void TTallyfox_IF::UpdateCheck() { RunUpdateCheck(true); }

void TTallyfox_IF::digitize_setVersion(const QString& Version, bool Use_XLAM) {
  AboutBox->XLAVersion = Version;
  // The install path is joined with no separator added. With Use_XLAM set, the name is the install
  // path followed by "TallyfoxXL_7.xlam".
  AboutBox->XLAName = fInstallPath + (Use_XLAM ? QStringLiteral("TallyfoxXL_7.xlam") : QStringLiteral("TallyfoxXL.xla"));
  // The version is stored before the silent check runs, so the revision handler already reports
  // the new version.
  if (IF_Takeoff->EnableAutoUpdate) RunUpdateCheck(false);
}

}  // namespace tallyfox
