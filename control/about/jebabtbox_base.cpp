#include "control/about/jebabtbox_base.h"

#include "foundation/version/get_ver.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/screen_cursor.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tallyfox {
namespace {

QLabel* BoldLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(name);
  QFont font = ui::MakeFont(QStringLiteral("MS Sans Serif"), -12);
  font.setBold(true);
  label->setFont(font);
  // Black on a light window; a dark theme's own text colour on a dark one.
  QPalette colours = label->palette();
  // A lightness of 128 or more, half of Qt's 0 to 255 scale, counts as light; below that the
  // palette's own text colour is left alone.
  if (colours.color(QPalette::Window).lightness() >= 128) colours.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(colours);
  return label;
}

}  // namespace

// Fixed pixel layout: the panel at (10, 9), 361 x 232, inside a 381 x 294 dialog, and OK at x 152,
// which centres its 77-pixel width (152 + 38.5 = 190.5, half of 381). The filters on the panel and
// the icon route their resize and double click to Panel1Resize and ProgramIconDblClick.
TJebAbout_Base_Dlg::TJebAbout_Base_Dlg(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("JebAbout_Base_Dlg"));
  setWindowTitle(QStringLiteral("About"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(ui::MakeFont(QStringLiteral("System"), -13));
  SetFormPosition(Position::ScreenCenter);
  SetHelpContext(612);
  resize(381, 294);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(10, 9, 361, 232);
  Panel1->installEventFilter(this);
  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->move(8, 8);
  ProgramIcon->installEventFilter(this);
  Label6 = BoldLabel(Panel1, QStringLiteral("Label6"), QStringLiteral("Version:"));
  labelVersion = BoldLabel(Panel1, QStringLiteral("labelVersion"), QString());
  lblCopyright = BoldLabel(Panel1, QStringLiteral("lblCopyright"), QString());
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(152, 248, 77, 30);
  OKButton->setDefault(true);
  SetButtonModalResult(OKButton, ui::mrOk);
  GetVersionInfo1 = new TJebGetVersionInfo(this);
}

TJebAbout_Base_Dlg::~TJebAbout_Base_Dlg() = default;

// Reads the version on every show, so ExeName must be set beforehand; setupDialog does that.
void TJebAbout_Base_Dlg::FormShow() {
  GetVersionInfo1->SetFileName(ExeName);
  GetVersionInfo1->Execute();
  labelVersion->setText(GetVersionInfo1->ProdVerNum());
  labelVersion->adjustSize();
}

void TJebAbout_Base_Dlg::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  FormResize();
}

// Subclasses call this first, before their own layout on resize.
void TJebAbout_Base_Dlg::FormResize() { ui::SetScreenCursor(std::nullopt); }

bool TJebAbout_Base_Dlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Resize) Panel1Resize();
  if (watched == ProgramIcon && event->type() == QEvent::MouseButtonDblClick) ProgramIconDblClick();
  // Always hands the event on, so neither watched event is consumed here.
  return ui::Form::eventFilter(watched, event);
}

void TJebAbout_Base_Dlg::Panel1Resize() {
  // bottom() is the last row inside the icon, hence the + 1; an icon at y 8 and 100 high gives
  // bottom 107 and a version line at 118.
  const int versionTop = ProgramIcon->geometry().bottom() + 1 + 10;
  Label6->move(8, versionTop);
  labelVersion->move(Label6->geometry().right() + 8, versionTop);
  lblCopyright->move(8, versionTop + 5 * Label6->sizeHint().height() + 20);
}

void TJebAbout_Base_Dlg::ProgramIconDblClick() {
  // An assigned handler replaces the built-in message entirely.
  if (OnDoubleClick) {
    OnDoubleClick(this);
    return;
  }
  // Shares the one version reader, so each call overwrites its file name; each result is read
  // before the next call.
  const auto fileVersion = [this](const QString& file) {
    GetVersionInfo1->SetFileName(file);
    GetVersionInfo1->Execute();
    return GetVersionInfo1->FileVerNum();
  };
  const QString exeLine = ExeName + QStringLiteral(" - ") + fileVersion(ExeName);
  if (XLAName.isEmpty()) {
    ui::MessageDlg(exeLine, ui::MsgDlgType::Information, ui::mbOK, 0);
    return;
  }
  QString xlaLine = XLAName + QStringLiteral(" - ");
  // The test for ".exe" is case-sensitive and matches anywhere in the name; other names give
  // RevisionNumber after only setting the file name.
  if (XLAName.contains(QLatin1String(".exe"))) {
    xlaLine += fileVersion(XLAName);
  } else {
    GetVersionInfo1->SetFileName(XLAName);
    xlaLine += GetVersionInfo1->RevisionNumber();
  }
  ui::MessageDlg(xlaLine + QLatin1Char('\n') + exeLine, ui::MsgDlgType::Custom, ui::mbOK, 0);
}

TJebAboutBox_Base::TJebAboutBox_Base(QObject* owner) : QObject(owner) {}

TJebAboutBox_Base::~TJebAboutBox_Base() = default;

// Only the pointer is kept, so the font must outlive this component; an open dialog copies it at
// once, and a later dialog copies it in setupDialog.
void TJebAboutBox_Base::SetFont(const QFont* font) {
  fFont = font;
  if (fAboutBox && fFont != nullptr) fAboutBox->setFont(*fFont);
}

// Precondition: fAboutBox holds the dialog. The icon label takes the logo image's size, so
// Panel1Resize places the version line under the logo's real height.
void TJebAboutBox_Base::setupDialog() {
  TJebAbout_Base_Dlg& dialog = *fAboutBox;
  dialog.setWindowTitle(Caption);
  if (fFont != nullptr) dialog.setFont(*fFont);
  dialog.OnDoubleClick = OnDoubleClick;
  dialog.ExeName = ExeName;
  dialog.XLAName = XLAName;
  dialog.lblCopyright->setText(QStringLiteral("Copyright \u00a9 ") + CopyRight);
  dialog.lblCopyright->adjustSize();
  const QImage logo = ui::BitmapResource(QStringLiteral("APPLOGO"));
  dialog.ProgramIcon->setPixmap(QPixmap::fromImage(logo));
  dialog.ProgramIcon->resize(logo.size());
}

}  // namespace tallyfox
