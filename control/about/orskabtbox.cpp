/*
 * Extends the base about dialog with fixed contact lines, a picture, up to two file-version rows
 * and a Send button. The component's execute builds, fills and shows that dialog modally, then
 * discards it. On show, the rows are filled from XLAName and ExeName. Send acts only with Alt
 * held: it calls OnMailVersion, which runs MailVersion. MailVersion reads the shown rows back from
 * the open dialog, formats them with VersionReport, posts them to ReportServer and tells the user
 * whether the post succeeded.
 */
#include "control/about/orskabtbox.h"

#include "foundation/net/jeb_http.h"
#include "foundation/version/get_ver.h"
#include "platform/text/windows_1252.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_dialog.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace tallyfox {
namespace {

// Sized to its text when created; a label created empty keeps that empty size until SetLine refits
// it.
QLabel* PlainLabel(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(name);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// A hidden row reads as empty, and VersionReport turns an empty name into n/a.
QString ShownText(const QLabel* label) { return label->isHidden() ? QString() : label->text(); }

// The rows start hidden and appear only once a file fills them.
void SetLine(QLabel* name, QLabel* version, const QString& nameText, const QString& versionText) {
  name->setText(nameText);
  name->adjustSize();
  version->setText(versionText);
  version->adjustSize();
  name->show();
  version->show();
}

}  // namespace

TOrskAbout_Dlg::TOrskAbout_Dlg(QWidget* parent) : TJebAbout_Base_Dlg(parent) {
  setObjectName(QStringLiteral("OrskAbout_Dlg"));
  setFont(ui::MakeFont(QStringLiteral("MS Sans Serif"), -11));
  resize(349, 428);
  setMinimumSize(349, 294);
  Panel1->setGeometry(7, 7, 332, 371);
  ProgramIcon->setGeometry(6, 8, 320, 100);
  Label6->move(8, 120);
  labelVersion->move(112, 120);
  lblCopyright->move(69, 224);
  lblCompany = PlainLabel(Panel1, QStringLiteral("lblCompany"), QStringLiteral("Quenbridge"), 69, 240);
  lblStreet = PlainLabel(Panel1, QStringLiteral("lblStreet"), QStringLiteral("12 Harbour Lane"), 69, 256);
  lblTown = PlainLabel(Panel1, QStringLiteral("lblTown"), QStringLiteral("Quenbridge QB1 4TX"), 69, 272);
  Picture = new QLabel(Panel1);
  Picture->setObjectName(QStringLiteral("Picture"));
  Picture->setGeometry(48, 296, 196, 70);
  Picture->setPixmap(QPixmap::fromImage(ui::BitmapResource(QStringLiteral("ABOUTPICTURE"))));
  lblP1 = PlainLabel(Panel1, QStringLiteral("lblP1"), QString(), 8, 184);
  lblV1 = PlainLabel(Panel1, QStringLiteral("lblV1"), QString(), 112, 184);
  lblP2 = PlainLabel(Panel1, QStringLiteral("lblP2"), QString(), 8, 200);
  lblV2 = PlainLabel(Panel1, QStringLiteral("lblV2"), QString(), 112, 200);
  for (QLabel* label : {lblP1, lblV1, lblP2, lblV2}) label->hide();
  OKButton->setGeometry(100, 384, 72, 33);
  OKButton->setDefault(false);
  btnMail = new QPushButton(QStringLiteral("Send"), this);
  btnMail->setObjectName(QStringLiteral("btnMail"));
  btnMail->setGeometry(178, 384, 72, 33);
  btnMail->setDefault(true);
  btnMail->installEventFilter(this);
  connect(btnMail, &QPushButton::clicked, this, [this] { btnMailClick(); });
}

QString TOrskAbout_Dlg::File1Name() const { return ShownText(lblP1); }
QString TOrskAbout_Dlg::File1Version() const { return ShownText(lblV1); }
QString TOrskAbout_Dlg::File2Name() const { return ShownText(lblP2); }
QString TOrskAbout_Dlg::File2Version() const { return ShownText(lblV2); }

// The extension test ignores case. An add-in that is not an .exe shows as its upper-case extension
// plus XLAVersion, e.g. "Tools.xla" gives "XLA Version:". An .exe add-in shows its file name and
// file version, e.g. "Tool.exe Ver:", and switches the executable's row to the file-name form too.
// The base FormShow runs last, so the reader ends on ExeName for the product version.
void TOrskAbout_Dlg::FormShow() {
  bool fileNames = false;
  const auto extension = [](const QString& file) { return QFileInfo(file).suffix().toUpper(); };
  const auto fileVersion = [this](const QString& file) {
    GetVersionInfo1->SetFileName(file);
    GetVersionInfo1->Execute();
    return GetVersionInfo1->FileVerNum();
  };
  if (!XLAName.isEmpty()) {
    if (extension(XLAName) != QLatin1String("EXE")) {
      SetLine(lblP1, lblV1, extension(XLAName) + QStringLiteral(" Version:"), XLAVersion);
    } else {
      fileNames = true;
      SetLine(lblP1, lblV1, QFileInfo(XLAName).fileName() + QStringLiteral(" Ver:"), fileVersion(XLAName));
    }
  }
  if (!ExeName.isEmpty()) {
    const QString label = fileNames ? QFileInfo(ExeName).fileName() + QStringLiteral(" Ver:")
                                    : extension(ExeName) + QStringLiteral(" Version:");
    SetLine(lblP2, lblV2, label, fileVersion(ExeName));
  }
  TJebAbout_Base_Dlg::FormShow();
}

// Key releases count as well as mouse releases, because the Space key clicks a button on its
// release; the value is kept until btnMailClick consumes it.
bool TOrskAbout_Dlg::eventFilter(QObject* watched, QEvent* event) {
  // The modifiers of the input that clicks Send.
  if (watched == btnMail && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)) {
    fClickModifiers = static_cast<QInputEvent*>(event)->modifiers();
  }
  return TJebAbout_Base_Dlg::eventFilter(watched, event);
}

// Centres the pair: OK ends 4 pixels left of the middle and Send starts 8 pixels after OK. At
// width 349, OK goes to 174 - 72 - 4 = 98 and Send to 98 + 72 + 8 = 178.
void TOrskAbout_Dlg::FormResize() {
  TJebAbout_Base_Dlg::FormResize();
  OKButton->move(width() / 2 - OKButton->width() - 4, OKButton->y());
  btnMail->move(OKButton->geometry().right() + 1 + 8, btnMail->y());
}

// Alt counts whether it comes from the recorded release or from the live keyboard state. The
// record is cleared so that it applies to one click only. Without Alt, or without a handler, Send
// does nothing.
void TOrskAbout_Dlg::btnMailClick() {
  const Qt::KeyboardModifiers modifiers = fClickModifiers | QGuiApplication::keyboardModifiers();
  fClickModifiers = Qt::NoModifier;
  if (modifiers.testFlag(Qt::AltModifier) && OnMailVersion) OnMailVersion(this);
}

TOrskAboutBox::TOrskAboutBox(QObject* owner) : TJebAboutBox_Base(owner) {}

// A fresh dialog for each run. The Forget guard resets fAboutBox however execute leaves, even by
// an exception, so the dialog exists, and MailVersion can reach it, only during the modal loop.
// The raw pointer keeps the derived type for the fields only this dialog has.
void TOrskAboutBox::execute() {
  auto dialog = std::make_unique<TOrskAbout_Dlg>();
  TOrskAbout_Dlg* orsk = dialog.get();
  fAboutBox = std::move(dialog);
  struct Forget {
    std::unique_ptr<TJebAbout_Base_Dlg>& box;
    ~Forget() { box.reset(); }
  } forget{fAboutBox};
  setupDialog();
  // Captures the component, so MailVersion reads the dialog through fAboutBox.
  orsk->OnMailVersion = [this](QObject*) { MailVersion(); };
  orsk->XLAVersion = XLAVersion;
  orsk->ShowModal();
}

// Tab-indented elements with CRLF endings. An empty file name makes both its name and its version
// n/a; e.g. an empty File2Name gives n/a for file_2_version whatever File2Version holds.
QString VersionReport(const QString& AppName, const QString& File1Name, const QString& File1Version,
                      const QString& File2Name, const QString& File2Version) {
  const QString crlf = QStringLiteral("\r\n");
  const auto field = [&crlf](const char* tag, const QString& value) {
    const QString name = QString::fromLatin1(tag);
    return QStringLiteral("\t<%1>%2</%1>").arg(name, value) + crlf;
  };
  const QString na = QStringLiteral("n/a");
  QString report = QStringLiteral("<?xml version=\"1.0\"?>") + crlf + QStringLiteral("<version_information>") + crlf;
  report += field("action", QStringLiteral("Notify"));
  report += field("application", AppName);
  report += field("file_1_name", File1Name.isEmpty() ? na : File1Name);
  report += field("file_1_version", File1Name.isEmpty() ? na : File1Version);
  report += field("file_2_name", File2Name.isEmpty() ? na : File2Name);
  report += field("file_2_version", File2Name.isEmpty() ? na : File2Version);
  return report + QStringLiteral("</version_information>") + crlf;
}

// Valid only while execute holds the dialog, which is always a TOrskAbout_Dlg from execute. Both
// the agent name and the form-encoded body are converted to Windows-1252.
void TOrskAboutBox::MailVersion() {
  const auto* dialog = static_cast<const TOrskAbout_Dlg*>(fAboutBox.get());
  const QString report = VersionReport(AppName, dialog->File1Name(), dialog->File1Version(), dialog->File2Name(),
                                       dialog->File2Version());
  TJebHTTPGet http(this);
  http.Agent = text::ToWindows1252(AppName);
  http.Header = "Content-Type: application/x-www-form-urlencoded";
  http.Server = ReportServer;
  http.Action = "/registrations/ver_info.php";
  http.Data = text::ToWindows1252(QStringLiteral("&env_report=REMOTE_HOST,REMOTE_ADDR&version_info=") + report);
  // A nonzero Post result and a failed status both count as an error.
  if (http.Post() != 0 || http.StatusFailed()) {
    ui::MessageDlgCaption(QStringLiteral("About Error"), QStringLiteral("Error sending version information."),
                          ui::MsgDlgType::Error, ui::mbOK, 0);
  } else {
    ui::MessageDlgCaption(QStringLiteral("About"), QStringLiteral("Version information successfully sent."),
                          ui::MsgDlgType::Information, ui::mbOK, 0);
  }
}

}  // namespace tallyfox
