#pragma once
// Script mode's stand-in for the sheet window as the receiver of the
// takeoff window's keystrokes: a hidden widget, registered as the host
// window while it lives, that recognises the add-in's key sequences and
// keeps the commands they ask for until the script takes them.

#include "host/addin/excel_command_keys.h"

#include <QList>
#include <QWidget>

namespace tallyfox::host {

class KeyCommandReceiver : public QWidget {
 public:
  KeyCommandReceiver();
  ~KeyCommandReceiver() override;

  // The commands keyed since the last call, in order.
  QList<ExcelCommand> Take();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ExcelCommandKeys keys_;
  QList<ExcelCommand> keyed_;
};

}  // namespace tallyfox::host
