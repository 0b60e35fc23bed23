#pragma once
// The modal takeoff window: every measurement of a spreadsheet cell is made
// in it. StartFunction runs one takeoff in a mode; the window turns each
// digitised point into point lines of the current cell through its draw
// list (TTakeoffFlow), prompts for the next step, shows the quantities and
// decides when it may close. The device stays with the subclasses: they own
// the tablet, pass its points to AddPoint, and implement the first-point
// flag, the prompt line and the tablet operations.

#include "model/draw_list/jeb_custom_draw_list_vb.h"
#include "model/styles/jeb_style_set.h"
#include "platform/keys/shortcut_code.h"
#include "platform/ui/form.h"
#include "platform/ui/guard_flag.h"
#include "platform/ui/posted_message.h"
#include "takeoff/styles/style_widgets.h"
#include "takeoff/window/dialog_warning_sink.h"
#include "takeoff/window/ribbon.h"
#include "takeoff/window/ribbon_theme.h"
#include "takeoff/window/takeoff_flow.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QFont;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSpinBox;
class QStatusBar;
class QToolButton;
class QWidget;

namespace tallyfox {

namespace ui {
class Timer;
}

class TColorBox;
class TFormPosSaver;
class TJebSaver;
class TJebStyleExamplePanel;
class TJebAnnotateDlg;
class TJebNegLabel;
class TShortcutEditorDlg;

class TfrmDigCtrl_VB : public ui::Form, protected TTakeoffHost {
 public:
  // Own window messages.
  static constexpr int WM_STOPDIGITIZING = ui::WM_USER + 13;
  // Restores the style legend; with a WParam other than 1 it is posted
  // again as (1, 1).
  static constexpr int WM_RESTORELEGEND = ui::WM_USER + 102;

  explicit TfrmDigCtrl_VB(QWidget* parent = nullptr);
  ~TfrmDigCtrl_VB() override;

  // ---- The takeoff
  // Runs one takeoff in `tAction` with the caption `sCaption`: 2 when the
  // user keeps the cell's other kind of measurement, the non-zero result of
  // OpenTablet (the window is then not shown), else the modal result.
  virtual int StartFunction(const QString& sCaption, TTabletAction tAction);
  // PrepareShow, then the modal show; returns the modal result.
  virtual int ShowTakeoff();
  virtual void PrepareShow();
  // One digitised point in tablet counts; bClose marks the point that
  // closes the figure.
  virtual void AddPoint(double X, double Y, bool bClose);
  virtual void SetDrawAction(TDrawAction action) { fFlow.SetDrawAction(action); }
  virtual void SetNegative(bool negative) { fFlow.SetNegative(negative); }
  void ReCalculate(TTabletAction tAction) { fFlow.ReCalculate(tAction); }
  // The current cell's quantity for its kind, recalculated.
  virtual double ReScale() { return fFlow.ReScale(); }
  // A length rounded with the current cell's rounding code and round-up flag.
  virtual double RoundLength(double value);
  // The draw list's units; the rounding list and menu items for them.
  virtual void SetUnits(int units);
  // The rounding list, menu and Round Up box from the draw list.
  virtual void ShowRounding();
  void UpdateControls() override;

  // ---- Steps for the subclasses
  virtual void AddCountPoint(double X, double Y) { fFlow.AddCountPoint(X, Y); }
  virtual void AddNegCountPoint(double X, double Y) { fFlow.AddNegCountPoint(X, Y); }
  virtual void AddMovePoint(double X, double Y) { fFlow.AddMovePoint(X, Y); }
  virtual void AddLinePoint(double X, double Y) { fFlow.AddLinePoint(X, Y); }
  // The comment of the comment dialog at (X, Y), in mode taAnnotate.
  void AddAnnotation(double X, double Y) override;

  // ---- Commands
  void actCloseArea_EndLineExecute() { fFlow.CloseAreaEndLine(); }
  void actDeleteLastExecute() { fFlow.DeleteLast(); }
  void actDeleteAllExecute();
  void actArcExecute() { fFlow.Arc(); }
  void actCircleExecute() { fFlow.Circle(); }
  void actRectangleExecute() { fFlow.Rectangle(); }
  void actHighlightExecute();
  void actCloseExecute();
  void actCancelExecute();
  // Point-selection mode on or off; an open figure of a continuous length or
  // an area is closed first, when the user agrees.
  virtual void actSelectObjectExecute();
  // Nothing here: a subclass places a comment.
  virtual void actAnnotateExecute() {}

  // ---- The device, filled in by the subclasses
  bool GetFirstPoint() override = 0;
  void SetFirstPoint(bool) override {}
  void ShowPrompt(const QString& prompt) override = 0;
  // 0 when the tablet opened; else the tablet's error code.
  virtual int OpenTablet() = 0;
  virtual int CloseTablet() = 0;
  virtual void StopDigitizing() = 0;
  int EnableTablet(bool) override { return 0; }
  virtual bool GetTabletOpen() { return fTabletOpen; }
  virtual void SetTabletOpen(bool open) { fTabletOpen = open; }

  // ---- Styles, options and look
  // Style values come from the style set.
  bool GetUseStyles() const;
  void SetUseStyles(bool use);
  // The current style index; only a different style is set.
  int GetStyle() const;
  void SetStyle(int style);
  // 1 when the draw list applied the style; 3 without styles in use.
  int ChangeStyle(int iNewStyle);
  // Moves the current cell to the drawing at the position.
  void ChangeDrawingIndex(int iNewIndex);
  QString extDrawingName(const QString& newSRC);
  bool getHidden(int iDwg) const;
  // The current style's name in the status bar, with styles in use.
  virtual void ShowStyleName();
  int LineColor() const;
  void SetLineColor(int color) { DisplayLineColor(color); }
  virtual void DisplayLineColor(int color);
  bool RoundUp() const;
  void SetRoundUp(bool roundUp);
  TJebStyleSet& JebStyleSet1() { return fStyleSet; }
  // The style legend opens with every count, length and area takeoff while
  // this is set; closing the legend clears it.
  bool ShowStyleLegend() const { return fShowStyleLegend; }
  void SetShowStyleLegend(bool show) { fShowStyleLegend = show; }
  IStyleLegend* StyleLegendDlg() const { return fStyleLegendDlg; }
  QString StyleFile() const { return fStyleSet.StyleFile(); }
  // Loads the style set from the file (the default set when it names no
  // file); a file that cannot be read is reported and leaves the set.
  void SetStyleFile(const QString& file);
  // The ribbon's look and height for the control's theme and Excel version.
  void ApplyTheme(const QString& themeName, int excelVersion);
  TRibbonStyle RibbonStyle() const { return fRibbonStyle; }
  void SetFont(const QFont& font);
  // Options kept for the control and its dialogs.
  bool OnlyShowTitleNew = false;
  bool UseProtectedWorksheets = false;
  bool FastMode = false;
  // Print options the print preview starts from and gives back.
  bool PrintStyle_2nd = false;
  bool CompressPDF = false;
  bool PrintMetaFiles = false;
  // Kept and written back; nothing else reads it.
  int LastUpdateCheck = 0;
  // The style palette is offered, and hides itself once the pointer leaves it.
  bool ShowStylePalette = false;
  bool AutoHideStylePalette = true;
  bool ShowRoundingToolbar() const { return fShowRoundingToolbar; }
  void SetShowRoundingToolbar(bool show);
  // The options have been read once: only then are they written.
  bool HaveRestored() const { return fHaveRestored; }
  // The placement saver's events: the options of the section, then the
  // keyboard shortcuts (JebSaver3).
  void RestoreOptions();
  void SaveOptions();
  // "Compress PDF Files" and "Print Styles 2nd Page" through the open
  // saver; restoring clears PrintMetaFiles, which is not read.
  void RestorePrintOptions(TJebSaver& saver);
  void SavePrintOptions(TJebSaver& saver) const;
  // Writes the print options at once: "Print Meta Files", "Print Styles 2nd
  // Page" and "Compress PDF Files".
  void SavePrintSettings();
  // The Help menu's notifications.
  using TNotifyEvent = std::function<void(QObject* Sender)>;
  TNotifyEvent OnHelpAbout;
  TNotifyEvent OnHelpContents;
  TNotifyEvent OnHelpIndex;
  TNotifyEvent OnHelpDigitizerInfo;

  // ---- Properties
  // The draw list the subclass streams in; not owned.
  TJebCustomDrawListVB* DrawList() const { return fDrawList; }
  void SetDrawList(TJebCustomDrawListVB* drawList);
  TTabletAction TabletAction() const { return fFlow.TabletAction(); }
  virtual void SetTabletAction(TTabletAction mode) { fFlow.SetTabletAction(mode); }
  TTabletAction SavedTabletAction() const { return fFlow.SavedTabletAction(); }
  void SetSavedTabletAction(TTabletAction mode) { fFlow.SetSavedTabletAction(mode); }
  double First_X() const { return fFlow.First_X(); }
  double First_Y() const { return fFlow.First_Y(); }
  // View Takeoff All: count, length and area takeoffs show every cell.
  bool ShowAllTakeoffs() const { return fShowAllTakeoffs; }
  void SetShowAllTakeoffs(bool all) { fShowAllTakeoffs = all; }
  // The draw list shows every cell of the drawing.
  virtual void SetAllCells(bool all);
  double digCount() const;
  double digLength() const;
  double digArea() const;
  double AdjFactor() const;
  double AdjFactorY() const;
  // Set while a command that opens a dialog runs: OK and Cancel wait.
  ui::BusyFlag& btnBusy() { return fbtnBusy; }
  TJebAnnotateDlg* AnnotateDlg() const { return fAnnotateDlg; }
  // Where the draw list the subclass creates shows its warnings.
  WarningSink& Warnings() { return fWarnings; }
  TFormPosSaver* FormPosSaver1() const { return fFormPosSaver1; }
  // The keyboard shortcuts' saver (section "Keyboard Shortcuts") and editor.
  TJebSaver* JebSaver3() const { return fJebSaver3; }
  TShortcutEditorDlg* ShortcutEditorDlg1() const { return fShortcutEditorDlg1; }
  // Options, "Edit Keyboard Shortcuts...": the shortcut editor with the
  // window's help file and font.
  void EditKeyboardShortcuts();
  // The settings file and section of the window's placement and dialogs.
  virtual void SetINIFile(const QString& file);
  void SetINISection(const QString& section);

  // ---- Controls the measurement flow reads and writes
  // The ribbon: a pager one pixel higher than its one page, whose groups
  // wrap onto as many rows as the window's width needs.
  QWidget* AdvToolBarPager1;
  TRibbonPage* AdvToolBarPage1;
  TRibbonGroup* atbMeasurement;
  TRibbonGroup* atbScale;
  TRibbonGroup* atbTakeoff;
  TRibbonGroup* atbFinish;
  QLabel* lblCount;
  TJebNegLabel* lblLength;
  TJebNegLabel* lblArea;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLabel* Label4;
  QLabel* Label3;
  QStatusBar* sbInfo;
  QLabel* sbInfoPanels[4];
  QWidget* pnlMain;
  QStatusBar* sbDigitizer;
  QLabel* sbDigitizerPrompt;
  QMenuBar* mnuMain;
  QMenu* mnuFile;
  QMenu* mnuEdit;
  QMenu* mnuOptions;
  static constexpr int kRoundingItems = 6;
  QMenu* mnuRounding;
  QAction* mnuRoundingItems[kRoundingItems];
  QAction* mnuRoundUp;
  TRibbonGroup* atbRounding;
  QComboBox* cmbRounding;
  QCheckBox* cbRoundUp;
  QAction* mnuEditShortcuts;
  QMenu* mnuView;
  QMenu* mnuViewTakeoff;
  QAction* mnuViewAll;
  QAction* mnuViewCurrent;
  QMenu* mnuHelp;
  QAction* actTOHelp;
  QAction* actCloseArea_EndLine;
  QAction* actDeleteLast;
  QAction* actDeleteAll;
  QAction* actResumeDrawing;
  QAction* actArc;
  QAction* actNegative;
  QAction* actPositive;
  QAction* actCircle;
  QAction* actRectangle;
  QAction* actClose;
  QAction* actCancel;
  QAction* actAnnotate;
  QAction* actHighlight;
  QAction* actSelectObject;
  QToolButton* btnNegative;
  QToolButton* btnOK;
  QToolButton* btnCancel;
  QToolButton* btnHelp;

  // ---- Style tools: the Style and simple Style toolbars, the Styles menu,
  // the Options menu's style items and the style palette
  // Rebuilds the Styles menu, the style combo and the palette from the set.
  void ReloadStyles();
  // Selects the style in the combo (unless it is selected already) and in
  // the palette; false when the combo holds no such style.
  virtual bool SelectStyle(int StyleIndex);
  // With styles in use the combo's selection; else the simple controls'
  // values reach the draw list.
  void ApplyCurrentStyle();
  // The simple controls and the rounding tools from the draw list, without
  // writing back.
  virtual void RefreshStyleControls();
  // The simple controls' values to the draw list; each waits while another
  // runs and writes nothing while the controls are refreshed.
  virtual void ChangeLineColor(int color);
  virtual void ChangeLineStyle(int style);
  virtual void ChangePointStyle(int style);
  virtual void ChangeFillStyle(int pattern);
  virtual void ChangeLineWidth(int width);
  // The dock and palette for ShowStylePalette, the styles and the mode.
  void UpdateStylePalette();
  // Starts the palette's automatic hiding: 2 s, then 30 ms steps.
  void StartPaletteAutoHide();
  void ShowPalette();
  void HidePalette();
  // Edit Styles: the style-set editor; accepted edits rebuild the tools
  // even when saving them fails, which is shown afterwards.
  void EditStyles();
  // The combo's chosen style becomes the set's current style.
  void cmbStyleSelect();
  // A style chosen from the Styles menu, the palette or the combo.
  virtual void StyleChosen(int StyleIndex);
  // At every show: the draw list's style in the style controls, else style
  // 0, else none; with styles in use it is applied.
  void SelectShownStyle();
  // The draw list's style (with styles in use) and the controls' values
  // applied again without writing back.
  void ReapplyCurrentStyle();
  bool ChangesInhibited() const { return fInhibitChanges.IsSet(); }
  // The pointer entering the drawing starts the palette's automatic hiding.
  void StartAutoHideOnEntering(QWidget& drawing);
  TRibbonGroup* atbStyle;
  QComboBox* cmbStyle;
  TJebStyleExamplePanel* JebStyleExample1;
  QToolButton* btnEditStyles;
  TRibbonGroup* atbStyle_Simple;
  TColorBox* ColorBox1;
  QComboBox* cmbLineStyle;
  QSpinBox* seWidth;
  QComboBox* cmbPointStyle;
  IFillStyleDisplay* FillStyleDisplay1;
  QMenu* mnuStyles;
  QAction* mnuStyleLegend;
  QAction* actChangeStyles;
  QAction* actStyleShowPalette;
  QAction* actStyleAutohidePalette;
  QAction* actStyleHidePalette;
  // ---- Menus and the drawing's popup menu
  // "Stop Takeoff" (End): no command here; the tablet window stops digitizing.
  QAction* actStopTakeoff;
  virtual void actStopTakeoffExecute() {}
  // The Options menu's style items: with styles in use the style tools serve
  // instead. The submenus' items carry their style number as data.
  QAction* mnuOptColor;
  QAction* mnuOptFillStyle;
  QMenu* mnuOptLineStyle;
  QMenu* mnuOptPointStyle;
  QMenu* mnuOptLineWidth;
  // Watched from the window's creation on: null until made.
  QWidget* pnlStylePaletteDock = nullptr;
  QWidget* pnlStylePalette = nullptr;
  QToolButton* btnHidePalette;
  IStylePalette* StylePalette;
  // The drawing's popup menu: the takeoff commands, and in point-selection
  // mode the commands on the selected point.
  QMenu* popView;
  QAction* popViewEdit;
  QAction* popViewMove;
  QAction* popViewDeleteObject;
  QAction* popViewCancel;
  // Edits the selected comment: on OK it is replaced in place.
  void popViewEditClick();
  // The next point moves the selected point.
  void popViewMoveClick();
  void popViewDeleteObjectClick();
  // Leaves point-selection mode.
  void popViewCancelClick();

 protected:
  void FormClose() override;
  void HandleMessage(ui::Message& message) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

  // ---- TTakeoffHost
  void ShowQuantity(TQuantityBox box, const QString& text) override;
  void ShowNegative(bool negative) override;
  void ScaleMeasured() override;
  void ProcessMessages() override;
  void ShowFailure(std::exception_ptr failure) override;

  TTakeoffFlow& Flow() { return fFlow; }
  // The popup's items for the mode and the selection, as it opens.
  virtual void popViewPopup();
  // An item of a subclass in the popup, before the item at `position`.
  void InsertPopupItem(int position, QAction* item);

 private:
  void CreateActions();
  void CreateLayout();
  void CreateRoundingTools(TRibbonPage& ribbon);
  void CreateFileMenu();
  void CreateEditMenu();
  void CreateOptionsMenu();
  void CreatePopupMenu();
  // Categories and help contexts of the actions.
  void DescribeActions();
  void CreateViewMenu();
  void CreateHelpMenu();
  // The help topic of the window's help context.
  void actTOHelpExecute();
  // The ribbon's height for its look and the screen's pixels per inch; with
  // `processMessages`, pending messages run between pager and page.
  void ApplyRibbonHeight(bool processMessages);
  // The ribbon's and the style palette's colours for the ribbon style.
  void ApplyRibbonColors();
  void CreateRoundingMenu(QMenu& options);
  // The rounding handlers: the user's choice reaches the draw list, the
  // lengths of the takeoff are recalculated and the status shown again.
  void cmbRoundingChange();
  void cbRoundUpClick();
  void RoundingItemClick(int item);
  void mnuRoundingPopup();
  void RecalculateRounded();
  QAction* MakeAction(const char* name, const char* caption, keys::ShortCut shortcut, const char* hint,
                      void (TfrmDigCtrl_VB::*execute)());
  // Asks before a takeoff of another kind clears the cell; false: keep it.
  bool ConfirmReplace(TTabletAction tAction);
  void ShowScale();
  // Opens the style legend over the drawing with the drawing's cells.
  void OpenStyleLegend();

  TDialogWarningSink fWarnings;
  TJebStyleSet fStyleSet;
  TRibbonStyle fRibbonStyle = TRibbonStyle::Office2003Blue;
  TJebCustomDrawListVB* fDrawList = nullptr;
  TTakeoffFlow fFlow;
  bool fTabletOpen = false;
  ui::BusyFlag fbtnBusy;
  ui::InhibitFlag fInhibitChanges;
  bool fShowAllTakeoffs = true;
  TJebAnnotateDlg* fAnnotateDlg;
  TFormPosSaver* fFormPosSaver1;
  TJebSaver* fJebSaver3;
  TShortcutEditorDlg* fShortcutEditorDlg1;
  bool fHaveRestored = false;
  bool fShowRoundingToolbar = true;
  IStyleLegend* fStyleLegendDlg;
  bool fShowStyleLegend = false;

  // ---- Style tools
  void CreateStyleActions();
  void CreateStyleTools(TRibbonPage& ribbon);
  void CreateStyleOptionsMenu(QMenu& options);
  void CreateStylesMenu();
  void CreateStylePalette(QHBoxLayout& main);
  // The Style toolbar, Styles menu and palette with styles in use, else
  // the simple toolbar and the Options menu's style items.
  void ShowStyleTools(bool use);
  template <typename Change>
  void RunStyleChange(bool shown, Change change);
  TFillPatternRequest FillPatternRequest(int lineColor, int pattern) const;
  void SizePalettePanel();
  void AutoHideStep();
  void StyleMenuClick(int StyleIndex);
  void ToggleStyleLegend();
  void ChooseLineColor();
  void ChooseFillStyle();
  void FillStyleLookup();
  void FillLineStyles();
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::unique_ptr<ui::Timer> ftimAutoHide;
  int fWidthDelta = 0;
  bool fDockHideMarker = false;
  QWidget* fAutoHideSurface = nullptr;
  // ---- The popup menu's items in order; it shows those of the moment.
  QList<QAction*> fPopupItems;
};

}  // namespace tallyfox
