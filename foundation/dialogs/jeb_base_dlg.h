#pragma once
// The dialog component: a non-visual object, owned by the window that uses a
// dialog, that holds the dialog's inputs and results, its settings file and
// section, help file and context, hint switch and font, and runs the dialog
// form modally. Descendants create their TdlgBase form in fDialog, call
// InitDialog (which copies these settings into it, then their own inputs),
// run the inherited Execute_Int, copy the results back on OK (1) and free the
// form, also when a step raises.

#include <QObject>
#include <QString>

class QFont;

namespace tallyfox {

class TdlgBase;

class TJebBaseDlg : public QObject {
 public:
  explicit TJebBaseDlg(QObject* owner = nullptr);

  // A reference only: the font belongs to its giver and is copied into the
  // form on every Execute.
  const QFont* Font() const { return fFont; }
  void SetFont(const QFont* font) { fFont = font; }
  const QString& HelpFile() const { return fHelpFile; }
  void SetHelpFile(const QString& file) { fHelpFile = file; }
  bool ShowHints() const { return fShowHints; }
  void SetShowHints(bool show) { fShowHints = show; }

  int HelpContext() const { return fHelpCtx; }
  void SetHelpContext(int context) { fHelpCtx = context; }
  virtual void SetINIFile(const QString& file) { fINIFile = file; }
  virtual void SetINISection(const QString& section) { fINISection = section; }
  virtual QString INIFile() const { return fINIFile; }
  virtual QString INISection() const { return fINISection; }
  virtual bool UseRegistry() const { return fUseRegistry; }
  virtual void SetUseRegistry(bool use) { fUseRegistry = use; }
  virtual void SetRegKey(const QString& key) { fRegKey = key; }
  virtual QString RegKey() const { return fRegKey; }

  // Copies the settings into the form (nothing without one).
  virtual void InitDialog();
  // True exactly when the dialog ends with 1 (OK).
  virtual bool Execute();
  // Shows the form modally with the default cursor and returns its modal
  // result; 2 (Cancel) without a form. The screen cursor is put back also
  // when the modal loop raises.
  virtual int Execute_Int();

 protected:
  const QFont* fFont = nullptr;
  bool fShowHints = false;
  TdlgBase* fDialog = nullptr;
  int fHelpCtx = 0;
  QString fHelpFile;
  QString fINIFile;
  QString fINISection;
  QString fRegKey;
  bool fUseRegistry = true;
};

}  // namespace tallyfox
