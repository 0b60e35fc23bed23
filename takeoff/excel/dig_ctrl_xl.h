#pragma once
// The spreadsheet takeoff window: the takeoff window with the tablet. Puck
// presses become points and commands of the takeoff through the tablet
// interface and the cursor button table; presses over the command card
// become the card's commands, or key sequences that ask the spreadsheet's
// add-in for another takeoff. The window keeps the tablet's movement
// setting, the card and its own options in the settings section it is given.

#include "takeoff/excel/dig_ctrl_xl_base.h"
#include "takeoff/send_key/send_key.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/template/jeb_template_interface_xl.h"

#include <QString>

class QMenu;

namespace tallyfox {

class TJebButtonHandler;

class TfrmDigCtrl_xl : public TfrmDigCtrl_xl_base {
 public:
  // Binds the tablet server; raises its failure when the server is not
  // registered.
  explicit TfrmDigCtrl_xl(QWidget* parent = nullptr);
  ~TfrmDigCtrl_xl() override;

  int StartFunction(const QString& sCaption, TTabletAction tAction) override;
  void AddPoint(double X, double Y, bool bClose) override;
  double ReScale() override;
  // Also the button table's settings file.
  void SetINIFile(const QString& file) override;

  bool GetFirstPoint() override { return TabletInterface->FirstPoint; }
  void SetFirstPoint(bool first) override { TabletInterface->FirstPoint = first; }
  int GetLastButtonAction() const { return TabletInterface->LastButtonAction & 0xFF; }
  void SetLastButtonAction(int action) { TabletInterface->LastButtonAction = action & 0xFF; }
  bool GetTabletOpen() override { return TabletInterface->TabletOpen; }
  int OpenTablet() override;
  int CloseTablet() override { return TabletInterface->CloseTablet(); }
  void StopDigitizing() override;
  int EnableTablet(bool bEnable) override;
  void MoveSelectedPoint(TJebRealPoint P);
  // In point-selection mode every move of the puck tests the points.
  void actSelectObjectExecute() override;
  // Ends the open figure and asks for a comment; the next point places it.
  void actAnnotateExecute() override;
  // Finishes the takeoff as OK does (End).
  void actStopTakeoffExecute() override { actCloseExecute(); }

  // The draw list takes the tablet's axes and resolutions.
  void TabletInterfaceChangeAxisSettings();
  // The tablet's library handle; setting it other than 0 loads the button
  // table and opens the tablet context, 0 gives the draw list the fallback
  // axes (inch) at 1000 counts.
  std::intptr_t LibHandle() const { return TabletInterface->LibHandle(); }
  virtual void SetLibHandle(std::intptr_t handle);

  // Reloads the button table, then lets the user digitise the card.
  void LocateCommandTemplate(bool Vertical);
  bool CommandTemplateEnabled() const { return TemplateInterface->Enabled(); }
  void SetCommandTemplateEnabled(bool enabled) { TemplateInterface->SetEnabled(enabled); }
  bool CommandTemplateLocated() const { return TemplateInterface->TemplateLocated(); }
  bool CommandTemplateVertical() const { return TemplateInterface->VerticalTemplate(); }
  // Asks the add-in for a command by its letter (W, C, S, L, A): Alt+X, Y, 1
  // and the letter typed for version 12 and later, else Alt+Z and the letter
  // posted to the host window.
  void SendExcelCommand(QChar letter);

  TJebButtonHandler* ButtonHandler() const { return ButtonHandler1; }
  int Movement() const { return TabletInterface->MinimumMove; }
  void SetMovement(int movement) { TabletInterface->MinimumMove = movement; }
  bool DefaultUseDrawingNames = false;
  QString ExcelVersion;

  TJebTabletInterface* TabletInterface;
  TJebButtonHandler* ButtonHandler1;
  TJebTemplateInterfaceXL* TemplateInterface;
  TSendKey SendKey1;
  QMenu* mnuOptMovement;
  QMenu* mnuOptTemplate;
  QAction* mnuOptTemplateLocateHorizontal;
  QAction* mnuOptTemplateLocateVertical;
  QAction* mnuOptTemplateEnable;
  QAction* mnuOptTemplateEnableWhile;

 protected:
  void FormShow() override;
  void FormClose() override;
  void HandleMessage(ui::Message& message) override;
  void popViewPopup() override;

 private:
  QMenu* OptionsMenu();
  void CreateMovementMenu();
  void CreateTemplateMenu();
  void SetUpTemplate();
  void TabletInterfaceTestCommand(const TMyPacket& packet, bool Changed, bool& IsCommand);
  // A card command: the action when the window shows and allows it.
  void TemplateAction(QAction* action);
  void TemplateNumericPad(int KeyCode);
  // The area calculation with its warnings shown; its status.
  int ShowAreaStatus();
  void RestoreSettings();
  void SaveSettings();
  void TabletInterfaceDigitizerButton(const TMyPacket& packet, bool bMoved, int Action, int LastAction);
  void PointSelectionButton(const TMyPacket& packet, int Action);
  // Adds the registered point, then marks the raw point as the old position.
  void TakePoint(const TMyPacket& packet);
  void AddTabletPoint(double X, double Y, bool bClose);
  void PopupView();
  void MenuClosed();

  bool fHaveRestored = false;
  // The prompt told this takeoff that a pressed button has no action.
  bool fToldNoAction = false;
};

}  // namespace tallyfox
