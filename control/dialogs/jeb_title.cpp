/*
 * Builds the title-block dialog, with three labelled entries for project, location and
 * measurement, two check boxes and OK, Cancel and Help buttons. The widgets are first placed at
 * fixed positions. FormResize then lays them out again on every show and resize: the entries start
 * after the widest label, the buttons are centred and the check boxes split the width at the
 * middle. OK refuses a project entry containing "|". The "Use Previous Values" state is saved and
 * restored through hooks chained onto the base class's position saver; when it is unchecked,
 * showing the form clears the entries.
 */
#include "control/dialogs/jeb_title.h"

#include "foundation/settings/jeb_saver.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/fonts.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace tallyfox {
namespace {

constexpr int kMargin = 8;
constexpr int kLabelGap = 11;
// Serves both as the saved setting's key and, by its text, as the check box caption.
const QString kUsePreviousValues = QStringLiteral("Use Previous Values");

QLabel* MakeLabel(QWidget* form, const char* name, const char* text, int top) {
  auto* label = new QLabel(QString::fromLatin1(text), form);
  label->setObjectName(QString::fromLatin1(name));
  label->move(kMargin, top);
  return label;
}

QLineEdit* MakeEdit(QWidget* form, const char* name, int top) {
  auto* edit = new QLineEdit(form);
  edit->setObjectName(QString::fromLatin1(name));
  // Only the top and height survive, because FormResize recomputes the left edge and width.
  edit->setGeometry(104, top, 441, 24);
  return edit;
}

QCheckBox* MakeCheckBox(QWidget* form, const char* name, const char* text, const QRect& bounds) {
  auto* box = new QCheckBox(QString::fromLatin1(text), form);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(bounds);
  // Both boxes start checked; the restoring hook then replaces the state of cbUsePreviousValues,
  // defaulting to checked.
  box->setChecked(true);
  return box;
}

void SetLeft(QWidget* widget, int left) { widget->move(left, widget->y()); }

}  // namespace

TfrmTitle::TfrmTitle(QWidget* parent)
    : TdlgBase(parent),
      Label1(MakeLabel(this, "Label1", "Project:", 8)),
      Label2(MakeLabel(this, "Label2", "Location:", 40)),
      Label3(MakeLabel(this, "Label3", "Measurement:", 72)),
      Edit1(MakeEdit(this, "Edit1", 8)),
      Edit2(MakeEdit(this, "Edit2", 40)),
      Edit3(MakeEdit(this, "Edit3", 72)),
      cbOnlyNew(MakeCheckBox(this, "cbOnlyNew", "Only Show for New Projects", QRect(8, 110, 257, 20))),
      cbUsePreviousValues(MakeCheckBox(this, "cbUsePreviousValues", "Use Previous Values", QRect(316, 110, 161, 20))),
      btnHelp(new QPushButton(QStringLiteral("Help"), this)) {
  setObjectName(QStringLiteral("frmTitle"));
  setWindowTitle(QStringLiteral("Title block entries"));
  SetHelpContext(1270);
  setFont(ui::MakeFont(QStringLiteral("MS Sans Serif"), -13));
  // The check boxes never lower than the form's font and the theme need.
  for (QCheckBox* box : {cbOnlyNew, cbUsePreviousValues}) {
    box->resize(box->width(), std::max(box->height(), box->sizeHint().height()));
  }
  // The smallest window of 555 x 224 leaves this client area.
  setMinimumSize(539, 188);
  resize(539, 188);

  btnOK->setGeometry(142, 147, 81, 33);
  btnCancel->setGeometry(229, 147, 81, 33);
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  btnHelp->setGeometry(316, 147, 81, 33);
  // With Help hidden, FormResize puts Cancel just right of the centre instead of centring it.
  btnHelp->hide();
  connect(btnHelp, &QAbstractButton::clicked, this,
          [this] { ui::Guarded([this] { ui::Help().ShowContext(HelpFile(), HelpContext()); }); });
  // OK closes the form only for a project entry without "|".
  disconnect(btnOK, &QAbstractButton::clicked, this, nullptr);
  connect(btnOK, &QAbstractButton::clicked, this, [this] { ui::Guarded([this] { btnOKClick(); }); });
  // Tab runs as the form reads: the entries, the check boxes left to right, the buttons.
  QWidget* const tabOrder[] = {Edit1, Edit2, Edit3, cbOnlyNew, cbUsePreviousValues, btnOK, btnCancel, btnHelp};
  // Starting at 1 chains each widget to the one before it.
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }

  PosSaver->SetDefaultWidth(555);
  PosSaver->SetDefaultHeight(226);
  // The base class's hooks are captured and called first, so the base still saves and restores its
  // own values; assigning without chaining would drop them.
  PosSaver->SetRestoring([this, base = PosSaver->Restoring()](QObject* sender) {
    if (base) base(sender);
    cbUsePreviousValues->setChecked(PosSaver->restoreBool(kUsePreviousValues, true));
  });
  PosSaver->SetSaving([this, base = PosSaver->Saving()](QObject* sender) {
    if (base) base(sender);
    PosSaver->saveBool(kUsePreviousValues, cbUsePreviousValues->isChecked());
  });
}

void TfrmTitle::FormShow() {
  TdlgBase::FormShow();
  // The layout is refreshed here because the show can come before any resize event has fired.
  FormResize();
  if (!cbUsePreviousValues->isChecked()) {
    for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->clear();
  }
}

void TfrmTitle::resizeEvent(QResizeEvent* event) {
  TdlgBase::resizeEvent(event);
  FormResize();
}

// For a client width of 539 with Help hidden, Cancel's left edge is 539/2+4 = 273 and OK's is
// 273-8-81 = 184. The middle is 269, which gives cbUsePreviousValues a width of 262 and cbOnlyNew
// 253. If the widest label measures 80 pixels, the entries start at 80+8+11 = 99 and are 432 wide.
void TfrmTitle::FormResize() {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (const QLabel* label : {Label1, Label2, Label3}) {
    widest = std::max(widest, metrics.horizontalAdvance(label->text()));
  }
  const int clientWidth = width();
  const int editLeft = widest + Label1->x() + kLabelGap;
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) {
    edit->setGeometry(editLeft, edit->y(), clientWidth - editLeft - kMargin, edit->height());
  }

  if (!btnHelp->isHidden()) {
    // With Help shown, Cancel is centred, at (539-81)/2 = 229, and Help follows at 318.
    SetLeft(btnCancel, (clientWidth - btnCancel->width()) / 2);
    SetLeft(btnHelp, btnCancel->x() + btnCancel->width() + kMargin);
  } else {
    SetLeft(btnCancel, clientWidth / 2 + 4);
  }
  SetLeft(btnOK, btnCancel->x() - kMargin - btnOK->width());

  const int middle = clientWidth / 2;
  cbUsePreviousValues->setGeometry(middle, cbUsePreviousValues->y(), clientWidth - middle - kMargin,
                                   cbUsePreviousValues->height());
  cbOnlyNew->resize(middle - 16, cbOnlyNew->height());
}

void TfrmTitle::btnOKClick() {
  // Returning without a modal result keeps the dialog open and moves focus back to the offending
  // entry.
  if (Edit1->text().contains(u'|')) {
    ui::MessageDlg(QStringLiteral("The drawing title can not contain the \"|\" character."), ui::MsgDlgType::Error,
                   ui::mbOK, 0);
    Edit1->setFocus();
    return;
  }
  SetModalResult(ui::mrOk);
}

}  // namespace tallyfox
