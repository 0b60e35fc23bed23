#pragma once
// The change dialog of one shortcut ("Change Shortcut"): a hot-key field and
// the buttons "&None", "Enter" and "Bk Sp" for the keys the field cannot
// take from the keyboard. A character typed elsewhere in the dialog becomes
// the shortcut with the Ctrl and Alt keys held.

#include "foundation/dialogs/dlg_base.h"
#include "platform/keys/shortcut_code.h"

class QGroupBox;
class QPushButton;

namespace tallyfox {

class THotKeyEdit;

class TdlgShortcutChange : public TdlgBase {
 public:
  explicit TdlgShortcutChange(QWidget* parent = nullptr);

  keys::ShortCut ShortCut() const;
  void SetShortCut(keys::ShortCut shortCut);

  QGroupBox* GroupBox1;
  THotKeyEdit* HotKey1;
  QPushButton* btnNone;
  QPushButton* btnEnter;
  QPushButton* btnBkSp;

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The key `keyName` with the Ctrl and Alt keys of `held`.
  void TakeKey(const QString& keyName, Qt::KeyboardModifiers held);
};

}  // namespace tallyfox
