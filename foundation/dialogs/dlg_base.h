#pragma once
// The base of every dialog: a form with OK and Cancel, a placement saver
// named "PosSaver" that keeps the dialog's placement in the settings file,
// help start-up and shut-down and a help handler.
//
// Cancel is both the cancel button (Esc) and the default button (Enter), so
// Enter in a dialog that keeps the base buttons cancels it. The placement is
// restored on every show and saved on every close, whatever closed it.

#include "foundation/placement/form_pos_saver.h"
#include "platform/ui/form.h"

#include <QString>

class QPushButton;

namespace tallyfox {

class TdlgBase : public ui::Form {
 public:
  explicit TdlgBase(QWidget* parent = nullptr);

  QPushButton* btnOK;
  QPushButton* btnCancel;
  TFormPosSaver* PosSaver;

  // Forwarded to PosSaver.
  QString INIFile() const { return PosSaver->IniName(); }
  virtual void SetINIFile(const QString& file);
  QString RegKey() const { return PosSaver->RegKey(); }
  virtual void SetRegKey(const QString& key);
  bool UseINI() const { return !PosSaver->UseRegistry(); }
  virtual void SetUseINI(bool useIni);
  QString INISection() const { return PosSaver->IniSection(); }
  // Switches the section of an open settings file at once.
  virtual void SetINISection(const QString& section);

 protected:
  void FormCreate();
  // Starts help and applies the placement PosSaver restored.
  void FormShow() override;
  // Allows the close and shuts help down.
  bool FormCloseQuery() override;
  // Unhandled without a help file; a context is left to the help service to
  // show; a request without one opens the help file's contents.
  bool FormHelp(int command, qintptr data, bool& callHelp) override;
};

}  // namespace tallyfox
