/*
 * Builds a two-page manager dialog. A radio group switches between a project page and a drawings
 * page. The project page holds the default units, rounding and dual-scale settings and the report
 * captions. The drawings page shows and edits the selected drawing's properties in fDrawingList.
 * The getters and setters convert between radio items, unit codes and rounding codes. Edits on the
 * drawings page are written straight into the list, and the fFilling flag keeps
 * FillDrawingProperties' own loading from being written back. PageSwitch runs on radio clicks and
 * on the WM_SHOWN message, and UpdateCommands enables Scale and Register for the selected drawing.
 */
#include "takeoff/manager/dlg_dwg_mgr.h"

#include "foundation/controls/jeb_radio_group.h"
#include "foundation/controls/rounding_list.h"
#include "foundation/rounding/rounding_codes.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "takeoff/manager/form_parts.h"
#include "takeoff/manager/radio_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace tallyfox {

using namespace dwg_mgr;

namespace {

constexpr int kUnitsHelpContext = 2190;
constexpr int kDefaultHelpContext = 2600;

// "Scale Units" items of both pages and the units codes they stand for.
constexpr int kUnitsOfItem[] = {1, 3, 2};
// Turns a unit code into its "Scale Units" item: code 2 gives item 2 (Metric), code 3 gives item 1
// (English Engineering), and any other code, such as 1 or 7, gives item 0.
int UnitsItem(int units) { return units == 2 ? 2 : units == 3 ? 1 : 0; }
// Turns an item back into its unit code. An index outside 0..2, such as -1 when nothing is
// selected, gives 1, the same code as item 0.
int ItemUnits(int item) { return item >= 0 && item < 3 ? kUnitsOfItem[item] : 1; }

}  // namespace

// ---- TdlgDwgMgr_Base

TdlgDwgMgr_Base::TdlgDwgMgr_Base(QWidget* parent) : TdlgBase(parent) {
  setObjectName(QStringLiteral("dlgDwgMgr"));
  setWindowTitle(QStringLiteral("Project/Drawing Manager"));
  resize(470, 560);
  auto* layout = new QVBoxLayout(this);

  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  QMenu* mnuFile = MainMenu->addMenu(QStringLiteral("&File"));
  mnuExitOK = mnuFile->addAction(QStringLiteral("E&xit (OK)"));
  mnuExitCancel = mnuFile->addAction(QStringLiteral("Exit (Cancel)"));
  // Alt+F4 is bound to the cancel item, so closing from the keyboard discards the changes.
  mnuExitCancel->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  mnuDrawing = MainMenu->addMenu(QStringLiteral("&Drawing"));
  mnuScale = mnuDrawing->addAction(QStringLiteral("Scale..."));
  mnuScale->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  mnuScale->setToolTip(QStringLiteral("Scale Selected Drawing"));
  mnuView = MainMenu->addMenu(QStringLiteral("&View"));
  mnuShowHidden = mnuView->addAction(QStringLiteral("Show Hidden"));
  mnuShowHidden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  mnuShowHidden->setCheckable(true);
  // Starts checked, but the PosSaver restoring hook below replaces this with the saved value.
  mnuShowHidden->setChecked(true);
  layout->setMenuBar(MainMenu);
  connect(mnuExitOK, &QAction::triggered, this, Safely([this] { SetModalResult(ui::mrOk); }));
  connect(mnuExitCancel, &QAction::triggered, this, Safely([this] { SetModalResult(ui::mrCancel); }));

  rgSelect = new TJebRadioGroup(this);
  rgSelect->setObjectName(QStringLiteral("rgSelect"));
  rgSelect->SetItems({QStringLiteral("Project"), QStringLiteral("Drawings")});
  rgSelect->SetItemIndex(0);
  rgSelect->setMinimumHeight(28);
  const QStringList selectNames{QStringLiteral("rgSelectProject"), QStringLiteral("rgSelectDrawings")};
  // Names the group's direct child buttons so they can be found by object name. The loop stops at
  // the shorter of the two lists, so a different button count cannot index past either one.
  const auto selectButtons = rgSelect->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < selectButtons.size() && i < selectNames.size(); ++i) selectButtons[i]->setObjectName(selectNames[i]);
  // Each click on Project or Drawings re-runs PageSwitch, which shows one page and updates the
  // menus and the help context.
  rgSelect->OnClick = [this](QObject*) { ui::Guarded([this] { PageSwitch(); }); };
  layout->addWidget(rgSelect);

  // The pages scroll when the screen is too low for them.
  auto* pages = new QScrollArea(this);
  pages->setObjectName(QStringLiteral("scrPages"));
  pages->setFrameShape(QFrame::NoFrame);
  // With a resizable widget the pages panel stretches to the area's width and scrolls only
  // vertically when it is taller than the view.
  pages->setWidgetResizable(true);
  auto* pagesPanel = new QWidget(pages);
  pagesPanel->setObjectName(QStringLiteral("pnlPages"));
  auto* pagesLayout = new QVBoxLayout(pagesPanel);
  pagesLayout->setContentsMargins(0, 0, 0, 0);
  pages->setWidget(pagesPanel);
  layout->addWidget(pages, 1);

  // ---- The project page
  pnlProject = new QWidget(pagesPanel);
  pnlProject->setObjectName(QStringLiteral("pnlProject"));
  auto* projectLayout = new QVBoxLayout(pnlProject);
  auto* grpInitial = new QGroupBox(QStringLiteral("Initial Drawing Settings"), pnlProject);
  auto* initialLayout = new QVBoxLayout(grpInitial);
  cbDrawingNames = CheckBox(QStringLiteral("cbDrawingNames"), QStringLiteral("Use Drawing Names"), grpInitial);
  cbDrawingNames->setChecked(true);
  cbUseDualScales = CheckBox(QStringLiteral("cbUseDualScales"), QStringLiteral("Use Dual Scales"), grpInitial);
  rgDualScales = new TRadioBox(QStringLiteral("rgDualScales"), QStringLiteral("Dual Scales"),
                               {QStringLiteral("On"), QStringLiteral("Off")}, grpInitial);
  // Dual Scales starts at Off and disabled; the cbUseDualScales toggle below enables it.
  rgDualScales->SetItemIndex(1);
  rgDualScales->setEnabled(false);
  rgUnits = new TRadioBox(QStringLiteral("rgUnits"), QStringLiteral("Scale Units"),
                          {QStringLiteral("English Architectural"), QStringLiteral("English Engineering"),
                           QStringLiteral("Metric")},
                          grpInitial);
  rgUnits->SetItemIndex(0);
  SetWidgetHelpContext(rgUnits, kUnitsHelpContext);
  auto* grpRounding = new QGroupBox(QStringLiteral("Rounding"), grpInitial);
  auto* roundingLayout = new QHBoxLayout(grpRounding);
  roundingLayout->addWidget(new QLabel(QStringLiteral("Length Rounding:"), grpRounding));
  cmbRounding = new QComboBox(grpRounding);
  cmbRounding->setObjectName(QStringLiteral("cmbRounding"));
  cmbRounding->setToolTip(QStringLiteral("Select Length Rounding"));
  // Filled for unit code 1 to match item 0, which rgUnits selects just above.
  FillRoundingList(*cmbRounding, 1);
  roundingLayout->addWidget(cmbRounding);
  cbRoundUp = CheckBox(QStringLiteral("cbRoundUp"), QStringLiteral("Round Up"), grpRounding);
  roundingLayout->addWidget(cbRoundUp);
  initialLayout->addWidget(cbDrawingNames);
  initialLayout->addWidget(cbUseDualScales);
  initialLayout->addWidget(rgDualScales);
  initialLayout->addWidget(rgUnits);
  initialLayout->addWidget(grpRounding);
  projectLayout->addWidget(grpInitial);
  // The rounding choices depend on the units, so a change of units refills the list for the newly
  // chosen code.
  rgUnits->OnChange = [this] { FillRoundingList(*cmbRounding, DefaultUnits()); };
  connect(cbUseDualScales, &QCheckBox::toggled, this, Safely([this] {
            rgDualScales->setEnabled(cbUseDualScales->isChecked());
          }));

  auto* grpReports = new QGroupBox(QStringLiteral("Reports"), pnlProject);
  auto* reportsLayout = new QGridLayout(grpReports);
  Edit1 = Edit(QStringLiteral("Edit1"), grpReports);
  Edit2 = Edit(QStringLiteral("Edit2"), grpReports);
  Edit3 = Edit(QStringLiteral("Edit3"), grpReports);
  Edit4 = Edit(QStringLiteral("Edit4"), grpReports, QStringLiteral("Project:"));
  Edit5 = Edit(QStringLiteral("Edit5"), grpReports, QStringLiteral("Location:"));
  Edit6 = Edit(QStringLiteral("Edit6"), grpReports, QStringLiteral("Estimator:"));
  // Each label starts with its caption edit's current text, and the textChanged connection below
  // keeps it in step as the caption is typed.
  lblLine1 = new QLabel(Edit4->text(), grpReports);
  lblLine2 = new QLabel(Edit5->text(), grpReports);
  lblLine3 = new QLabel(Edit6->text(), grpReports);
  lblLine1->setObjectName(QStringLiteral("lblLine1"));
  lblLine2->setObjectName(QStringLiteral("lblLine2"));
  lblLine3->setObjectName(QStringLiteral("lblLine3"));
  QLineEdit* captions[] = {Edit4, Edit5, Edit6};
  QLineEdit* values[] = {Edit1, Edit2, Edit3};
  QLabel* labels[] = {lblLine1, lblLine2, lblLine3};
  for (int i = 0; i < 3; ++i) {
    reportsLayout->addWidget(new QLabel(QStringLiteral("Report Line %1 Caption:").arg(i + 1), grpReports), i * 2, 0);
    reportsLayout->addWidget(captions[i], i * 2, 1);
    reportsLayout->addWidget(labels[i], i * 2 + 1, 0);
    reportsLayout->addWidget(values[i], i * 2 + 1, 1);
    QLabel* label = labels[i];
    connect(captions[i], &QLineEdit::textChanged, label, &QLabel::setText);
  }
  cbShowReport = CheckBox(QStringLiteral("cbShowReport"), QStringLiteral("Show Report Title Dialog"), grpReports);
  cbShowReport->setChecked(true);
  reportsLayout->addWidget(cbShowReport, 6, 0, 1, 2);
  projectLayout->addWidget(grpReports);
  projectLayout->addStretch();
  pagesLayout->addWidget(pnlProject);

  // ---- The drawings page: the tree sits in pnlDrawingsTop (TdlgDwgMgr_XL),
  // the property panel and the button row under it (at the top of the page
  // when pnlDrawingsTop is hidden).
  pnlDrawings = new QWidget(pagesPanel);
  pnlDrawings->setObjectName(QStringLiteral("pnlDrawings"));
  auto* drawingsLayout = new QVBoxLayout(pnlDrawings);
  pnlDrawingsTop = new QWidget(pnlDrawings);
  // The layout belongs to pnlDrawingsTop and is reached later through layout(). The panel is left
  // empty here for a subclass to fill.
  new QVBoxLayout(pnlDrawingsTop);
  pnlDrawingsTop->layout()->setContentsMargins(0, 0, 0, 0);
  drawingsLayout->addWidget(pnlDrawingsTop, 1);
  pnlProperties = new QGroupBox(pnlDrawings);
  pnlProperties->setObjectName(QStringLiteral("pnlProperties"));
  auto* propertiesLayout = new QGridLayout(pnlProperties);
  cbDualScale = CheckBox(QStringLiteral("cbDualScale"), QStringLiteral("  Dual Scale"), pnlProperties);
  lblScale = new QLabel(QStringLiteral("Scale:"), pnlProperties);
  lblScale->setObjectName(QStringLiteral("lblScale"));
  rgUnits_Dwg = new TRadioBox(QStringLiteral("rgUnits_Dwg"), QStringLiteral("Scale Units"),
                              {QStringLiteral("English Arch."), QStringLiteral("English Eng."), QStringLiteral("Metric")},
                              pnlProperties);
  SetWidgetHelpContext(rgUnits_Dwg, kUnitsHelpContext);
  auto* grpRoundingDwg = new QGroupBox(QStringLiteral("Rounding"), pnlProperties);
  auto* roundingDwgLayout = new QHBoxLayout(grpRoundingDwg);
  roundingDwgLayout->addWidget(new QLabel(QStringLiteral("Length Rounding:"), grpRoundingDwg));
  cmbRounding_Dwg = new QComboBox(grpRoundingDwg);
  cmbRounding_Dwg->setObjectName(QStringLiteral("cmbRounding_Dwg"));
  FillRoundingList(*cmbRounding_Dwg, 1);
  roundingDwgLayout->addWidget(cmbRounding_Dwg);
  cbRoundUp_Dwg = CheckBox(QStringLiteral("cbRoundUp_Dwg"), QStringLiteral("Round Up"), grpRoundingDwg);
  roundingDwgLayout->addWidget(cbRoundUp_Dwg);
  propertiesLayout->addWidget(cbDualScale, 0, 0);
  propertiesLayout->addWidget(lblScale, 0, 1);
  propertiesLayout->addWidget(rgUnits_Dwg, 1, 0, 1, 2);
  propertiesLayout->addWidget(grpRoundingDwg, 2, 0, 1, 2);
  drawingsLayout->addWidget(pnlProperties);
  pnlButtonRow = new QWidget(pnlDrawings);
  pnlButtonRow->setObjectName(QStringLiteral("pnlButtonRow"));
  auto* buttonRowLayout = new QHBoxLayout(pnlButtonRow);
  btnScale = Button(QStringLiteral("btnScale"), QStringLiteral("Scale..."), pnlButtonRow);
  btnRegister = Button(QStringLiteral("btnRegister"), QStringLiteral("Register..."), pnlButtonRow);
  lblRegistered = new QLabel(pnlButtonRow);
  lblRegistered->setObjectName(QStringLiteral("lblRegistered"));
  buttonRowLayout->addWidget(btnScale);
  buttonRowLayout->addWidget(btnRegister);
  buttonRowLayout->addWidget(lblRegistered, 1);
  drawingsLayout->addWidget(pnlButtonRow);
  // The spacer stays fixed while the top panel is shown. ShowDrawingsTop makes it expanding when
  // the panel is hidden, which pushes the properties and buttons to the top of the page.
  fBelowButtons = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  drawingsLayout->addItem(fBelowButtons);
  pagesLayout->addWidget(pnlDrawings, 1);
  // Item 0 (Project) is selected, so only the project page starts visible.
  pnlDrawings->hide();
  // Called before any drawing list is set, so the label starts as "Not Registered".
  ShowRegistration();

  // While FillDrawingProperties is loading the widgets, fFilling is set, so its setChecked calls
  // are not written back into the drawing list.
  connect(cbDualScale, &QCheckBox::toggled, this, Safely([this] {
            if (!fFilling) fDrawingList->SetDualScale(cbDualScale->isChecked());
          }));
  connect(cbRoundUp_Dwg, &QCheckBox::toggled, this, Safely([this] {
            if (!fFilling) fDrawingList->SetRoundUp(cbRoundUp_Dwg->isChecked());
          }));
  // activated fires only on a user choice and not on setCurrentIndex, so refilling the combo never
  // writes a rounding code.
  connect(cmbRounding_Dwg, &QComboBox::activated, this, Safely([this] { DrawingRoundingChosen(); }));
  rgUnits_Dwg->OnChange = [this] { DrawingUnitsChanged(); };

  // ---- The bottom row
  auto* bottom = new QHBoxLayout;
  btnHelp = Button(QStringLiteral("btnHelp"), QStringLiteral("Help"), this);
  btnDefault = Button(QStringLiteral("btnDefault"), QStringLiteral("Default"), this,
                      QStringLiteral("Restore to Setup Values"));
  SetWidgetHelpContext(btnDefault, kDefaultHelpContext);
  btnOK->setToolTip(QStringLiteral("Save changes and close window"));
  btnCancel->setToolTip(QStringLiteral("Discard changes and close window"));
  bottom->addWidget(btnDefault);
  bottom->addStretch();
  bottom->addWidget(btnOK);
  bottom->addWidget(btnCancel);
  bottom->addStretch();
  bottom->addWidget(btnHelp);
  layout->addLayout(bottom);
  // Uses whichever context PageSwitch last set, so Help opens the topic for the page on screen.
  connect(btnHelp, &QPushButton::clicked, this,
          Safely([this] { ui::Help().ShowContext(HelpFile(), HelpContext()); }));
  connect(btnDefault, &QPushButton::clicked, this, Safely([this] { RestoreToSetupValues(); }));

  // "Show Hidden" is kept in the form's section.
  PosSaver->SetRestoring([this](QObject*) {
    mnuShowHidden->setChecked(PosSaver->restoreBool(QStringLiteral("Show All Drawings"), true));
  });
  PosSaver->SetSaving(
      [this](QObject*) { PosSaver->saveBool(QStringLiteral("Show All Drawings"), mnuShowHidden->isChecked()); });
}

TdlgDwgMgr_Base::~TdlgDwgMgr_Base() = default;

// Edit1..Edit3 hold the values of the three report lines, and Edit4..Edit6 hold their captions.
QString TdlgDwgMgr_Base::Job() const { return Edit1->text(); }
void TdlgDwgMgr_Base::SetJob(const QString& value) { Edit1->setText(value); }
QString TdlgDwgMgr_Base::Location() const { return Edit2->text(); }
void TdlgDwgMgr_Base::SetLocation(const QString& value) { Edit2->setText(value); }
QString TdlgDwgMgr_Base::Measurement() const { return Edit3->text(); }
void TdlgDwgMgr_Base::SetMeasurement(const QString& value) { Edit3->setText(value); }

// The line number is 1-based, and a line outside 1..3 gives an empty string.
QString TdlgDwgMgr_Base::PrintCaption(int line) const {
  const QLineEdit* captions[] = {Edit4, Edit5, Edit6};
  return line >= 1 && line <= 3 ? captions[line - 1]->text() : QString();
}

void TdlgDwgMgr_Base::SetPrintCaption(int line, const QString& value) {
  QLineEdit* captions[] = {Edit4, Edit5, Edit6};
  if (line >= 1 && line <= 3) captions[line - 1]->setText(value);
}

bool TdlgDwgMgr_Base::ShowReportTitleDialog() const { return cbShowReport->isChecked(); }
void TdlgDwgMgr_Base::SetShowReportTitleDialog(bool value) { cbShowReport->setChecked(value); }

int TdlgDwgMgr_Base::DefaultUnits() const { return ItemUnits(rgUnits->ItemIndex()); }

// The rounding list is refilled for the new units. Set the rounding after this call, because
// SetDefaultLengthRounding converts its code using DefaultUnits; RestoreToSetupValues keeps that
// order.
void TdlgDwgMgr_Base::SetDefaultUnits(int value) {
  rgUnits->SetItemIndex(UnitsItem(value));
  FillRoundingList(*cmbRounding, DefaultUnits());
}

int TdlgDwgMgr_Base::DefaultLengthRounding() const {
  // A negative lookup result, when no code matches the selected index, is reported as 0.
  return std::max(0, GetRoundingCode(cmbRounding->currentIndex(), DefaultUnits()));
}

void TdlgDwgMgr_Base::SetDefaultLengthRounding(int value) {
  // A code with no item in the current units' list becomes a negative index, which is clamped to
  // the first item.
  cmbRounding->setCurrentIndex(std::max(0, SetRoundingCode(value, DefaultUnits())));
}

bool TdlgDwgMgr_Base::DefaultRoundUp() const { return cbRoundUp->isChecked(); }
void TdlgDwgMgr_Base::SetDefaultRoundUp(bool value) { cbRoundUp->setChecked(value); }

bool TdlgDwgMgr_Base::UseDualScaleDefault() const { return cbUseDualScales->isChecked(); }

// setChecked emits toggled only when the state changes, so the radio box is enabled here
// explicitly in case the checkbox already had this value.
void TdlgDwgMgr_Base::SetUseDualScaleDefault(bool value) {
  cbUseDualScales->setChecked(value);
  rgDualScales->setEnabled(value);
}

// Item 0 is "On", so dual scale is on only when that item is selected.
bool TdlgDwgMgr_Base::DualScaleDefault() const { return rgDualScales->ItemIndex() == 0; }
void TdlgDwgMgr_Base::SetDualScaleDefault(bool value) { rgDualScales->SetItemIndex(value ? 0 : 1); }

// Any item other than 1 counts as the project page.
int TdlgDwgMgr_Base::VisibleTab() const { return rgSelect->ItemIndex() == 1 ? 1 : 0; }
void TdlgDwgMgr_Base::SetVisibleTab(int value) { rgSelect->SetItemIndex(value == 1 ? 1 : 0); }

// With no drawing list set, the count is 0.
int TdlgDwgMgr_Base::DrawingCount() const { return fDrawingList ? fDrawingList->Count() : 0; }

bool TdlgDwgMgr_Base::DrawingDualScale() const {
  return fDrawingList && fDrawingList->getDrawingDualScale(fDrawingIndex);
}

int TdlgDwgMgr_Base::GetCellCount(int DrawingNo) const {
  // A drawing number outside the stored counts reads as 0 cells.
  return DrawingNo >= 0 && DrawingNo < static_cast<int>(fCellCounts.size()) ? fCellCounts[DrawingNo] : 0;
}

void TdlgDwgMgr_Base::SetCellCount(int DrawingNo, int Value) {
  // A number outside the stored range appends at the end whatever the number was. For example,
  // with two counts stored, SetCellCount(5, x) stores x at index 2.
  if (DrawingNo >= 0 && DrawingNo < static_cast<int>(fCellCounts.size())) {
    fCellCounts[DrawingNo] = Value;
  } else {
    fCellCounts.push_back(Value);
  }
}

void TdlgDwgMgr_Base::ShowDrawingsTop(bool shown) {
  pnlDrawingsTop->setVisible(shown);
  // Hiding the top panel lets the spacer expand, so the properties and buttons move to the top of
  // the page. invalidate makes the layout take the new size policy.
  fBelowButtons->changeSize(0, 0, QSizePolicy::Minimum, shown ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  pnlDrawings->layout()->invalidate();
}

bool TdlgDwgMgr_Base::ShowHidden() const { return mnuShowHidden->isChecked(); }

int TdlgDwgMgr_Base::DrawingUnits() const { return ItemUnits(rgUnits_Dwg->ItemIndex()); }

void TdlgDwgMgr_Base::FormShow() {
  TdlgBase::FormShow();
  // Each show begins with the project topic, and PageSwitch changes it later if the drawings page
  // is visible.
  SetHelpContext(FHelpContextProject);
  LoadDrawingTree();
}

void TdlgDwgMgr_Base::HandleMessage(ui::Message& message) {
  // All messages other than WM_SHOWN go to the base class unchanged.
  if (message.msg != WM_SHOWN) {
    TdlgBase::HandleMessage(message);
    return;
  }
  // Runs the page switch once the dialog is on screen, so the page matching VisibleTab is the one
  // shown.
  ui::Guarded([this] { PageSwitch(); });
}

void TdlgDwgMgr_Base::PageSwitch() {
  const bool drawings = VisibleTab() == 1;
  // The page going away is hidden first, so the layout never asks for room for both.
  QWidget* shown = drawings ? pnlDrawings : pnlProject;
  QWidget* hidden = drawings ? pnlProject : pnlDrawings;
  hidden->hide();
  shown->show();
  mnuDrawing->setEnabled(drawings);
  mnuView->setEnabled(drawings);
  // Per-drawing dual scale can be edited only while "Use Dual Scales" is checked on the project
  // page.
  cbDualScale->setEnabled(cbUseDualScales->isChecked());
  // Default restores the project defaults, so it appears only on the project page.
  btnDefault->setVisible(!drawings);
  if (drawings) {
    SetHelpContext(FHelpContextDrawing);
  } else {
    SetHelpContext(FHelpContextProject);
    Edit4->setFocus();
  }
  UpdateCommands();
}

void TdlgDwgMgr_Base::FillDrawingProperties() {
  TJebCustomDrawingList& list = *fDrawingList;
  // The old flag is saved and restored instead of being cleared, so a fill running inside another
  // guarded step keeps the outer guard.
  const bool filling = fFilling;
  fFilling = true;
  const int units = list.Units_Dwg();
  rgUnits_Dwg->SetItemIndex(UnitsItem(units));
  FillRoundingList(*cmbRounding_Dwg, units);
  cmbRounding_Dwg->setCurrentIndex(std::max(0, SetRoundingCode(list.Rounding_Dwg(), units)));
  cbRoundUp_Dwg->setChecked(list.RoundUp_Dwg());
  cbDualScale->setChecked(list.DualScale_Dwg());
  QString scale = QStringLiteral("Scale: ") + list.Scale_Dwg();
  // The Y scale is appended only for dual-scale drawings: scale "A" with Y scale "B" shows as
  // "Scale: A-B".
  if (list.DualScale_Dwg() && !list.ScaleY_Dwg().isEmpty()) scale += u'-' + list.ScaleY_Dwg();
  lblScale->setText(scale);
  fFilling = filling;
  ShowRegistration();
}

int TdlgDwgMgr_Base::CommandDrawing() const {
  // Gives -1 when no drawing is selected or the index is outside the list.
  return fDrawingIndex >= 0 && fDrawingIndex < DrawingCount() ? fDrawingIndex : -1;
}

bool TdlgDwgMgr_Base::CanScale(int DrawingNo) const {
  // A drawing can be scaled only while it has no cells, that is, while GetCellCount is 0.
  return DrawingNo >= 0 && DrawingNo < DrawingCount() && GetCellCount(DrawingNo) == 0;
}

void TdlgDwgMgr_Base::UpdateCommands() {
  const bool drawings = VisibleTab() == 1;
  const int drawing = CommandDrawing();
  // The menu's commands answer their shortcuts on the drawings page only.
  const bool scalable = CanScale(drawing);
  btnScale->setEnabled(scalable);
  mnuScale->setEnabled(drawings && scalable);
  // Register needs only a valid selected drawing, not an empty one.
  btnRegister->setEnabled(drawing >= 0);
  mnuShowHidden->setEnabled(drawings);
}

void TdlgDwgMgr_Base::ShowRegistration() {
  // A drawing counts as registered only if there is a list, it has a current drawing number of 0
  // or more, and it reports itself registered.
  const bool registered = fDrawingList && fDrawingList->DrawingNo() >= 0 && fDrawingList->Registered();
  lblRegistered->setText(registered ? QStringLiteral("Registered") : QStringLiteral("Not Registered"));
  // Green or red in the shade that reads on the theme's window.
  const bool darkWindow = palette().color(QPalette::Window).lightness() < 128;
  const QString colour = registered ? (darkWindow ? QStringLiteral("lightgreen") : QStringLiteral("darkgreen"))
                                    : (darkWindow ? QStringLiteral("lightsalmon") : QStringLiteral("darkred"));
  lblRegistered->setStyleSheet(QStringLiteral("color: ") + colour);
}

void TdlgDwgMgr_Base::ApplyInitialSettings() {
  TJebCustomDrawingList& list = *fDrawingList;
  const int units = DefaultUnits();
  // Dual scale is turned on only when "Use Dual Scales" is checked and "On" is selected.
  list.SetDualScale(UseDualScaleDefault() && DualScaleDefault());
  list.SetUnits(units);
  list.SetRounding(DefaultLengthRounding());
  list.SetRoundUp(DefaultRoundUp());
}

void TdlgDwgMgr_Base::RestoreToSetupValues() {
  const TDwgMgrSetupDefaults& defaults = SetupDefaults;
  SetDefaultUnits(defaults.Units);
  SetDefaultLengthRounding(defaults.LengthRounding);
  SetDefaultRoundUp(defaults.RoundUp);
  SetUseDualScaleDefault(defaults.UseDualScale);
  SetDualScaleDefault(defaults.DualScale);
  // The report titles are indexed from 0 while the caption lines run from 1 to 3.
  for (int line = 1; line <= 3; ++line) SetPrintCaption(line, defaults.ReportTitle[line - 1]);
}

void TdlgDwgMgr_Base::DrawingUnitsChanged() {
  // Does nothing while the widgets are being filled or while fIgnoreLBChange is set.
  if (fFilling || fIgnoreLBChange) return;
  const int units = DrawingUnits();
  FillRoundingList(*cmbRounding_Dwg, units);
  TJebCustomDrawingList& list = *fDrawingList;
  list.SetUnits(units);
  // The old scale does not apply to the new units, so both scales and the rounding are cleared and
  // the label and combo are reset to match.
  list.SetScale(QString());
  list.SetScaleY(QString());
  list.SetRounding(0);
  lblScale->setText(QStringLiteral("Scale:"));
  cmbRounding_Dwg->setCurrentIndex(0);
}

void TdlgDwgMgr_Base::DrawingRoundingChosen() {
  if (fFilling) return;
  const int code = GetRoundingCode(cmbRounding_Dwg->currentIndex(), fDrawingList->Units_Dwg());
  // An index with no rounding code for the drawing's units gives a negative code, which is not
  // written.
  if (code >= 0) fDrawingList->SetRounding(code);
}

}  // namespace tallyfox
