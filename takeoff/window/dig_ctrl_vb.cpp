/*
 * Builds and runs the digitizer takeoff window: a menu bar, a ribbon of read-outs, scale labels
 * and takeoff, style, rounding and finish groups, two status bars and a drawing panel. Every
 * command is a window action, and the menus and ribbon buttons share it. StartFunction sets the
 * window up for one tablet action and shows it modally, while points, annotations and most
 * commands go through fFlow, which gets the draw list along with the window. The draw list comes
 * in through SetDrawList and may be null, so most accessors fall back to a fixed value without it.
 * The position saver, the shortcut saver and the annotate, shortcut-editor and style-legend
 * dialogs all take the INI file passed to SetINIFile.
 */
#include "takeoff/window/dig_ctrl_vb.h"

#include "foundation/controls/color_box.h"
#include "foundation/controls/elided_label.h"
#include "foundation/controls/jeb_negative_edit.h"
#include "foundation/placement/form_pos_saver.h"
#include "foundation/settings/jeb_saver.h"
#include "model/engine/length_rounding.h"
#include "model/records/drawing_list.h"
#include "platform/ui/clock.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/screen_facts.h"
#include "takeoff/dialogs/jeb_annotate_dlg.h"
#include "takeoff/shortcuts/action_shortcuts.h"
#include "takeoff/shortcuts/shortcut_editor_dlg.h"
#include "takeoff/window/command_keys_first.h"
#include "takeoff/window/flow_tables.h"
#include "takeoff/window/ribbon_pictures.h"
#include "takeoff/window/status_panels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallyfox {

namespace {

constexpr int kHelpContext = 182;
constexpr int kAnnotateHelpContext = 1440;

// A range test on the enum's order: each tablet action declared from taCount through taArea counts
// as measuring.
bool MeasuringMode(TTabletAction mode) { return mode >= taCount && mode <= taArea; }

// Negative shows yellow text on a red filled background. Positive copies the parent's window
// colour and turns autofill off, so the label matches its group again; this case needs a parent
// widget.
void SetLabelColors(TJebNegLabel& label, bool negative) {
  QPalette palette = label.palette();
  if (negative) {
    palette.setColor(QPalette::Window, Qt::red);
    label.SetFontColor(Qt::yellow);
  } else {
    palette.setColor(QPalette::Window, label.parentWidget()->palette().color(QPalette::Window));
    label.SetFontColor(Qt::black);
  }
  label.setPalette(palette);
  label.setAutoFillBackground(negative);
}

}  // namespace

// The actions must exist before CreateLayout, which puts them on buttons and menus.
// ApplyRibbonHeight(false) sizes the pager without letting messages run while the window is still
// half built.
TfrmDigCtrl_VB::TfrmDigCtrl_VB(QWidget* parent)
    : ui::Form(parent),
      fFlow(*this),
      fAnnotateDlg(new TJebAnnotateDlg(this)),
      fFormPosSaver1(new TFormPosSaver(this)),
      fJebSaver3(new TJebSaver(this)),
      fShortcutEditorDlg1(new TShortcutEditorDlg(this)),
      fStyleLegendDlg(StyleWidgets().CreateStyleLegend(this)) {
  setObjectName(QStringLiteral("frmDigCtrl_VB"));
  setWindowTitle(QStringLiteral("Digitizer Control"));
  SetHelpContext(kHelpContext);
  CreateActions();
  CreateLayout();
  ApplyRibbonColors();
  ApplyRibbonHeight(false);

  fAnnotateDlg->setObjectName(QStringLiteral("AnnotateDlg"));
  fAnnotateDlg->SetINISection(QStringLiteral("Annotate Dialog"));
  fAnnotateDlg->SetHelpContext(kAnnotateHelpContext);
  fAnnotateDlg->SetUseRegistry(false);
  fFormPosSaver1->setObjectName(QStringLiteral("FormPosSaver1"));
  fFormPosSaver1->SetUseRegistry(false);
  // These defaults match the resize(590, 411) at the end of the constructor.
  fFormPosSaver1->SetDefaultLeft(25);
  fFormPosSaver1->SetDefaultTop(100);
  fFormPosSaver1->SetDefaultWidth(590);
  fFormPosSaver1->SetDefaultHeight(411);
  fFormPosSaver1->SetUsePlacement(false);
  // Restoring and saving the position also restores and saves the window's own options.
  fFormPosSaver1->SetRestoring([this](QObject*) { RestoreOptions(); });
  fFormPosSaver1->SetSaving([this](QObject*) { SaveOptions(); });
  fJebSaver3->setObjectName(QStringLiteral("JebSaver3"));
  fJebSaver3->SetIniSection(QStringLiteral("Keyboard Shortcuts"));
  fJebSaver3->SetUseRegistry(false);
  // The shortcut saver reads and writes the shortcuts of this window's actions under its Keyboard
  // Shortcuts section.
  fJebSaver3->SetRestoring([this](QObject*) { RestoreActionShortcuts(*fJebSaver3, *this); });
  fJebSaver3->SetSaving([this](QObject*) { SaveActionShortcuts(*fJebSaver3, *this); });
  fShortcutEditorDlg1->setObjectName(QStringLiteral("ShortcutEditorDlg1"));
  fShortcutEditorDlg1->SetActionList(this);
  fShortcutEditorDlg1->SetRecurse(false);
  fShortcutEditorDlg1->SetShowNotVisible(false);
  fShortcutEditorDlg1->SetINISection(QStringLiteral("Shortcut Editor"));
  fShortcutEditorDlg1->SetUseRegistry(false);
  // Each reserved shortcut is copied into the editor by index, and the used count is then set to
  // the same size.
  for (int i = 0; i < ReservedShortCuts().size(); ++i) fShortcutEditorDlg1->setUsedShortCuts(i, ReservedShortCuts()[i]);
  fShortcutEditorDlg1->SetUsedShortCutsSize(static_cast<int>(ReservedShortCuts().size()));
  // A caption of its own: an empty one would blank the legend's.
  fStyleLegendDlg->SetCaption(QStringLiteral("Style Legend"));
  fStyleLegendDlg->SetINISection(QStringLiteral("Style Legend"));
  fStyleLegendDlg->SetUseRegistry(false);
  fStyleLegendDlg->SetStyleset(&fStyleSet);
  // Closing the legend clears the option, so PrepareShow and changeEvent stop reopening it until
  // it is wanted again.
  fStyleLegendDlg->OnDialogClose = [this](QObject*) { fShowStyleLegend = false; };

  // Start values for the read-outs before any takeoff: the count as a whole number, length and
  // area with one decimal.
  Edit1->setText(QStringLiteral("0"));
  Edit2->setText(QStringLiteral("0.0"));
  Edit3->setText(QStringLiteral("0.0"));
  resize(590, 411);
}

TfrmDigCtrl_VB::~TfrmDigCtrl_VB() = default;

// Each action is added to the window, so its shortcut works while the window is active and
// GiveCommandsKeysFirst finds it in window.actions(). A null execute leaves the caller to connect
// triggered itself. One ShortCut can become several key sequences.
QAction* TfrmDigCtrl_VB::MakeAction(const char* name, const char* caption, keys::ShortCut shortcut,
                                    const char* hint, void (TfrmDigCtrl_VB::*execute)()) {
  auto* action = new QAction(QString::fromLatin1(caption), this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys::ShortCutToKeySequences(shortcut));
  action->setToolTip(QString::fromLatin1(hint));
  addAction(action);
  if (execute) connect(action, &QAction::triggered, this, [this, execute] { ui::Guarded([&] { (this->*execute)(); }); });
  return action;
}

void TfrmDigCtrl_VB::CreateActions() {
  using W = TfrmDigCtrl_VB;
  // Shortcuts combine modifier flags and a key code by OR, as in kCtrlAlt | 'A'.
  constexpr keys::ShortCut kCtrlAlt = keys::scCtrl | keys::scAlt;
  constexpr keys::ShortCut kNumMinus = 109;
  constexpr keys::ShortCut kNumPlus = 107;
  constexpr keys::ShortCut kF4 = 115;
  actCloseArea_EndLine = MakeAction("actCloseArea_EndLine", "&Close Area/End Line", 13, "",
                                    &W::actCloseArea_EndLineExecute);
  actDeleteLast = MakeAction("actDeleteLast", "&Delete Last Point", 8,
                             "Delete last point", &W::actDeleteLastExecute);
  actDeleteAll = MakeAction("actDeleteAll", "Delete &All Points", 36, "", &W::actDeleteAllExecute);
  // Resume, Negative and Positive pass a null execute and connect their own lambdas, because they
  // call methods that take an argument and the execute pointer takes none.
  actResumeDrawing = MakeAction("actResumeDrawing", "&ResumeDrawing", 0, "", nullptr);
  connect(actResumeDrawing, &QAction::triggered, this, [this] { ui::Guarded([this] { EnableTablet(true); }); });
  actArc = MakeAction("actArc", "Arc", kCtrlAlt | 'A', "Draw an arc", &W::actArcExecute);
  actNegative = MakeAction("actNegative", "Negative area or line", kNumMinus,
                           "Negative area or line ", nullptr);
  connect(actNegative, &QAction::triggered, this, [this] { ui::Guarded([this] { SetNegative(true); }); });
  // Checkable, so ShowNegative can tick it while negative mode is on.
  actNegative->setCheckable(true);
  actPositive = MakeAction("actPositive", "Positive area or line", kNumPlus,
                           "Positive area or line ", nullptr);
  connect(actPositive, &QAction::triggered, this, [this] { ui::Guarded([this] { SetNegative(false); }); });
  actCircle = MakeAction("actCircle", "Circle", kCtrlAlt | 'C', "Draw a circle",
                         &W::actCircleExecute);
  actRectangle = MakeAction("actRectangle", "Rectangle", kCtrlAlt | 'R',
                            "Draw a rectangle", &W::actRectangleExecute);
  actClose = MakeAction("actClose", "&Close (OK)", keys::scCtrl | kF4,
                        "Close window and accept changes", &W::actCloseExecute);
  actCancel = MakeAction("actCancel", "E&xit (Cancel)", keys::scAlt | kF4,
                         "Close window and cancel changes", &W::actCancelExecute);
  actAnnotate = MakeAction("actAnnotate", "Annotate", kCtrlAlt | 'N',
                           "Add annotation to takeoff", &W::actAnnotateExecute);
  actHighlight = MakeAction("actHighlight", "Highlight", kCtrlAlt | 'H',
                            "Highlight area on drawing", &W::actHighlightExecute);
  actHighlight->setCheckable(true);
  CreateStyleActions();
  actStopTakeoff = MakeAction("actStopTakeoff", "Stop Takeoff", 35, "", &W::actStopTakeoffExecute);
  actSelectObject =
      MakeAction("actSelectObject", "Select Object", 0, "Select Object", &W::actSelectObjectExecute);
  actSelectObject->setCheckable(true);
  actTOHelp = MakeAction("actTOHelp", "Help on Takeoff Window...", 0, "", &W::actTOHelpExecute);
  DescribeActions();
}

// Needs CreateActions first, because the menus and ribbon buttons take the action pointers. From
// top to bottom the rows are the menu, the ribbon pager, the info bar, the drawing panel (the only
// row that stretches) and the digitizer prompt.
void TfrmDigCtrl_VB::CreateLayout() {
  mnuMain = new QMenuBar(this);
  mnuMain->setObjectName(QStringLiteral("mnuMain"));
  CreateFileMenu();
  CreateEditMenu();
  CreateOptionsMenu();
  CreateViewMenu();
  CreateStylesMenu();
  CreateHelpMenu();

  AdvToolBarPager1 = new QWidget(this);
  AdvToolBarPager1->setObjectName(QStringLiteral("AdvToolBarPager1"));
  auto* pager = new QVBoxLayout(AdvToolBarPager1);
  pager->setContentsMargins(0, 0, 0, 0);
  AdvToolBarPage1 = new TRibbonPage(AdvToolBarPager1);
  AdvToolBarPage1->setObjectName(QStringLiteral("AdvToolBarPage1"));
  // The pager is kept one pixel taller than the page, the same +1 that ApplyRibbonHeight uses.
  AdvToolBarPage1->OnHeightChange = [this](int height) { AdvToolBarPager1->setFixedHeight(height + 1); };
  pager->addWidget(AdvToolBarPage1, 0, Qt::AlignTop);
  TRibbonPage& ribbon = *AdvToolBarPage1;

  // The read-outs stacked, so that the count, the length and the area are
  // all in sight whatever the takeoff.
  atbMeasurement = new TRibbonGroup("atbMeasurement", QStringLiteral("Measurement"), AdvToolBarPage1);
  lblCount = new QLabel(QStringLiteral("Count:"), atbMeasurement);
  lblCount->setObjectName(QStringLiteral("lblCount"));
  lblLength = new TJebNegLabel(atbMeasurement);
  lblLength->setText(QStringLiteral("Length:"));
  lblLength->setObjectName(QStringLiteral("lblLength"));
  lblArea = new TJebNegLabel(atbMeasurement);
  lblArea->setText(QStringLiteral("Area:"));
  lblArea->setObjectName(QStringLiteral("lblArea"));
  Edit1 = new QLineEdit(atbMeasurement);
  Edit2 = new QLineEdit(atbMeasurement);
  Edit3 = new QLineEdit(atbMeasurement);
  // n names the boxes Edit1 to Edit3 in row order, matching the member each box is assigned to.
  int n = 1;
  for (auto [label, box] : {std::pair<QLabel*, QLineEdit*>{lblCount, Edit1}, {lblLength, Edit2}, {lblArea, Edit3}}) {
    box->setObjectName(QStringLiteral("Edit%1").arg(n++));
    ui::LayOutUnshaped(*box);
    box->setReadOnly(true);
    // Wide enough for a value like 000,000.00 in the box's own font, plus 12 pixels. For example,
    // text 60 pixels wide gives a box 72 pixels wide.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000,000.00")) + 12);
    label->setMargin(1);
    atbMeasurement->AddRow(label, box);
    // The boxes are read-only but can still take the focus, and focused they would keep keys such
    // as Home, End and Backspace from the commands.
    GiveCommandsKeysFirst(*this, *box);
  }
  ribbon.AddGroup(atbMeasurement);

  atbScale = new TRibbonGroup("atbScale", QStringLiteral("Scale"), AdvToolBarPage1);
  Label4 = new QLabel(atbScale);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label3 = new QLabel(atbScale);
  Label3->setObjectName(QStringLiteral("Label3"));
  atbScale->AddRow(Label4);
  atbScale->AddRow(Label3);
  ribbon.AddGroup(atbScale);

  atbTakeoff = new TRibbonGroup("atbTakeoff", QStringLiteral("Takeoff"), AdvToolBarPage1);
  // Short captions, so that the group fits beside the read-outs; the
  // menus keep the actions' own. Negative and Resume show their picture
  // alone: each carries the opposite action in turn.
  const struct {
    const char* name;
    QAction* action;
    TRibbonPicture picture;
    const char* caption;
  } takeoffButtons[] = {
      {"btnArc", actArc, TRibbonPicture::Arc, "Arc"},
      {"btnCircle", actCircle, TRibbonPicture::Circle, "Circle"},
      {"btnRectangle", actRectangle, TRibbonPicture::Rectangle, "Rectangle"},
      {"btnAnnotate", actAnnotate, TRibbonPicture::Annotate, "Annotate"},
      {"btnHighlight", actHighlight, TRibbonPicture::Highlight, "Highlight"},
      {"btnNegative", actNegative, TRibbonPicture::Negative, ""},
      {"btnDeleteLast", actDeleteLast, TRibbonPicture::DeleteLast, "Delete Last"},
      {"btnResumeDrawing", actResumeDrawing, TRibbonPicture::Resume, ""},
      {"btnSelectObject", actSelectObject, TRibbonPicture::SelectObject, "Select"},
  };
  // The Negative button is kept in btnNegative because ShowNegative and UpdateControls later swap
  // its action and press it.
  for (const auto& [name, action, picture, caption] : takeoffButtons) {
    action->setIcon(RibbonPicture(picture));
    QToolButton* button = atbTakeoff->AddButton(name, action, QString::fromLatin1(caption));
    if (action == actNegative) btnNegative = button;
  }
  // Positive has no button of its own; it still needs an icon because ShowNegative sets it as the
  // Negative button's default action.
  actPositive->setIcon(RibbonPicture(TRibbonPicture::Positive));
  ribbon.AddGroup(atbTakeoff);

  CreateStyleTools(ribbon);
  CreateRoundingTools(ribbon);

  atbFinish = new TRibbonGroup("atbFinish", QString(), AdvToolBarPage1);
  actClose->setIcon(RibbonPicture(TRibbonPicture::OK));
  actCancel->setIcon(RibbonPicture(TRibbonPicture::Cancel));
  actTOHelp->setIcon(RibbonPicture(TRibbonPicture::Help));
  btnOK = atbFinish->AddButton("btnOK", actClose, QStringLiteral("OK"));
  btnCancel = atbFinish->AddButton("btnCancel", actCancel, QStringLiteral("Cancel"));
  btnHelp = atbFinish->AddButton("btnHelp", actTOHelp, QStringLiteral("Help"));
  ribbon.AddGroup(atbFinish);
  SetCancelButton(btnCancel);
  CreatePopupMenu();

  sbInfo = new QStatusBar(this);
  sbInfo->setObjectName(QStringLiteral("sbInfo"));
  sbInfo->setSizeGripEnabled(false);
  // Four info panels. ShowStyleName writes panel 1 and ShowScale writes panel 3.
  for (int i = 0; i < 4; ++i) {
    sbInfoPanels[i] = new TElidedLabel(sbInfo);
    sbInfoPanels[i]->setObjectName(QStringLiteral("sbInfoPanel%1").arg(i));
  }
  KeepPanelsInTenths(*sbInfo, sbInfoPanels);
  pnlMain = new QWidget(this);
  pnlMain->setObjectName(QStringLiteral("pnlMain"));
  auto* drawingArea = new QHBoxLayout(pnlMain);
  drawingArea->setContentsMargins(0, 0, 0, 0);
  drawingArea->setSpacing(0);
  CreateStylePalette(*drawingArea);
  sbDigitizer = new QStatusBar(this);
  sbDigitizer->setObjectName(QStringLiteral("sbDigitizer"));
  sbDigitizerPrompt = new TElidedLabel(sbDigitizer);
  sbDigitizerPrompt->setObjectName(QStringLiteral("sbDigitizerPrompt"));
  sbDigitizer->addWidget(sbDigitizerPrompt, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(mnuMain);
  layout->addWidget(AdvToolBarPager1);
  layout->addWidget(sbInfo);
  layout->addWidget(pnlMain, 1);
  layout->addWidget(sbDigitizer);
}

// ---- The takeoff

int TfrmDigCtrl_VB::StartFunction(const QString& sCaption, TTabletAction tAction) {
  // Returns mrCancel when there is no draw list or the user refuses to drop a takeoff of another
  // kind. Otherwise it returns OpenTablet's nonzero result, and the window is not shown, or else
  // ShowTakeoff's modal result.
  TJebCustomDrawListVB* drawList = DrawList();
  if (!drawList) return ui::mrCancel;
  // Other drawings' cells show only when the option is on and the action measures or displays.
  SetAllCells(fShowAllTakeoffs && (MeasuringMode(tAction) || tAction == taDisplay));
  lblArea->setText(tAction == taSecLine ? QStringLiteral("Last:") : QStringLiteral("Area:"));
  actResumeDrawing->setEnabled(MeasuringMode(tAction));
  setWindowTitle(sCaption);
  int result = 0;
  // Each start begins in positive mode, even one the user then cancels.
  SetNegative(false);
  // Only actions other than none, scale, print and display ask before replacing; ConfirmReplace
  // may delete every point.
  if (tAction != taNone && tAction != taScale && tAction != taPrint && tAction != taDisplay &&
      !ConfirmReplace(tAction))
    return ui::mrCancel;

  SetTabletAction(tAction);
  mnuEdit->setEnabled(tAction != taNone && tAction != taScale);
  if (!MeasuringMode(tAction)) {
    Label4->clear();
    Label3->clear();
    sbInfoPanels[3]->clear();
  }
  pnlMain->setVisible(tAction != taScale);

  // None and print stop digitizing and clear the read-outs. result stays 0, so the window is still
  // shown, but the tablet is not enabled.
  if (tAction == taNone || tAction == taPrint) {
    StopDigitizing();
    SetModalResult(ui::mrNone);
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) box->clear();
    Label4->clear();
    Label3->clear();
  } else {
    TJebPointList* list = drawList->CurrentList();
    if (tAction == taScale) {
      // Scale starts from an empty point list; the other actions hand the mode to the draw list
      // instead.
      if (list) list->Clear();
    } else {
      drawList->SetTabletAction(tAction);
    }
    Edit1->setText(drawList->digCountString());
    Edit2->clear();
    Edit3->clear();
    // With no points, area always resets to 0 and length resets too, except for count and
    // continuous-line takeoffs. With points, the quantities are recalculated for the action.
    if (!list || list->IsEmpty()) {
      if (tAction != taCount && tAction != taContLine) drawList->SetdigLength(0);
      drawList->SetdigArea(0);
    } else {
      ReCalculate(tAction);
    }
    // A nonzero result skips UpdateControls and the show, and is returned as it is.
    result = OpenTablet();
  }
  if (result == 0) {
    UpdateControls();
    if (tAction != taNone && tAction != taPrint) EnableTablet(true);
    result = ShowTakeoff();
  }
  return result;
}

// Needs a draw list. It asks only when the draw list holds a takeoff of another kind that is
// neither none nor display. OK deletes every point and Cancel returns false. For example, holding
// an area and starting a count asks; starting another area does not.
bool TfrmDigCtrl_VB::ConfirmReplace(TTabletAction tAction) {
  TJebCustomDrawListVB* drawList = DrawList();
  const TTabletAction held = drawList->TabletAction();
  if (held == taNone || held == taDisplay || held == tAction) return true;
  if (ui::MessageDlg(ReplaceQuestion(held, tAction), ui::MsgDlgType::Warning, ui::mbOK | ui::mbCancel, 0) != ui::mrOk)
    return false;
  drawList->DeleteAll();
  return true;
}

int TfrmDigCtrl_VB::ShowTakeoff() {
  PrepareShow();
  return ShowModal();
}

// Print previews first. Each show resets the drawing state: no draw action, highlight off and
// unticked, and points hidden.
void TfrmDigCtrl_VB::PrepareShow() {
  TJebCustomDrawListVB* drawList = DrawList();
  if (!drawList) return;
  if (TabletAction() == taPrint) drawList->Preview();
  fAnnotateDlg->SetHelpFile(HelpFile());
  fStyleSet.HelpFile = HelpFile();
  SetDrawAction(daNone);
  fFlow.ResetHighlight();
  actHighlight->setChecked(false);
  drawList->SetShowPoints(false);
  ShowStyleTools(GetUseStyles());
  UpdateStylePalette();
  // The legend is cleared and opened only when the option is on and the action measures.
  if (fShowStyleLegend && MeasuringMode(TabletAction())) {
    fStyleLegendDlg->StyleLegendClear();
    OpenStyleLegend();
  }
  RefreshStyleControls();
  UpdateControls();
  ShowScale();
  // Unlike the call in ApplyTheme, no messages run here.
  ApplyRibbonHeight(false);
}

// With no draw list or no drawing list, the legend opens with a null cell list.
void TfrmDigCtrl_VB::OpenStyleLegend() {
  TJebCustomDrawingList* drawings = DrawList() ? DrawList()->drawinglist() : nullptr;
  fStyleLegendDlg->StyleLegendOpen(drawings ? drawings->celllist() : nullptr, pnlMain);
}

// Needs a draw list. Panel 3 repeats both labels joined by two spaces.
void TfrmDigCtrl_VB::ShowScale() {
  const TJebCustomDrawListVB* drawList = DrawList();
  const bool dual = drawList->DualScale();
  Label4->setText(ScaleLabelText(drawList->Scale(), dual, drawList->YScale(), drawList->Units()));
  Label3->setText(FactorLabelText(drawList->Factor(), dual, drawList->FactorY()));
  sbInfoPanels[3]->setText(Label4->text() + QStringLiteral("  ") + Label3->text());
}

// fFlow keeps its own pointer, so setting the list here keeps the window and fFlow in step.
void TfrmDigCtrl_VB::SetDrawList(TJebCustomDrawListVB* drawList) {
  fDrawList = drawList;
  fFlow.SetDrawList(drawList);
}

void TfrmDigCtrl_VB::SetAllCells(bool all) {
  if (fDrawList) fDrawList->AllCells = all;
}

void TfrmDigCtrl_VB::AddPoint(double X, double Y, bool bClose) { fFlow.AddPoint(X, Y, bClose); }

// Without a draw list the value passes through unrounded; otherwise the units, rounding and
// round-up come from the list.
double TfrmDigCtrl_VB::RoundLength(double value) {
  const TJebCustomDrawListVB* drawList = DrawList();
  return drawList ? tallyfox::RoundLength(value, drawList->Units(), drawList->Rounding(), drawList->RoundUp()) : value;
}

// Every line of the annotate dialog goes in order, with its font, to fFlow at the given point.
void TfrmDigCtrl_VB::AddAnnotation(double X, double Y) {
  QStringList lines;
  for (int i = 0; i < fAnnotateDlg->Count(); ++i) lines << fAnnotateDlg->getLine(i);
  fFlow.AddAnnotation(X, Y, fAnnotateDlg->FontInfo(), lines);
}

// ---- Commands

void TfrmDigCtrl_VB::actDeleteAllExecute() { fFlow.DeleteAll(mnuEdit->isEnabled()); }

void TfrmDigCtrl_VB::actHighlightExecute() {
  // The check mark is then set from fFlow's state rather than toggled, so it shows whatever fFlow
  // reports.
  fFlow.Highlight();
  fFlow.RunCommand([this] { actHighlight->setChecked(fFlow.HighlightChecked()); });
}

// A nonempty refusal from CloseCheck is shown with kCloseCheckEnding added, and the window stays
// open. While fbtnBusy is set, OK leaves the modal result alone, and so does Cancel below.
void TfrmDigCtrl_VB::actCloseExecute() {
  fFlow.RunCommand([this] {
    const QString refusal = fFlow.CloseCheck();
    if (!refusal.isEmpty()) {
      ui::MessageDlg(refusal + QLatin1String(kCloseCheckEnding), ui::MsgDlgType::Warning, ui::mbOK, 0);
      return;
    }
    if (!fbtnBusy.IsSet()) SetModalResult(ui::mrOk);
  });
}

void TfrmDigCtrl_VB::actCancelExecute() {
  fFlow.RunCommand([this] {
    if (!fbtnBusy.IsSet()) SetModalResult(ui::mrCancel);
  });
}

void TfrmDigCtrl_VB::actSelectObjectExecute() {
  TJebCustomDrawListVB* drawList = DrawList();
  if (!drawList) return;
  const TTabletAction mode = TabletAction();
  // With an open continuous line or area, the user must confirm first, and OK closes the shape
  // through actCloseArea_EndLine before points toggle.
  if ((mode == taContLine || mode == taArea) && !ShapeMayStartAfter(drawList->LastDrawAction())) {
    if (ui::MessageDlgCaption(QStringLiteral("Close Area or Line"),
                              QStringLiteral("Selecting an object requires closing the current area or ending the "
                                             "current line. Press Cancel to complete the current area or line before "
                                             "selecting an object. Press OK to continue."),
                              ui::MsgDlgType::Confirmation, ui::mbOK | ui::mbCancel, 0) != ui::mrOk)
      return;
    actCloseArea_EndLine->trigger();
  }
  drawList->SetShowPoints(!drawList->ShowPoints());
  actSelectObject->setChecked(drawList->ShowPoints());
  // Found by the object name set in CreateLayout; a missing button is skipped.
  if (QToolButton* button = findChild<QToolButton*>(QStringLiteral("btnSelectObject")))
    button->setDown(drawList->ShowPoints());
}

void TfrmDigCtrl_VB::UpdateControls() {
  // Rectangle shares the circle flag and Positive the negative flag; the measurement, scale and
  // both style groups all follow measurementTools.
  const CommandStates c = fFlow.Commands(mnuEdit->isEnabled());
  actSelectObject->setEnabled(c.selectObject);
  actSelectObject->setChecked(c.selectObjectChecked);
  actDeleteLast->setEnabled(c.deleteLast);
  actCloseArea_EndLine->setEnabled(c.closeArea);
  actArc->setEnabled(c.arc);
  actCircle->setEnabled(c.circle);
  actRectangle->setEnabled(c.circle);
  actNegative->setEnabled(c.negative);
  actPositive->setEnabled(c.negative);
  btnNegative->setDown(c.negativeChecked);
  actAnnotate->setEnabled(c.annotate);
  actHighlight->setEnabled(c.highlight);
  atbMeasurement->setEnabled(c.measurementTools);
  atbScale->setEnabled(c.measurementTools);
  atbStyle->setEnabled(c.measurementTools);
  atbStyle_Simple->setEnabled(c.measurementTools);
}

// ---- Closing and messages

void TfrmDigCtrl_VB::FormClose() {
  // Any close whose result is none, cancel or abort ends as cancel. Digitizing stops only for
  // other results, such as OK.
  const int result = ModalResult();
  if (result == ui::mrNone || result == ui::mrCancel || result == ui::mrAbort) SetModalResult(ui::mrCancel);
  if (GetTabletOpen() && ModalResult() != ui::mrCancel) StopDigitizing();
  fStyleLegendDlg->StyleLegendClose();
  // fFlow goes back to taNone on every close.
  fFlow.SetTabletAction(taNone);
}

void TfrmDigCtrl_VB::hideEvent(QHideEvent* event) {
  ui::Form::hideEvent(event);
  // Hiding the window hides the legend too.
  fStyleLegendDlg->StyleLegendHide();
}

// Minimised, the legend goes; restored or maximised, it comes back while it
// is wanted. Hiding frees the legend, so the option is what tells.
void TfrmDigCtrl_VB::changeEvent(QEvent* event) {
  ui::Form::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  ui::Guarded([this] {
    if (isMinimized()) {
      fStyleLegendDlg->StyleLegendHide();
    } else if (isVisible() && fShowStyleLegend && MeasuringMode(TabletAction()) && !fStyleLegendDlg->LegendVisible()) {
      OpenStyleLegend();
    }
  });
}

void TfrmDigCtrl_VB::HandleMessage(ui::Message& message) {
  // Posted by ScaleMeasured; pending messages run before digitizing stops.
  if (message.msg == WM_STOPDIGITIZING) {
    fFlow.RunPendingMessages();
    StopDigitizing();
    return;
  }
  if (message.msg == WM_RESTORELEGEND) {
    // A first WM_RESTORELEGEND, with any wParam but 1, is posted again with wParam 1, so the base
    // handler and the restore run only when it comes back, behind what was already queued.
    if (message.wParam != 1) {
      ui::PostMessage(this, WM_RESTORELEGEND, 1, 1);
      return;
    }
    ui::Form::HandleMessage(message);
    fStyleLegendDlg->StyleLegendRestore();
    return;
  }
  ui::Form::HandleMessage(message);
}

// ---- TTakeoffHost

void TfrmDigCtrl_VB::ShowQuantity(TQuantityBox box, const QString& text) {
  // Any box other than Count or Length goes to Edit3, the area box.
  QLineEdit* const shown = box == TQuantityBox::Count ? Edit1 : box == TQuantityBox::Length ? Edit2 : Edit3;
  // Setting a line edit's text lays it out and paints it again, even the
  // same text: a quantity a point leaves as it was costs nothing.
  if (shown->text() != text) shown->setText(text);
}

void TfrmDigCtrl_VB::ShowNegative(bool negative) {
  const TTabletAction kind = DrawList() ? DrawList()->TabletAction() : taNone;
  // Length turns red only for continuous and secondary lines, area only for area takeoffs; other
  // kinds keep normal colours even in negative mode.
  SetLabelColors(*lblLength, negative && (kind == taContLine || kind == taSecLine));
  SetLabelColors(*lblArea, negative && kind == taArea);
  // The Negative button and menu item turn negative mode off while it is on.
  QAction* const shown = negative ? actPositive : actNegative;
  QAction* const hidden = negative ? actNegative : actPositive;
  // setDefaultAction copies the action's text onto the button, so the text is cleared again to
  // leave the picture alone.
  btnNegative->setDefaultAction(shown);
  btnNegative->setText(QString());
  btnNegative->setDown(negative);
  // shown goes in before hidden, and then hidden is removed, so the item keeps its place; if
  // hidden is not in the menu, nothing changes.
  if (mnuEdit->actions().contains(hidden)) {
    mnuEdit->insertAction(hidden, shown);
    mnuEdit->removeAction(hidden);
  }
  actNegative->setChecked(negative);
}

// Posted rather than handled at once, so digitizing stops only once control is back in the message
// loop.
void TfrmDigCtrl_VB::ScaleMeasured() { ui::PostMessage(this, WM_STOPDIGITIZING); }

void TfrmDigCtrl_VB::ProcessMessages() { ui::ProcessMessages(); }

void TfrmDigCtrl_VB::ShowFailure(std::exception_ptr failure) { ui::ShowException(failure); }

// ---- Properties

double TfrmDigCtrl_VB::digCount() const { return DrawList() ? DrawList()->digCount() : 0; }
// Without a draw list each quantity and factor reads 0.
double TfrmDigCtrl_VB::digLength() const { return DrawList() ? DrawList()->digLength() : 0; }
double TfrmDigCtrl_VB::digArea() const { return DrawList() ? DrawList()->digArea() : 0; }
double TfrmDigCtrl_VB::AdjFactor() const { return DrawList() ? DrawList()->AdjFactor() : 0; }
double TfrmDigCtrl_VB::AdjFactorY() const { return DrawList() ? DrawList()->AdjFactorY() : 0; }

// ---- Styles, options and look

bool TfrmDigCtrl_VB::GetUseStyles() const { return fDrawList && fDrawList->UseStyles; }

void TfrmDigCtrl_VB::SetUseStyles(bool use) {
  if (fDrawList) fDrawList->UseStyles = use;
  ShowStyleTools(use);
}

// Without a draw list GetStyle gives 1 and ChangeStyle gives 3.
int TfrmDigCtrl_VB::GetStyle() const { return fDrawList ? fDrawList->Style() : 1; }

void TfrmDigCtrl_VB::SetStyle(int style) {
  // Setting the style it already has is skipped, so SelectShownStyle runs only on a change.
  if (!fDrawList || style == fDrawList->Style()) return;
  fDrawList->SetStyle(style);
  SelectShownStyle();
}

int TfrmDigCtrl_VB::ChangeStyle(int iNewStyle) { return fDrawList ? fDrawList->ChangeStyle(iNewStyle) : 3; }

void TfrmDigCtrl_VB::ChangeDrawingIndex(int iNewIndex) {
  if (fDrawList) fDrawList->ChangeDrawingIndex(iNewIndex);
}

QString TfrmDigCtrl_VB::extDrawingName(const QString& newSRC) {
  return fDrawList ? fDrawList->ExtDrawingName(newSRC) : QString();
}

bool TfrmDigCtrl_VB::getHidden(int iDwg) const { return fDrawList && fDrawList->Hidden(iDwg); }

void TfrmDigCtrl_VB::ShowStyleName() {
  // The name shows only when the list uses styles and a style is selected; otherwise panel 1 is
  // cleared.
  const bool named = fDrawList && fDrawList->StylesInUse() && fStyleSet.StyleIndex() >= 0;
  sbInfoPanels[1]->setText(named ? fStyleSet.StyleName() : QString());
}

int TfrmDigCtrl_VB::LineColor() const { return fDrawList ? fDrawList->LineColor() : 0; }

void TfrmDigCtrl_VB::DisplayLineColor(int color) {
  if (fDrawList) fDrawList->SetLineColor(color);
  // The colour box follows even when there is no draw list.
  ColorBox1->SetSelected(color);
}

bool TfrmDigCtrl_VB::RoundUp() const { return fDrawList && fDrawList->RoundUp(); }

void TfrmDigCtrl_VB::SetRoundUp(bool roundUp) {
  if (fDrawList) fDrawList->SetRoundUp(roundUp);
}

void TfrmDigCtrl_VB::ApplyTheme(const QString& themeName, int excelVersion) {
  // The theme and spreadsheet version choose the ribbon style, which the palette, the colours and
  // the height then follow.
  fRibbonStyle = RibbonStyleForTheme(themeName, excelVersion);
  StylePalette->SetComponentStyle(static_cast<int>(fRibbonStyle));
  ApplyRibbonColors();
  ApplyRibbonHeight(true);
}

void TfrmDigCtrl_VB::ApplyRibbonColors() {
  const TRibbonColors colors = RibbonColors(fRibbonStyle);
  AdvToolBarPage1->SetColors(colors);
  // The style palette's panel and buttons in the ribbon's colours.
  QPalette palette = pnlStylePalette->palette();
  palette.setColor(QPalette::Window, colors.pageBottom);
  palette.setColor(QPalette::WindowText, colors.captionText);
  palette.setColor(QPalette::Button, colors.captionBand);
  palette.setColor(QPalette::ButtonText, colors.captionText);
  pnlStylePalette->setPalette(palette);
  pnlStylePalette->setAutoFillBackground(true);
}

void TfrmDigCtrl_VB::ApplyRibbonHeight(bool processMessages) {
  // For example, 2 rows at 30 pixels give a pager 61 pixels high. When asked, messages run between
  // setting the pager's height and the page's row height.
  const int height = RibbonHeight(fRibbonStyle, ui::CurrentScreen().pixelsPerInch);
  AdvToolBarPager1->setFixedHeight(AdvToolBarPage1->Rows() * height + 1);
  if (processMessages) ui::ProcessMessages();
  AdvToolBarPage1->SetRowHeight(height);
}

void TfrmDigCtrl_VB::SetFont(const QFont& font) {
  setFont(font);
  AdvToolBarPager1->setFont(font);
}

void TfrmDigCtrl_VB::SetINIFile(const QString& file) {
  // Every saver and dialog takes the same file; only the position saver gets a section, through
  // SetINISection.
  fFormPosSaver1->SetIniName(file);
  fAnnotateDlg->SetINIFile(file);
  fStyleLegendDlg->SetINIFile(file);
  fJebSaver3->SetIniName(file);
  fShortcutEditorDlg1->SetINIFile(file);
  fStyleSet.INIFile = file;
}

void TfrmDigCtrl_VB::EditKeyboardShortcuts() {
  // Re-entry returns at once. The guard is held for the life of the dialog, and while fbtnBusy is
  // set, OK and Cancel leave the modal result alone.
  if (fbtnBusy.IsSet()) return;
  const ui::BusyGuard busy(fbtnBusy);
  fShortcutEditorDlg1->SetHelpFile(HelpFile());
  fShortcutEditorDlg1->SetFont(&font());
  fShortcutEditorDlg1->Execute();
}

void TfrmDigCtrl_VB::SetINISection(const QString& section) { fFormPosSaver1->SetIniSection(section); }

void TfrmDigCtrl_VB::RestorePrintOptions(TJebSaver& saver) {
  // Print meta files is always false after a restore; only the other two options are read from the
  // saver.
  PrintMetaFiles = false;
  CompressPDF = saver.restoreBool(QStringLiteral("Compress PDF Files"), false);
  PrintStyle_2nd = saver.restoreBool(QStringLiteral("Print Styles 2nd Page"), false);
}

void TfrmDigCtrl_VB::SavePrintOptions(TJebSaver& saver) const {
  saver.saveBool(QStringLiteral("Compress PDF Files"), CompressPDF);
  saver.saveBool(QStringLiteral("Print Styles 2nd Page"), PrintStyle_2nd);
}

void TfrmDigCtrl_VB::SavePrintSettings() {
  TFormPosSaver& saver = *fFormPosSaver1;
  const bool opened = saver.OpenFiles();
  // The destructor closes the files on every way out, including a throw from the saves, but only
  // when this call opened them.
  struct Close {
    TFormPosSaver& saver;
    bool opened;
    ~Close() {
      if (opened) saver.closeFiles(true);
    }
  } close{saver, opened};
  saver.saveBool(QStringLiteral("Print Meta Files"), PrintMetaFiles);
  SavePrintOptions(saver);
}

}  // namespace tallyfox
