#pragma once
// The digitizer interface component's spreadsheet step: its window is the
// spreadsheet takeoff window, whose drawing-backed draw list reads and
// writes the cell data text and keeps the current drawing's registration.

#include "takeoff/excel/dig_ctrl_xl.h"
#include "takeoff/excel/jeb_custom_digitizer_interface_vb.h"

namespace tallyfox {

class TJebCustomDigitizer_InterfaceXL : public TJebCustomDigitizerInterfaceVB {
 public:
  using TJebCustomDigitizerInterfaceVB::TJebCustomDigitizerInterfaceVB;

  // Called once by the control after its own settings are restored.
  virtual void Initialize() = 0;

  int GetDrawingCount() const override;
  void Append(const QString& buffer, const QString& AppendCell) override;
  void LoadW(const QString& buffer) override;
  QString compressDrawing() const override;
  // Empties the draw list.
  void Clear();
  // A new drawing: no scale, factor 0, no sheet description, an empty list.
  void NewDrawing();

  void SetINIFile(const QString& file) override;

  // ---- The current drawing's registration ((-1, -1) and 0 without a window)
  TJebRealPoint Origin() const;
  void SetOrigin(TJebRealPoint value);
  bool Registered() const;
  void SetRegistered(bool value);
  double Skew() const;
  void SetSkew(double value);
  bool UseDrawings() const;
  void SetUseDrawings(bool value);
  bool DefaultUseDrawings() const;
  void SetDefaultUseDrawings(bool value);
  QString ExcelVersion() const;
  void SetExcelVersion(const QString& value);

  TfrmDigCtrl_xl* Window() const { return fWindow; }
  TJebTabletInterface* TabletInterface() const { return fWindow ? fWindow->TabletInterface : nullptr; }
  TJebButtonHandler* ButtonHandler() const { return fWindow ? fWindow->ButtonHandler1 : nullptr; }

 protected:
  void SetWindow(TfrmDigCtrl_xl* window);

 private:
  TfrmDigCtrl_xl* fWindow = nullptr;
};

}  // namespace tallyfox
