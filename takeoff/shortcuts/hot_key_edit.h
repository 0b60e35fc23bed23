#pragma once
// The hot-key field: shows one shortcut and takes the next key pressed in it,
// with the modifiers held, as the new one. Tab and Esc keep their dialog
// meaning; a key that no shortcut code has leaves the field as it is.

#include "platform/keys/shortcut_code.h"

#include <QLineEdit>

namespace tallyfox {

class THotKeyEdit : public QLineEdit {
 public:
  explicit THotKeyEdit(QWidget* parent = nullptr);

  keys::ShortCut HotKey() const { return fHotKey; }
  void SetHotKey(keys::ShortCut hotKey);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  keys::ShortCut fHotKey = 0;
};

}  // namespace tallyfox
