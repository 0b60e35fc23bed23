// The drawing's popup menu: the takeoff commands, and in point-selection
// mode editing, moving and deleting the selected point.

#include "platform/ui/exception_boundary.h"
#include "takeoff/dialogs/jeb_annotate_dlg.h"
#include "takeoff/window/dig_ctrl_vb.h"
#include "takeoff/window/menu_item_rules.h"
#include "takeoff/window/shortcut_menu.h"

#include <QAction>
#include <QMenu>

namespace tallyfox {
namespace {

// A point belongs to a comment when its draw action is a comment's start, text or end line. Only
// such points can be edited or moved from the popup.
bool CommentLine(TDrawAction action) {
  return action == daAnnotateStart || action == daAnnotateLine || action == daAnnotateEnd;
}

// The text of a comment's font or text line: what follows "action,X,Y,".
QString CommentText(const QString& line) { return line.section(u',', 3); }

}  // namespace

void TfrmDigCtrl_VB::CreatePopupMenu() {
  popView = new TShortcutMenu(this);
  popView->setObjectName(QStringLiteral("popView"));
  const auto item = [this](const char* name, const char* caption, void (TfrmDigCtrl_VB::*click)()) {
    // Owned by the window: the popup is refilled at each opening.
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, click] { ui::Guarded([&] { (this->*click)(); }); });
    return action;
  };
  // Each call makes its own separator action, one for each gap in the list.
  const auto separator = [this] {
    auto* action = new QAction(this);
    action->setSeparator(true);
    return action;
  };
  popViewEdit = item("popViewEdit", "Edit...", &TfrmDigCtrl_VB::popViewEditClick);
  popViewMove = item("popViewMove", "Move", &TfrmDigCtrl_VB::popViewMoveClick);
  popViewDeleteObject = item("popViewDeleteObject", "Delete Object", &TfrmDigCtrl_VB::popViewDeleteObjectClick);
  popViewCancel = item("popViewCancel", "Cancel", &TfrmDigCtrl_VB::popViewCancelClick);
  // Items up to actSelectObject are the takeoff group, those after it the point-selection group,
  // and popViewCancel alone serves taMovePoint.
  fPopupItems = {actCloseArea_EndLine, actStopTakeoff, separator(), actNegative, separator(), actArc, actCircle,
                 actRectangle, actAnnotate, actHighlight, separator(), actDeleteLast, actDeleteAll, separator(),
                 actSelectObject, popViewEdit, popViewMove, popViewDeleteObject, separator(), popViewCancel};
  connect(popView, &QMenu::aboutToShow, this, [this] { ui::Guarded([this] { popViewPopup(); }); });
}

// The position indexes fPopupItems, so where an item lands relative to actSelectObject and
// popViewCancel decides the modes it shows in.
void TfrmDigCtrl_VB::InsertPopupItem(int position, QAction* item) { fPopupItems.insert(position, item); }

void TfrmDigCtrl_VB::popViewPopup() {
  UpdateControls();
  const TTabletAction mode = TabletAction();
  const bool selecting = fDrawList && fDrawList->ShowPoints();
  // With the base list, actSelectObject is at 14 and popViewCancel at 19. Outside selection items
  // 0–14 show, while selecting items 15–19 show, and in taMovePoint only item 19 (Cancel) shows.
  const qsizetype lastTakeoffItem = fPopupItems.indexOf(actSelectObject);
  const qsizetype firstMoveItem = fPopupItems.indexOf(popViewCancel);
  // The Negative item carries the action the Negative button carries.
  QAction* const negative = fDrawList && fDrawList->Negative() ? actPositive : actNegative;
  popView->clear();
  for (qsizetype i = 0; i < fPopupItems.size(); ++i) {
    const bool shown = mode == taMovePoint ? i >= firstMoveItem : selecting == (i > lastTakeoffItem);
    if (shown) popView->addAction(fPopupItems[i] == actNegative ? negative : fPopupItems[i]);
  }
  // Selecting already implies a draw list, so fDrawList is not null here. Delete needs any
  // selected point, while Edit and Move need a comment point.
  const bool selected = selecting && fDrawList->PointSelected();
  const bool comment = selected && CommentLine(fDrawList->SelectedPointType());
  popViewDeleteObject->setEnabled(selected);
  popViewMove->setEnabled(comment);
  popViewEdit->setEnabled(comment);
  // In every mode except taContLine, taSecLine and taArea, the shown Negative or Positive item
  // goes to DisableWhileMenuOpen.
  if (mode != taContLine && mode != taSecLine && mode != taArea) DisableWhileMenuOpen(*popView, *negative);
}

void TfrmDigCtrl_VB::popViewEditClick() {
  TJebCustomDrawListVB* drawList = DrawList();
  // Does nothing while another dialog command runs. The guard keeps fbtnBusy set for the dialog's
  // whole run.
  if (!drawList || !drawList->PointSelected() || fbtnBusy.IsSet()) return;
  const ui::BusyGuard busy(fbtnBusy);
  const TTabletAction mode = TabletAction();
  // A comment's text or end line selected: the comment starts at its anchor.
  int start = drawList->SelectedPoint();
  while (start > 0 && drawList->getAction(start) != daAnnotateStart) --start;
  TJebAnnotateDlg& dialog = *fAnnotateDlg;
  dialog.Clear();
  bool more = false;
  // The line after the anchor holds the font info; text lines follow while `more` stays set. For
  // an anchor at 10, the font comes from 11 and the text from 12 onward.
  dialog.SetFontInfo(CommentText(drawList->getAnnotateLine(start + 1, more)));
  for (int line = start + 2; more; ++line) dialog.Append(CommentText(drawList->getAnnotateLine(line, more)));
  // A cancelled dialog changes nothing, but the mode is still set again and selection is left in
  // both cases.
  if (dialog.Execute()) {
    QStringList lines;
    for (int i = 0; i < dialog.Count(); ++i) lines << dialog.getLine(i);
    fFlow.ReplaceAnnotation(start, dialog.FontInfo(), lines);
  }
  SetTabletAction(mode);
  popViewCancelClick();
}

void TfrmDigCtrl_VB::popViewMoveClick() {
  if (!fDrawList) return;
  // The current mode is saved so popViewCancelClick can return to it if the move is given up.
  SetSavedTabletAction(TabletAction());
  SetTabletAction(taMovePoint);
  fDrawList->SetShowPointAction(taMovePoint);
  ShowPrompt(QStringLiteral("Select new point for annotation."));
  UpdateControls();
}

void TfrmDigCtrl_VB::popViewDeleteObjectClick() {
  if (!fDrawList) return;
  fDrawList->DeleteSelectedPoint();
  // After the deletion the flow continues from the draw list's new last action, and the quantities
  // for the mode are recalculated.
  SetDrawAction(fDrawList->LastDrawAction());
  ReCalculate(TabletAction());
  UpdateControls();
}

void TfrmDigCtrl_VB::popViewCancelClick() {
  if (!fDrawList) return;
  // A move that is given up returns to the mode it interrupted.
  if (TabletAction() == taMovePoint) SetTabletAction(SavedTabletAction());
  // Hiding the points is what ends point-selection mode for the popup and the Options menu.
  fDrawList->SetShowPoints(false);
  UpdateControls();
}

}  // namespace tallyfox
