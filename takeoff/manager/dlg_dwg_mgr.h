#pragma once
// The "Project/Drawing Manager" form. Two pages, chosen by the bar at the
// top: the project page (the settings every new drawing starts with and the
// three report lines) and the drawings page (the tree of drawings and their
// details with adding, renaming, hiding and showing, and the selected
// drawing's units, dual scale, rounding, scale and registration). The form
// works on its own drawing list, the working list; nothing reaches the
// project unless its caller copies the list back.
//
// TdlgDwgMgr_Base holds the project page, the drawing property controls and
// the exchange; TdlgDwgMgr_XL adds the tree with its editing, the "Use
// Drawing Names" switch, registration and scaling.

#include "foundation/dialogs/dlg_base.h"
#include "model/records/drawing_list.h"
#include "takeoff/manager/drawing_tree_rows.h"

#include <QIcon>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpacerItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace tallyfox {

class TJebButtonHandler;
class TJebRadioGroup;
class TJebTabletInterface;
class TRadioBox;

using TOnScaleDrawingEvent = std::function<void(int Units, QObject* Sender)>;
using TOnVisibleToAbsoluteEvent = std::function<void(int& Index, QObject* Sender)>;

// What "Default" ("Restore to Setup Values") puts on the project page: the
// setup dialog's defaults and report titles.
struct TDwgMgrSetupDefaults {
  int Units = 1;
  int LengthRounding = 0;
  bool RoundUp = false;
  bool UseDualScale = false;
  bool DualScale = false;
  QString ReportTitle[3];
};

class TdlgDwgMgr_Base : public TdlgBase {
 public:
  explicit TdlgDwgMgr_Base(QWidget* parent = nullptr);
  ~TdlgDwgMgr_Base() override;

  // ---- Controls, by their design names
  QMenuBar* MainMenu = nullptr;
  QMenu* mnuDrawing = nullptr;
  QMenu* mnuView = nullptr;
  QAction* mnuExitOK = nullptr;
  QAction* mnuExitCancel = nullptr;
  QAction* mnuScale = nullptr;
  QAction* mnuShowHidden = nullptr;
  TJebRadioGroup* rgSelect = nullptr;
  QWidget* pnlProject = nullptr;
  QCheckBox* cbDrawingNames = nullptr;
  QCheckBox* cbUseDualScales = nullptr;
  TRadioBox* rgDualScales = nullptr;
  TRadioBox* rgUnits = nullptr;
  QComboBox* cmbRounding = nullptr;
  QCheckBox* cbRoundUp = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLabel* lblLine1 = nullptr;
  QLabel* lblLine2 = nullptr;
  QLabel* lblLine3 = nullptr;
  QCheckBox* cbShowReport = nullptr;
  QWidget* pnlDrawings = nullptr;
  QWidget* pnlProperties = nullptr;
  QCheckBox* cbDualScale = nullptr;
  QLabel* lblScale = nullptr;
  TRadioBox* rgUnits_Dwg = nullptr;
  QComboBox* cmbRounding_Dwg = nullptr;
  QCheckBox* cbRoundUp_Dwg = nullptr;
  QWidget* pnlButtonRow = nullptr;
  QPushButton* btnScale = nullptr;
  QPushButton* btnRegister = nullptr;
  QLabel* lblRegistered = nullptr;
  QPushButton* btnHelp = nullptr;
  QPushButton* btnDefault = nullptr;

  // ---- The project page
  QString Job() const;
  void SetJob(const QString& value);
  QString Location() const;
  void SetLocation(const QString& value);
  QString Measurement() const;
  void SetMeasurement(const QString& value);
  // Report line 1 to 3.
  QString PrintCaption(int line) const;
  void SetPrintCaption(int line, const QString& value);
  bool ShowReportTitleDialog() const;
  void SetShowReportTitleDialog(bool value);
  // A units code; writing refills the project rounding list for it.
  int DefaultUnits() const;
  void SetDefaultUnits(int value);
  // A rounding code of the units shown.
  int DefaultLengthRounding() const;
  void SetDefaultLengthRounding(int value);
  bool DefaultRoundUp() const;
  void SetDefaultRoundUp(bool value);
  // "Use Dual Scales"; writing also enables or disables "Dual Scales".
  bool UseDualScaleDefault() const;
  void SetUseDualScaleDefault(bool value);
  // "Dual Scales" "On".
  bool DualScaleDefault() const;
  void SetDualScaleDefault(bool value);
  TDwgMgrSetupDefaults SetupDefaults;

  // ---- The pages and the drawings
  // 0 the project page, 1 the drawings page; other values the project page.
  int VisibleTab() const;
  virtual void SetVisibleTab(int value);
  int DrawingIndex() const { return fDrawingIndex; }
  virtual void SetDrawingIndex(int value) { fDrawingIndex = value; }
  bool EmptyCell() const { return fEmptyCell; }
  void SetEmptyCell(bool value) { fEmptyCell = value; }
  TJebCustomDrawingList* DrawingList() const { return fDrawingList.get(); }
  int DrawingCount() const;
  // The dual-scale flag of drawing DrawingIndex.
  bool DrawingDualScale() const;
  // How many takeoff cells a drawing holds; 0 past the count list.
  int GetCellCount(int DrawingNo) const;
  // Replaces an existing entry; at or past the end it appends.
  void SetCellCount(int DrawingNo, int Value);
  // The current cell's drawing: DrawingIndex as the form was shown.
  int CellDrawingNo() const { return fCellDrawingNo; }

  TOnScaleDrawingEvent fOnScaleDrawing;
  TOnVisibleToAbsoluteEvent fOnVisibleToAbsolute;
  TOnVisibleToAbsoluteEvent fOnAbsoluteToVisible;
  int FHelpContextProject = 0;
  int FHelpContextDrawing = 0;

  virtual void LoadDrawingTree() = 0;
  virtual void ShowDrawingProperties() = 0;
  virtual QString getDrawingInfo(int DrawingNo) const = 0;
  virtual void setDrawingInfo(int DrawingNo, const QString& Value) = 0;

 protected:
  void FormShow() override;
  void HandleMessage(ui::Message& message) override;
  // The page of rgSelect; the deferred start runs it once on screen.
  virtual void PageSwitch();
  // The drawing's values into the property panel, changing nothing.
  void FillDrawingProperties();
  // The drawing that Scale and Register act on; -1 when there is none.
  virtual int CommandDrawing() const;
  // Scale is offered only for a drawing without takeoff cells: scaling
  // one with cells would leave them measured at another scale.
  bool CanScale(int DrawingNo) const;
  // Enables every command for what it would act on now; runs on every
  // change of the selection, the page and the drawings shown.
  virtual void UpdateCommands();
  void ShowRegistration();
  // A drawing the form adds takes the project page's initial settings.
  void ApplyInitialSettings();
  // The units code of the drawing page's "Scale Units".
  int DrawingUnits() const;
  bool ShowHidden() const;
  // With `shown` false pnlDrawingsTop is hidden and the property panel and
  // the button row rise to the top of the drawings page.
  void ShowDrawingsTop(bool shown);

  std::unique_ptr<TJebCustomDrawingList> fDrawingList;
  std::vector<int> fCellCounts;
  bool fIgnoreLBChange = false;
  bool fFilling = false;
  int fDrawingIndex = 0;
  int fCellDrawingNo = 0;
  bool fEmptyCell = false;
  QWidget* pnlDrawingsTop = nullptr;

 private:
  // Under the button row: takes the page's spare height while pnlDrawingsTop is hidden.
  QSpacerItem* fBelowButtons = nullptr;

  void RestoreToSetupValues();
  void DrawingUnitsChanged();
  void DrawingRoundingChosen();
};

class TdlgDwgMgr_XL : public TdlgDwgMgr_Base {
 public:
  explicit TdlgDwgMgr_XL(QWidget* parent = nullptr);
  ~TdlgDwgMgr_XL() override;

  QTreeWidget* tvDrawings = nullptr;
  QPushButton* btnAddDwg = nullptr;
  QPushButton* btnAddDetail = nullptr;
  QPushButton* btnHide = nullptr;
  QPushButton* btnShowAll = nullptr;
  QPushButton* btnHideAll = nullptr;
  QWidget* pnlTree = nullptr;
  QWidget* pnlName = nullptr;
  QLineEdit* edtName = nullptr;
  QPushButton* btnAccept = nullptr;
  QPushButton* btnCancelName = nullptr;

  bool UseDrawingNames() const;
  void SetUseDrawingNames(bool value);
  bool EnableUseDrawingNames() const;
  void SetEnableUseDrawingNames(bool value);
  TJebTabletInterface* fTabletInterface = nullptr;
  TJebButtonHandler* fButtonHandler = nullptr;

  void LoadDrawingTree() override;
  void ShowDrawingProperties() override;
  QString getDrawingInfo(int DrawingNo) const override;
  void setDrawingInfo(int DrawingNo, const QString& Value) override;

 protected:
  void FormShow() override;
  void PageSwitch() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  int CommandDrawing() const override;
  void UpdateCommands() override;

 private:
  TJebDrawingList& Drawings() const;
  // The selected drawing's node; none for no node or the root.
  QTreeWidgetItem* SelectedNode() const;
  // Marks the nodes of drawings named like another.
  void MarkClashingNames();
  void NodeChanging(QTreeWidgetItem* node, QTreeWidgetItem* previous);
  void NodeSelected(QTreeWidgetItem* node);
  QTreeWidgetItem* NodeOf(int DrawingNo) const;
  void SelectDrawingNode(int DrawingNo);
  void SetNodeImage(QTreeWidgetItem* node, int image) const;
  void StartNaming(bool detail);
  void EnterNameBox();
  void AcceptName();
  void CancelName();
  void EndNaming();
  void HideOrShowClick();
  void HideAllClick();
  void ShowAllClick();
  void ShowHiddenClick();
  void DrawingNamesClick();
  void ApplyDrawingNamesLayout();
  void ScaleClick();
  void RegisterClick();
  void FocusTree();

  bool fAddDwg = false;
  bool fAddView = false;
  bool fNaming = false;
  QTreeWidgetItem* fRoot = nullptr;
  // The nodes' images, by TDrawingTreeImage.
  static constexpr int kTreeImageCount = dtiHidden + 1;
  std::array<QIcon, kTreeImageCount> fTreeImages;
};

}  // namespace tallyfox
