#pragma once
// The digitizer interface component's base: the non-visual component through
// which the control drives every takeoff. It runs the four takeoffs in the
// takeoff window it is given and hands back their quantities, and its scale,
// factor and text properties are views onto the window's draw list.

#include "model/base/takeoff_kinds.h"
#include "takeoff/window/dig_ctrl_vb.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <functional>

namespace tallyfox {

class TJebCustomDigitizerInterface : public QObject {
 public:
  using TNotifyEvent = std::function<void(QObject* Sender)>;

  explicit TJebCustomDigitizerInterface(QObject* owner = nullptr);
  ~TJebCustomDigitizerInterface() override;

  // ---- Takeoffs: 1 accepted (the quantity written back), 2 not started or
  // cancelled, 3 without a window, the tablet's negative code when it cannot
  // be opened; on any result but 1 the caller's value is left as it was.
  virtual bool Digitize_Test() const { return fFrmDigCtrl != nullptr; }
  virtual int Digitize_Count(double& nCount);
  virtual int Digitize_SecLength(double& nLength);
  virtual int Digitize_ContLength(double& nLength);
  virtual int Digitize_Area(double& nArea);
  virtual int StartDigitize(const QString& suffix, TTabletAction mode);
  // The cell's quantity recalculated; 0 without a window.
  virtual double Digitize_ChangeScale();

  // ---- Scale, factor and the cell's texts (neutral values without a window)
  QString Scale() const;
  // Also finds the name in the standard scales of the current units and, on
  // a match, sets Factor to its factor.
  void SetScale(const QString& value);
  QString ScaleY() const;
  // Also sets FactorY from the standard scales, for a text that is not empty.
  void SetScaleY(const QString& value);
  double Factor() const;
  virtual void SetFactor(double value);
  double FactorY() const;
  void SetFactorY(double value);
  double ScaleSkew() const;
  void SetScaleSkew(double value);
  bool DualScale() const;
  void SetDualScale(bool value);
  int Units() const;
  void SetUnits(int value);
  virtual int GetRounding() const;
  virtual void SetRounding(int value);
  QString Job() const;
  void SetJob(const QString& value);
  QString Location() const;
  void SetLocation(const QString& value);
  QString Measurement() const;
  void SetMeasurement(const QString& value);
  QString AppProgram() const;
  void SetAppProgram(const QString& value);
  QString SheetDescription() const;
  void SetSheetDescription(const QString& value);
  QString SRC() const;
  // Then OnSheetChange.
  virtual void SetSRC(const QString& value);
  int Version() const;
  void SetVersion(int value);

  // ---- The window's style and options (0, false or empty without one)
  int LineColor() const;
  void SetLineColor(int value);
  bool RoundUp() const;
  void SetRoundUp(bool value);
  bool UseStyles() const;
  void SetUseStyles(bool value);
  QString StyleFile() const;
  void SetStyleFile(const QString& value);
  bool AllCells() const;
  void SetAllCells(bool value);
  bool OnlyShowTitleNew() const;
  void SetOnlyShowTitleNew(bool value);
  bool FastMode() const;
  void SetFastMode(bool value);
  bool UseProtectedWorksheets() const;
  void SetUseProtectedWorksheets(bool value);
  const QFont& Font() const { return fFont; }
  void SetFont(const QFont& font);

  // ---- The component's own values
  QString Caption;
  TNotifyEvent OnSheetChange;
  QString HelpFile() const;
  void SetHelpFile(const QString& file);
  bool ShowHint() const;
  void SetShowHint(bool show);
  QString INIFile() const { return fINIFile; }
  virtual void SetINIFile(const QString& file);
  QString INISection() const { return fINISection; }
  virtual void SetINISection(const QString& section);
  bool UseRegistry() const { return fUseRegistry; }
  virtual void SetUseRegistry(bool use);
  QString RegKey() const { return fRegKey; }
  virtual void SetRegKey(const QString& key);

  TfrmDigCtrl_VB* FrmDigCtrl() const { return fFrmDigCtrl; }
  TJebCustomDrawListVB* DrawList() const { return fFrmDigCtrl ? fFrmDigCtrl->DrawList() : nullptr; }

 protected:
  // The takeoff window, owned by the component from now on.
  void SetFrmDigCtrl(TfrmDigCtrl_VB* window);
  // What a factor is divided by for the adjustment factor of the units.
  double UnitsDivisor() const;

 private:
  int Takeoff(const QString& suffix, TTabletAction mode, double& quantity, double (TfrmDigCtrl_VB::*result)() const);

  TfrmDigCtrl_VB* fFrmDigCtrl = nullptr;
  QFont fFont;
  QString fHelpFile;
  bool fShowHint = true;
  QString fINIFile;
  QString fINISection;
  bool fUseRegistry = false;
  QString fRegKey;
};

}  // namespace tallyfox
