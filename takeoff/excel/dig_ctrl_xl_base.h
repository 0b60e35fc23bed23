#pragma once
// The spreadsheet takeoff window's first step over the takeoff window: the
// drawing-backed draw list and the paint box it draws on, the registration
// of the current drawing, the prompt and cursor status texts, and the
// suspend and resume of the takeoff. The tablet comes with TfrmDigCtrl_xl.

#include "model/draw_list/jeb_draw_list_vb.h"
#include "takeoff/window/dig_ctrl_vb.h"

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace tallyfox {

class TPaintBox;

class TfrmDigCtrl_xl_base : public TfrmDigCtrl_VB {
 public:
  explicit TfrmDigCtrl_xl_base(QWidget* parent = nullptr);
  ~TfrmDigCtrl_xl_base() override;

  TJebDrawListVB& JebDrawListVB1() { return fDrawList; }

  // The current drawing's registration, kept in its drawing record.
  TJebRealPoint Origin() const { return fDrawList.Origin(); }
  void SetOrigin(TJebRealPoint value) { fDrawList.SetOrigin(value); }
  bool Registered() const { return fDrawList.Registered(); }
  void SetRegistered(bool value) { fDrawList.SetRegistered(value); }
  double Skew() const { return fDrawList.Skew(); }
  void SetSkew(double value) { fDrawList.SetSkew(value); }
  bool UseDrawings() const { return fDrawList.UseDrawings; }
  void SetUseDrawings(bool value) { fDrawList.UseDrawings = value; }

  // The scale, drawing name, kind and colour of the cell at an address.
  void get_CellInfo(const QString& SRC, QString& Scale, QString& DwgName, QString& CellType, int& LineColor,
                    bool& NewCell) {
    fDrawList.get_CellInfo(SRC, Scale, DwgName, CellType, LineColor, NewCell);
  }

  // The drawing and rounding status texts, then the style's name.
  void ShowStyleName() override;
  // The tablet takes points again after the selection mode changes.
  void actSelectObjectExecute() override;
  // ---- Style tools
  // A style chosen from the style controls: its values go to the draw list
  // as the current, unmodified style, and the drawing is painted again.
  void StyleChosen(int StyleIndex) override;
  // The simple style controls' changes, then the drawing painted again
  // during a takeoff.
  void ChangeLineColor(int color) override;
  void ChangeLineStyle(int style) override;
  void ChangePointStyle(int style) override;
  void ChangeFillStyle(int pattern) override;
  void ChangeLineWidth(int width) override;

  // A tablet point in counts of the current drawing.
  TJebRealPoint TabletToDrawing(double X, double Y) const;
  void ShowPrompt(const QString& prompt) override;
  // The cursor at a tablet point: the draw list's cursor mark at the
  // registered point, the untransformed counts in the status bar.
  virtual void SetCursorPos(double X, double Y);
  // Runs `handle` and posts the paint of what it drew on the takeoff; the
  // event loop paints it with whatever else was drawn meanwhile.
  void PaintWhatIsDrawn(const std::function<void()>& handle);
  // Puts the suspend action on the resume button when the tablet is open,
  // else the resume action; the button is down exactly with suspend.
  void SetResumeAction(bool open);
  bool ResumeDown() const;

  TPaintBox* PaintBox1;
  QAction* actSuspendDrawing;
  QToolButton* agbResume;
  QAction* popViewSuspendTakeoff;
  QLabel* sbDigitizerX;
  QLabel* sbDigitizerY;

 protected:
  void FormShow() override;
  void actSuspendDrawingExecute();
  // Without a tablet driver: inch axes at 1000 counts per inch.
  void UseFallbackAxes();
  // The tablet was taking points when the view popup opened.
  bool fWasDigitizing = false;

 private:
  void FollowBaseActions();
  // A changed cell refreshes the style controls, and its style is applied
  // again without writing back; entering the drawing hides the palette.
  void FollowStyleEvents();
  void RepaintTakeoff();
  void CreateMenuRules();
  void PopUpOnTheDrawing();
  // Draws the takeoff anew, or the print preview.
  void Repaint();
  // Posts the paint of the whole view from the canvas, whose damage it
  // spends.
  void ShowWholeCanvas();
  // Draws the whole takeoff fitted to the paint box as it is now (the view
  // otherwise only zooms out while points come in).
  void FitView();

  TJebDrawListVB fDrawList;
  TAXIS fFallbackX{};
  TAXIS fFallbackY{};
};

}  // namespace tallyfox
