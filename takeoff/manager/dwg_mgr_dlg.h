#pragma once
// The drawing manager component. Unlike the other dialog components it does
// not create its form inside Execute: the caller creates the form with
// Initiate, fills it through the properties (DefaultUnits before
// DefaultLengthRounding; DrawingInfo and CellCount for drawing 0, 1, 2 ...
// in order), runs Execute (modal, true on OK), reads the results and frees
// the form with Terminate. Execute can run more than once in between.
// Without a form, Execute is false and the form's properties read their
// defaults; writes to them are dropped.

#include "foundation/dialogs/jeb_base_dlg.h"
#include "takeoff/manager/dlg_dwg_mgr.h"

#include <QString>

#include <memory>

namespace tallyfox {

class TDwgMgrDlg_Base : public TJebBaseDlg {
 public:
  explicit TDwgMgrDlg_Base(QObject* owner = nullptr);
  ~TDwgMgrDlg_Base() override;

  // Copies the base settings, the events, the drawing index and the two
  // help contexts into the form.
  void InitDialog() override;
  bool Execute() override;
  virtual QString getDrawingInfo(int DrawingNo) const = 0;
  virtual void setDrawingInfo(int DrawingNo, const QString& Value) = 0;
  virtual void Initiate() = 0;
  // Frees the form.
  void Terminate();
  int GetCellCount(int DrawingNo) const;
  void SetCellCount(int DrawingNo, int Value);

  QString Job() const;
  void SetJob(const QString& value);
  QString Location() const;
  void SetLocation(const QString& value);
  QString Measurement() const;
  void SetMeasurement(const QString& value);
  // Line 1 to 3.
  QString PrintCaption(int line) const;
  void SetPrintCaption(int line, const QString& value);
  bool ShowReportTitleDialog() const;
  void SetShowReportTitleDialog(bool value);
  int DefaultUnits() const;
  void SetDefaultUnits(int value);
  int DefaultLengthRounding() const;
  void SetDefaultLengthRounding(int value);
  bool DefaultRoundUp() const;
  void SetDefaultRoundUp(bool value);
  // DualScale and UseDualScaleDefault are the same "Use Dual Scales".
  bool DualScale() const { return UseDualScaleDefault(); }
  void SetDualScale(bool value) { SetUseDualScaleDefault(value); }
  bool UseDualScaleDefault() const;
  void SetUseDualScaleDefault(bool value);
  bool DualScaleDefault() const;
  void SetDualScaleDefault(bool value);
  int VisibleTab() const;
  void SetVisibleTab(int value);
  int DrawingIndex() const;
  void SetDrawingIndex(int value);
  bool EmptyCell() const { return fEmptyCell; }
  void SetEmptyCell(bool value);
  int DrawingCount() const;
  QString DrawingInfo(int DrawingNo) const { return getDrawingInfo(DrawingNo); }
  void SetDrawingInfo(int DrawingNo, const QString& Value) { setDrawingInfo(DrawingNo, Value); }
  // Only while the form exists (false without one).
  bool DrawingDualScale() const;
  // What "Default" restores; kept for the next form.
  void SetSetupDefaults(const TDwgMgrSetupDefaults& defaults);

  int HelpContextProject = 0;
  int HelpContextDrawing = 0;
  TOnScaleDrawingEvent OnScaleDrawing;
  TOnVisibleToAbsoluteEvent OnVisibleToAbsolute;
  TOnVisibleToAbsoluteEvent OnAbsoluteToVisible;

  TdlgDwgMgr_Base* Form() const { return fForm.get(); }

 protected:
  std::unique_ptr<TdlgDwgMgr_Base> fForm;
  int fDrawingIndex = 0;
  bool fEmptyCell = false;
  TDwgMgrSetupDefaults fSetupDefaults;
};

class TDwgMgrDlg_XL : public TDwgMgrDlg_Base {
 public:
  using TDwgMgrDlg_Base::TDwgMgrDlg_Base;

  // Also passes the use of drawing names, whether it can change, and the
  // tablet for registration.
  void InitDialog() override;
  QString getDrawingInfo(int DrawingNo) const override;
  void setDrawingInfo(int DrawingNo, const QString& Value) override;
  // Creates the form.
  void Initiate() override;

  bool UseDrawingNames() const;
  void SetUseDrawingNames(bool value);
  bool EnableUseDrawingNames() const;
  void SetEnableUseDrawingNames(bool value);
  TJebTabletInterface* TabletInterface() const { return fTabletInterface; }
  void SetTabletInterface(TJebTabletInterface* value);
  TJebButtonHandler* ButtonHandler() const { return fButtonHandler; }
  void SetButtonHandler(TJebButtonHandler* value);

  TdlgDwgMgr_XL* FormXL() const { return static_cast<TdlgDwgMgr_XL*>(fForm.get()); }

 private:
  bool fUseDrawingNames = false;
  bool fEnableUseDrawingNames = false;
  TJebTabletInterface* fTabletInterface = nullptr;
  TJebButtonHandler* fButtonHandler = nullptr;
};

}  // namespace tallyfox
