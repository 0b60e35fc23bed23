#pragma once
// The shortcut editor component: edits the shortcuts of an action list's
// commands (or of a menu's items) in its list dialog and, on OK, writes every
// row's shortcut back to its command. Up to 256 reserved shortcuts may not
// be given to any command.

#include "foundation/dialogs/jeb_base_dlg.h"
#include "platform/keys/shortcut_code.h"
#include "takeoff/shortcuts/dlg_shortcut_editor.h"

#include <QString>

#include <array>

class QMenu;
class QWidget;

namespace tallyfox {

class TShortcutEditorDlg : public TJebBaseDlg {
 public:
  static constexpr int kReservedCapacity = 256;
  using TShortCutArray = std::array<keys::ShortCut, kReservedCapacity>;

  explicit TShortcutEditorDlg(QObject* owner = nullptr);

  // The commands whose shortcuts are edited: a widget's actions() (taking
  // precedence), a menu bar's or menu's items, or a menu's sub-items.
  QWidget* ActionList() const { return fSources.ActionList; }
  void SetActionList(QWidget* actions) { fSources.ActionList = actions; }
  QWidget* ShortcutMenu() const { return fSources.ShortcutMenu; }
  void SetShortcutMenu(QWidget* menu) { fSources.ShortcutMenu = menu; }
  QMenu* ShortcutItem() const { return fSources.ShortcutItem; }
  void SetShortcutItem(QMenu* item) { fSources.ShortcutItem = item; }
  bool Recurse() const { return fSources.Recurse; }
  void SetRecurse(bool recurse) { fSources.Recurse = recurse; }
  bool ShowNotVisible() const { return fSources.ShowNotVisible; }
  void SetShowNotVisible(bool show) { fSources.ShowNotVisible = show; }
  bool UseCategory() const { return fSources.UseCategory; }
  void SetUseCategory(bool use) { fSources.UseCategory = use; }
  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& caption) { fCaption = caption; }

  // Reserved entry `index` (0 to 255; other indexes are ignored, and read 0).
  void setUsedShortCuts(int index, keys::ShortCut shortCut);
  keys::ShortCut getUsedShortCuts(int index) const;
  int UsedShortCutsSize() const { return fUsedShortCutsSize; }
  void SetUsedShortCutsSize(int size) { fUsedShortCutsSize = std::clamp(size, 0, kReservedCapacity); }
  QList<keys::ShortCut> ReservedShortCuts() const;

  // Runs the list dialog; true whatever the user chose, and true without
  // showing anything when there is nothing to edit.
  bool Execute() override;

 private:
  TShortcutSources fSources;
  QString fCaption;
  TShortCutArray fUsedShortCuts{};
  int fUsedShortCutsSize = 0;
};

}  // namespace tallyfox
