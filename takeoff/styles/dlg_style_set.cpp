/*
 * A dialog with a style-set frame above a bottom panel of fixed height. OK and Cancel are centred
 * on that panel each time it resizes. On OK, the frame reloads its list before the dialog closes.
 * StyleSetDialogEditor wraps the dialog as an editor callback that copies a set's settings in,
 * runs it and reports the chosen style index. Execute hands that callback to the set.
 */
#include "takeoff/styles/dlg_style_set.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/modal_result.h"

namespace tallyfox {
namespace {

constexpr int kHelpContext = 3050;
constexpr int kBottomHeight = 45;

}  // namespace

TdlgStyleSet::TdlgStyleSet(QWidget* parent) : TdlgBase(parent) {
  frmStyleSet1 = new TfrmStyleSet(this);
  pnlBottom = new QWidget(this);
  setObjectName(QStringLiteral("dlgStyleSet"));
  setWindowTitle(QStringLiteral("Style Sets"));
  SetHelpContext(kHelpContext);
  setMinimumSize(521, 406);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  pnlBottom->setFixedHeight(kBottomHeight);
  btnOK->setParent(pnlBottom);
  btnCancel->setParent(pnlBottom);
  // Only the height is set here; PlaceButtons centres the buttons when the panel resizes.
  btnOK->move(btnOK->x(), 10);
  btnCancel->move(btnCancel->x(), 10);
  setTabOrder(btnOK, btnCancel);
  pnlBottom->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The frame takes all the spare height (stretch 1), and the panel keeps its 45 px.
  layout->addWidget(frmStyleSet1, 1);
  layout->addWidget(pnlBottom);

  PosSaver->SetIniSection(QStringLiteral("Style Set Dialog"));
  PosSaver->SetDefaultWidth(446);
  PosSaver->SetDefaultHeight(404);
  resize(521, 406);
  // OK writes the tree back before the dialog closes.
  AddCloseHook([this] {
    if (ModalResult() == ui::mrOk) frmStyleSet1->ReloadList();
  });
}

void TdlgStyleSet::FormShow() {
  // Taken from PosSaver before the base show handling runs.
  frmStyleSet1->INIFile = PosSaver->IniName();
  TdlgBase::FormShow();
}

bool TdlgStyleSet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlBottom && event->type() == QEvent::Resize) PlaceButtons();
  return TdlgBase::eventFilter(watched, event);
}

void TdlgStyleSet::PlaceButtons() {
  // For example, on a 521 px panel with 75 px buttons, OK goes to 260 − 75 − 4 = 181 and Cancel to
  // 181 + 75 + 8 = 264.
  btnOK->move(pnlBottom->width() / 2 - btnOK->width() - 4, 10);
  btnCancel->move(btnOK->x() + btnOK->width() + 8, 10);
}

TJebStyleSet::TStyleEditor StyleSetDialogEditor(QWidget* parent, const ui::ImageList* Images,
                                                const ui::ImageList* StyleImages) {
  return [parent, Images, StyleImages](TJebStyleSet& set, int& selected) {
    TdlgStyleSet dialog(parent);
    dialog.SetRegKey(set.RegistryKey);
    dialog.SetINIFile(set.INIFile);
    dialog.SetUseINI(set.UseINI);
    dialog.SetList(set.SetList());
    dialog.SetStyleImages(StyleImages);
    dialog.SetImages(Images);
    // A set whose HelpContext is 0 keeps the dialog's own 3050.
    if (set.HelpContext != 0) dialog.SetHelpContext(set.HelpContext);
    dialog.SetHelpFile(set.HelpFile);
    // Initialize runs after the list, images and help settings are set on the dialog.
    dialog.StyleFrame()->Initialize();
    // Cancel returns false and leaves `selected` as it was.
    if (dialog.ShowModal() != ui::mrOk) return false;
    selected = dialog.StyleIndex();
    return true;
  };
}

bool Execute(TJebStyleSet& set, QWidget* parent, const ui::ImageList* Images, const ui::ImageList* StyleImages) {
  return set.ExecuteWith(StyleSetDialogEditor(parent, Images, StyleImages));
}

}  // namespace tallyfox
