/*
 * Edits a list of keyboard shortcuts in a two-column table before they are applied. LoadShortcuts
 * builds fRows from one source: an action list, a menu or a menu item. Rows from the action list
 * point at their action and are kept sorted, while menu rows point at their menu item and keep
 * menu order. Change or a double-click opens TdlgShortcutChange on the selected row.
 * ChangeShortcut refuses a code another row has or one in fReserved, then updates the row,
 * re-sorts if needed and refills the grid, selecting the changed row again.
 */
#include "takeoff/shortcuts/dlg_shortcut_editor.h"

#include "platform/ui/exception_boundary.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/shortcuts/dlg_shortcut_change.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace tallyfox {
namespace {

constexpr int kMaxTag = 999;

// A missing "Tag" reads as 0 and so counts as in range.
bool TagInRange(const QAction& action) {
  const int tag = action.property("Tag").toInt();
  return tag >= 0 && tag <= kMaxTag;
}

}  // namespace

TdlgShortcutEditor::TdlgShortcutEditor(QWidget* parent)
    : TdlgBase(parent), vleShortcuts(new QTableWidget(0, 2, this)), btnChange(new QPushButton(QStringLiteral("Change"), this)) {
  setObjectName(QStringLiteral("dlgShortcutEditor"));
  setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
  resize(420, 360);
  vleShortcuts->setObjectName(QStringLiteral("vleShortcuts"));
  vleShortcuts->setGeometry(7, 7, 320, 346);
  vleShortcuts->setHorizontalHeaderLabels({QStringLiteral("Function"), QStringLiteral("Short Cut")});
  vleShortcuts->horizontalHeader()->setStretchLastSection(true);
  vleShortcuts->verticalHeader()->hide();
  vleShortcuts->setSelectionBehavior(QAbstractItemView::SelectRows);
  vleShortcuts->setSelectionMode(QAbstractItemView::SingleSelection);
  vleShortcuts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  btnOK->move(340, 7);
  btnCancel->move(340, 46);
  btnChange->setObjectName(QStringLiteral("btnChange"));
  btnChange->setGeometry(340, 100, 72, 33);
  btnChange->setAutoDefault(false);
  connect(btnChange, &QPushButton::clicked, this, [this] { ui::Guarded([this] { ChangeSelected(); }); });
  connect(vleShortcuts, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { ui::Guarded([this] { ChangeSelected(); }); });
}

// Only the first ampersand is removed and the text is cut at the first "...", so "&Open..."
// becomes "Open". The caption "Start Takeoff" is shown as "Stop Takeoff".
QString TdlgShortcutEditor::CleanName(const QString& caption) {
  QString name = caption;
  const qsizetype ampersand = name.indexOf(u'&');
  if (ampersand >= 0) name.remove(ampersand, 1);
  const qsizetype ellipsis = name.indexOf(QStringLiteral("..."));
  if (ellipsis >= 0) name.truncate(ellipsis);
  if (name == QStringLiteral("Start Takeoff")) return QStringLiteral("Stop Takeoff");
  return name;
}

QString TdlgShortcutEditor::RowText(const TTempShortCut& row) {
  // "Name=shortcut text" is the sort key, so rows with equal names are ordered by their shortcut
  // text.
  return row.Name + u'=' + keys::ShortCutToText(row.ShortCut);
}

void TdlgShortcutEditor::LoadShortcuts(const TShortcutSources& sources) {
  fRows.clear();
  // The sources are tried in order: action list, then menu, then menu item. Only the action list
  // is sorted, and ChangeShortcut re-sorts only in that case.
  fSorted = sources.ActionList != nullptr;
  if (sources.ActionList) {
    for (QAction* action : sources.ActionList->actions()) {
      // Hidden actions are listed only with ShowNotVisible, but an out-of-range tag is always
      // skipped.
      if (!(action->isVisible() || sources.ShowNotVisible) || !TagInRange(*action)) continue;
      QString caption = action->text();
      const QString category = action->property("Category").toString();
      // With categories, category "File" and caption "&Open..." give the row "File-Open".
      if (sources.UseCategory) caption = category + u'-' + caption;
      fRows.push_back({keys::KeySequenceToShortCut(action->shortcut()), nullptr, action, CleanName(caption)});
    }
    SortRows();
  } else if (sources.ShortcutMenu) {
    AddMenuRows(sources.ShortcutMenu->actions(), {}, sources.Recurse);
  } else if (sources.ShortcutItem) {
    AddMenuRows(sources.ShortcutItem->actions(), {}, sources.Recurse);
  }
  FillGrid();
}

void TdlgShortcutEditor::AddMenuRows(const QList<QAction*>& items, const QString& prefix, bool recurse) {
  for (QAction* item : items) {
    if (!item->isVisible() || item->isSeparator() || item->text() == QStringLiteral("-")) continue;
    if (QMenu* sub = item->menu()) {
      // A submenu gives no row of its own. With recurse, its items appear as "Edit->Copy"; without
      // it, they are left out.
      if (recurse) AddMenuRows(sub->actions(), prefix + CleanName(item->text()) + QStringLiteral("->"), true);
      continue;
    }
    fRows.push_back({keys::KeySequenceToShortCut(item->shortcut()), item, nullptr, prefix + CleanName(item->text())});
  }
}

void TdlgShortcutEditor::SortRows() {
  // The sort is stable, so rows with equal keys keep the order they were loaded in.
  std::stable_sort(fRows.begin(), fRows.end(), [](const TTempShortCut& a, const TTempShortCut& b) {
    return RowText(a).compare(RowText(b), Qt::CaseInsensitive) < 0;
  });
}

void TdlgShortcutEditor::FillGrid(const TTempShortCut* select) {
  vleShortcuts->setRowCount(static_cast<int>(fRows.size()));
  for (int i = 0; i < static_cast<int>(fRows.size()); ++i) {
    vleShortcuts->setItem(i, 0, new QTableWidgetItem(fRows[i].Name));
    vleShortcuts->setItem(i, 1, new QTableWidgetItem(keys::ShortCutToText(fRows[i].ShortCut)));
    // The row is found by its action and menu item pointers, because sorting may have moved it to
    // another index.
    if (select && fRows[i].Action == select->Action && fRows[i].MenuItem == select->MenuItem) vleShortcuts->selectRow(i);
  }
  // Every function's name in full; the shortcuts take the rest.
  vleShortcuts->resizeColumnToContents(0);
}

bool TdlgShortcutEditor::ChangeShortcut(int row, keys::ShortCut shortCut) {
  if (row < 0 || row >= static_cast<int>(fRows.size())) return false;
  // Code 0 means none and never conflicts. The row itself is skipped by address, so keeping a
  // row's current code is allowed.
  const bool usedElsewhere = shortCut != 0 && std::any_of(fRows.begin(), fRows.end(), [&](const TTempShortCut& other) {
    return &other != &fRows[row] && other.ShortCut == shortCut;
  });
  if (usedElsewhere) {
    ui::MessageDlg(keys::ShortCutToText(shortCut) + QStringLiteral(" is already used, please select another shortcut"),
                   ui::MsgDlgType::Warning, ui::mbOK, 0);
    return false;
  }
  if (shortCut != 0 && fReserved.contains(shortCut)) {
    ui::MessageDlg(
        keys::ShortCutToText(shortCut) + QStringLiteral(" is reserved for another use, please select a different shortcut"),
        ui::MsgDlgType::Warning, ui::mbOK, 0);
    return false;
  }
  fRows[row].ShortCut = shortCut;
  // The row is copied because sorting moves elements, after which fRows[row] may be a different
  // shortcut.
  const TTempShortCut changed = fRows[row];
  if (fSorted) SortRows();
  FillGrid(&changed);
  return true;
}

void TdlgShortcutEditor::ChangeSelected() {
  const int row = vleShortcuts->currentRow();
  // No selection gives -1, so nothing opens.
  if (row < 0 || row >= static_cast<int>(fRows.size())) return;
  TdlgShortcutChange change(this);
  change.SetHelpFile(HelpFile());
  change.setFont(font());
  change.PosSaver->SetEnabled(false);  // it keeps no placement of its own
  change.SetShortCut(fRows[row].ShortCut);
  // Cancel leaves the row as it was, and so does a code refused with a warning in ChangeShortcut.
  if (change.ShowModal() == ui::mrOk) ChangeShortcut(row, change.ShortCut());
}

}  // namespace tallyfox
