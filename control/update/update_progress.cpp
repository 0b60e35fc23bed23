/*
 * A download progress dialog. The constructor builds a file-name label, a progress label, a sunken
 * panel holding a green gauge, and a Cancel button. SetFileSize sets the gauge's maximum, and
 * SetProgress moves the gauge, updates the text and processes pending events so the dialog
 * repaints during the caller's download loop. The Cancel button and reject both set fCancelled.
 * FormShow sizes everything from the label height and the screen density, and resizeEvent keeps
 * the panel's width and the button's centring in step with the window.
 */
#include "control/update/update_progress.h"

#include "platform/ui/fonts.h"
#include "platform/ui/screen_facts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tallyfox {

Tfrm_UpdateProgress::Tfrm_UpdateProgress(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frm_UpdateProgress"));
  setWindowTitle(QStringLiteral("Download Progress"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ui::MakeFont(QStringLiteral("MS Sans Serif"), -10));
  setAutoFillBackground(true);
  QPalette colours = palette();
  // The window background takes the palette's Base colour.
  colours.setColor(QPalette::Window, colours.color(QPalette::Base));  // clWindow
  setPalette(colours);
  SetFormPosition(Position::MainFormCenter);
  resize(436, 147);

  lblFileName = new QLabel(this);
  lblFileName->setObjectName(QStringLiteral("lblFileName"));
  lblProgress = new QLabel(this);
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  pnlProgress = new QFrame(this);
  pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
  pnlProgress->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Gauge1 = new QProgressBar(pnlProgress);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setTextVisible(false);
  Gauge1->setMinimum(0);
  Gauge1->setValue(0);
  Gauge1->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: palette(button); }"
                                       "QProgressBar::chunk { background: green; }"));
  auto* gaugeLayout = new QVBoxLayout(pnlProgress);
  gaugeLayout->setContentsMargins(1, 1, 1, 1);
  gaugeLayout->addWidget(Gauge1);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  SetCancelButton(btnCancel);
  // A click only sets the flag; it does not close the dialog.
  connect(btnCancel, &QPushButton::clicked, this, [this] { fCancelled = true; });
}

QString Tfrm_UpdateProgress::FileName() const { return lblFileName->text(); }

void Tfrm_UpdateProgress::SetFileName(const QString& value) { lblFileName->setText(value); }

int Tfrm_UpdateProgress::FileSize() const { return Gauge1->maximum(); }

void Tfrm_UpdateProgress::SetFileSize(int value) {
  // Zero or negative sizes are ignored, so the earlier maximum stays.
  if (value > 0) Gauge1->setMaximum(value);
}

int Tfrm_UpdateProgress::Progress() const { return Gauge1->value(); }

void Tfrm_UpdateProgress::SetProgress(int value) {
  // The gauge stays within its range; the text tells the true count.
  Gauge1->setValue(std::min(value, Gauge1->maximum()));
  lblProgress->setText(QStringLiteral("Downloaded %1 of %2 KB.").arg(value).arg(Gauge1->maximum()));
  // This lets repaints and a Cancel click be handled while the caller's loop keeps running.
  QCoreApplication::processEvents();
}

void Tfrm_UpdateProgress::reject() {
  fCancelled = true;
  ui::Form::reject();
}

void Tfrm_UpdateProgress::FormShow() {
  const int h = lblFileName->sizeHint().height();
  const int buttonHeight = btnCancel->sizeHint().height();
  // The dialog is 300 pixels wide on screens below 96 dpi, and 400 otherwise.
  const int width = ui::CurrentScreen().pixelsPerInch < 96 ? 300 : 400;
  // The layout is four label-height rows, the button, and 8-pixel gaps. With h=13 and a button 23
  // high: height 115, progress label at 29, panel at 50 and 26 high, button at 84, leaving 8
  // below.
  resize(width, 4 * h + buttonHeight + 40);
  // The button is 2.3 times as wide as it is high, so a 23-pixel button is 53 wide.
  btnCancel->resize(static_cast<int>(std::lround(buttonHeight * 2.3)), buttonHeight);
  lblFileName->setGeometry(8, 8, width - 16, h);
  lblProgress->setGeometry(8, h + 16, width - 16, h);
  pnlProgress->setGeometry(8, 2 * h + 24, width - 16, 2 * h);
  btnCancel->move((width - btnCancel->width()) / 2, 4 * h + 32);
}

void Tfrm_UpdateProgress::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  // Only the panel's width and the button's x position follow the window; the labels keep the
  // widths FormShow gave them.
  pnlProgress->resize(width() - 16, pnlProgress->height());
  btnCancel->move((width() - btnCancel->width()) / 2, btnCancel->y());
}

}  // namespace tallyfox
