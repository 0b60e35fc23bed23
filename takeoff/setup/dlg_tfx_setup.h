#pragma once
// The product's setup dialog: the general pages and the digitizer's own,
// the cursor (pointing device), every cursor button's action and sound, the
// tablet's minimum movement and the command card. It owns the button table
// while it is open, loads it when shown and saves it only on OK.

#include "takeoff/setup/dlg_setup_base.h"

#include <functional>

class QLabel;
class QListWidget;
class QTabBar;

namespace tallyfox {

class TJebButtonHandler;
class TJebTabletInterface;

class TdlgTfxSetup : public TdlgSetup_Base {
 public:
  using TTemplateLocateEvent = std::function<void(bool Vertical, QObject* Sender)>;

  explicit TdlgTfxSetup(QWidget* parent = nullptr);
  ~TdlgTfxSetup() override;

  // The settings also reach the button table, which keeps to "Buttons".
  void SetINIFile(const QString& file) override;
  void SetRegKey(const QString& key) override;
  void SetUseINI(bool useIni) override;
  void SetINISection(const QString& section) override;

  bool UseDrawings() const;
  void SetUseDrawings(bool use);
  // The tablet's minimum movement: 10, 20, 50 or 100 (see MovementItem).
  int Movement() const;
  void SetMovement(int movement);
  bool CommandTemplateLocated() const;
  void SetCommandTemplateLocated(bool located);
  bool CommandTemplateVertical() const;
  void SetCommandTemplateVertical(bool vertical);
  bool CommandTemplateEnabled() const;
  void SetCommandTemplateEnabled(bool enabled);
  bool CommandTemplateEnableWhile() const;
  void SetCommandTemplateEnableWhile(bool enabled);
  bool ViewerMode() const { return fViewerMode; }
  // True hides the digitizer pages, "Movement" and the command card group.
  void SetViewerMode(bool viewer);
  TTemplateLocateEvent OnCommandTemplateLocate;
  TJebTabletInterface* TabletInterface() const { return fTabletInterface; }
  void SetTabletInterface(TJebTabletInterface* tablet) { fTabletInterface = tablet; }
  int NumButtons() const { return fNumButtons; }
  void SetNumButtons(int buttons) { fNumButtons = buttons; }
  int NameSource() const { return fNameSource; }
  void SetNameSource(int source) { fNameSource = source; }
  // The selected cursor's number; -1 when none is.
  int Cursor() const { return fCursor; }
  TJebButtonHandler& ButtonHandler() { return *fButtonHandler; }

  // ---- Controls
  QCheckBox* chkUseDrawings;
  TRadioChoice* rgMovement;
  QWidget* gbTemplate;
  QPushButton* btnLocateHorizontal;
  QPushButton* btnLocateVertical;
  QCheckBox* chkTemplateEnable;
  QCheckBox* chkTemplateEnableWhile;
  QWidget* tsCursorStyle;
  QLabel* lblCursor;
  QListWidget* lbCursorTypes;
  QPushButton* btnRecommended;
  TRadioChoice* rgButtonNames;
  QWidget* tsButtons;
  QTabBar* tcButtons;
  TRadioChoice* rgAction;
  QComboBox* cbSound;
  QLineEdit* edtSoundFile;
  QPushButton* btnSoundFile;
  QPushButton* btnTestSound;

 protected:
  void PagesShown() override;
  void PageChanged() override;
  void PageChanging(QWidget* page) override;
  bool AcceptOk() override;
  void DefaultClick() override;

 private:
  void CreateOptionControls();
  void CreateCursorPage();
  void CreateButtonsPage();
  void LearnCursors();
  void FillCursorPage();
  void SelectCursor(int row);
  void FillButtonTabs();
  void ShowButtonPage();
  void StoreButtonPage();
  void ButtonTabChanging(int next);
  void SoundChanged();
  void BrowseSoundFile();
  void TestSound();
  void RecommendedActions();
  void LocateClick(bool vertical);
  bool VirtualTablet() const;

  bool fLocated = false;
  bool fVertical = false;
  bool fViewerMode = false;
  int fNumButtons = 0;
  int fNameSource = 1;
  int fCursor = -1;
  int fPersistedCursor = -1;
  int fButtonTab = -1;
  TJebTabletInterface* fTabletInterface = nullptr;
  TJebButtonHandler* fButtonHandler;
};

}  // namespace tallyfox
