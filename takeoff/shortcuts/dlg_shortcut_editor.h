#pragma once
// The list dialog of the shortcut editor: one row per command (from an
// action list) or per menu item, its name and its shortcut in a two-column
// list; "Change" (or a double-click) edits the selected row's shortcut in the
// change dialog and refuses a shortcut another row has or one that is
// reserved. The rows are only written back by the editor, on OK.

#include "foundation/dialogs/dlg_base.h"
#include "platform/keys/shortcut_code.h"

#include <QList>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

namespace tallyfox {

// One row: the shortcut being edited and the command it belongs to.
struct TTempShortCut {
  keys::ShortCut ShortCut = 0;
  QAction* MenuItem = nullptr;
  QAction* Action = nullptr;
  QString Name;  // the cleaned name shown in the list
};

// Where the rows come from; the action list takes precedence.
struct TShortcutSources {
  QWidget* ActionList = nullptr;      // its actions() are the commands
  QWidget* ShortcutMenu = nullptr;    // a menu bar or menu whose items are edited
  QMenu* ShortcutItem = nullptr;      // a menu whose sub-items are edited
  bool Recurse = false;
  bool ShowNotVisible = false;
  bool UseCategory = false;
};

class TdlgShortcutEditor : public TdlgBase {
 public:
  explicit TdlgShortcutEditor(QWidget* parent = nullptr);

  // The shown name of a caption: the first "&" removed, the text from "..."
  // on dropped, "Start Takeoff" shown as "Stop Takeoff".
  static QString CleanName(const QString& caption);

  void SetReserved(QList<keys::ShortCut> reserved) { fReserved = std::move(reserved); }
  void LoadShortcuts(const TShortcutSources& sources);
  const std::vector<TTempShortCut>& Rows() const { return fRows; }
  // Gives row `row` the shortcut, unless another row has it or it is reserved
  // (each refused with its warning); true when the row took it.
  bool ChangeShortcut(int row, keys::ShortCut shortCut);
  // Opens the change dialog for the selected row.
  void ChangeSelected();

  QTableWidget* vleShortcuts;
  QPushButton* btnChange;

 private:
  void AddMenuRows(const QList<QAction*>& items, const QString& prefix, bool recurse);
  void SortRows();
  void FillGrid(const TTempShortCut* select = nullptr);
  static QString RowText(const TTempShortCut& row);

  std::vector<TTempShortCut> fRows;
  QList<keys::ShortCut> fReserved;
  bool fSorted = false;  // action rows stay sorted by their text
};

}  // namespace tallyfox
