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

  // ---- The drawing list
  int GetDrawingCount() const override;
  QString getDrawingInfo(int index) const override;
  void setDrawingInfo(int index, const QString& text) override;
  // The current drawing's identifier (0 without a window); setting it takes
  // a drawing's position, -1 for none.
  int DrawingIndex() const;
  void SetDrawingIndex(int position);
  // The current drawing's position.
  int DrawingNo() const;
  void SetDrawingNo(int position);
  // The cells of the drawing at the position; 0 without a drawing list.
  int getCellCount(int DrawingNo) const;
  QString DrawingName() const;
  bool getHidden(int iDwg) const;
  bool UseDrawingInfo() const;
  void SetUseDrawingInfo(bool value);
  // The current drawing's style (1 without a window); setting it writes the
  // drawing list's style when it differs.
  int Style() const;
  void SetStyle(int value);
  // Moves the current cell to the drawing at the position.
  void digitize_ChangeDrawingIndex(int iNewIndex);
  // 1 when applied; 3 without styles in use or without a window.
  int digitize_ChangeStyle(int iNewStyle);
  // The scale, drawing name, kind and colour of the cell at the address.
  void get_CellInfo(const QString& SRC, QString& Scale, QString& DwgName, QString& CellType, int& LineColor,
                    bool& NewCell);
  TJebDrawingList* DrawingList() const { return fWindow ? &fWindow->JebDrawListVB1().Drawings() : nullptr; }

  // ---- The cell data text
  void Append(const QString& buffer, const QString& AppendCell) override;
  void LoadW(const QString& buffer) override;
  QString compressDrawing() const override;
  // Clears the draw list's cells, sheet and cell reference; the drawings
  // stay (only the project texts and the drawing manager replace them).
  void Clear();
  // Clears the cell lists of every drawing.
  void ClearCells();
  // A new drawing: no scale, factor 0, no sheet description, an empty list.
  void NewDrawing();


  // ---- Printing
  // Creates the print preview when there is none and restores its options.
  void PrintInitiate();
  // Shows the preview modally and takes its print options back into the
  // window, which stores them; 1, or 3 when the preview's last print or PDF
  // export failed (the preview showed why). Without a preview: the message
  // "Internal error - preview form not created." and 3.
  int Digitize_Print();
  // More than one drawing of the preview holds cells; false without one.
  bool GetMultiDrawingPrint() const;
  bool MultiDrawingPrint() const { return GetMultiDrawingPrint(); }

  // ---- The window
  TJebStyleSet* GetStyleSetControl() const override { return fWindow ? &fWindow->JebStyleSet1() : nullptr; }
  void ApplyTheme(const QString& themeName, int excelVersion);
  // Restores the window's saved placement and options.
  void Restore();
  // The window's handle, created on demand; 0 without a window.
  WId Handle() const;

  // ---- The current drawing's registration ((-1, -1) and 0 without a window)
  TJebRealPoint Origin() const;
  void SetOrigin(TJebRealPoint value);
  bool Registered() const;
  void SetRegistered(bool value);
  double Skew() const;
  void SetSkew(double value);
  bool UseDrawings() const;
  void SetUseDrawings(bool value);
  // The same flag as UseDrawings.
  bool UseDrawingNames() const { return UseDrawings(); }
  void SetUseDrawingNames(bool value) { SetUseDrawings(value); }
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
