/*
 * Builds the spreadsheet takeoff window on its base window. The constructor links the tablet
 * interface, the button handler and the command card, adds the Movement and Command Template
 * menus, and chains placement handlers so settings are read before any save. Tablet packets come
 * in through the interface's callbacks. The card may first claim a press; otherwise the puck
 * action becomes a step chosen by DecidePuckStep and carried out here. Card commands trigger the
 * window's actions while it is visible and become keys for the spreadsheet when it is hidden. The
 * view popup disables the tablet until MenuClosed turns it back on.
 */
#include "takeoff/excel/dig_ctrl_xl.h"

#include "foundation/placement/form_pos_saver.h"
#include "platform/keys/shortcut_code.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "takeoff/dialogs/jeb_annotate_dlg.h"
#include "takeoff/excel/puck_dispatch.h"
#include "platform/keys/posted_keys.h"
#include "platform/keys/virtual_keys.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/template/template_keys.h"
#include "takeoff/window/menu_item_rules.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace tallyfox {
namespace {

// The popup-menu hook's message: a menu closed without a choice.
constexpr int kMenuClosedWithoutChoice = 0xAFFF;

// AllowTrace follows this on every mode change: only continuous lines and areas turn it on, while
// point selection sets it directly.
bool TraceMode(TTabletAction mode) { return mode == taContLine || mode == taArea; }

struct MovementItem {
  const char* name;
  const char* caption;
  // The value given to MinimumMove: 1000 counts per inch divided by the caption's points per inch,
  // for example 1000 / 20 = 50.
  int minimumMove;
};

// The tablet counts at 1,000 per inch in this window.
constexpr MovementItem kMovementItems[] = {
    {"mnuOptMovement100", "100 ppi (40 ppc)", 10},
    {"mnuOptMovement50", "50 ppi (20 ppc)", 20},
    {"mnuOptMovement20", "20 ppi (8 ppc)", 50},
    {"mnuOptMovement10", "10 ppi (4 ppc)", 100},
};

}  // namespace

TfrmDigCtrl_xl::TfrmDigCtrl_xl(QWidget* parent)
    : TfrmDigCtrl_xl_base(parent),
      TabletInterface(new TJebTabletInterface(this)),
      ButtonHandler1(new TJebButtonHandler(this)),
      TemplateInterface(new TJebTemplateInterfaceXL(this)) {
  setObjectName(QStringLiteral("frmDigCtrl_xl"));
  TabletInterface->setObjectName(QStringLiteral("TabletInterface"));
  // Tracing starts off; StartFunction sets it for each takeoff mode.
  TabletInterface->AllowTrace = false;
  TabletInterface->SetButtonHandler(ButtonHandler1);
  // 10 counts is the 100 ppi entry; RestoreSettings replaces it with the saved trace resolution.
  TabletInterface->MinimumMove = 10;
  // 1000 matches the counts per inch that the Movement table assumes.
  TabletInterface->SetResolution(1000);
  TabletInterface->PacketBusy = false;
  TabletInterface->GetPacketErrors = 0;
  TabletInterface->MissedPackets = 0;
  TabletInterface->hContext = nullptr;
  // The comment dialog shows in the window's font, whatever it becomes.
  AnnotateDlg()->SetFont(&font());
  TabletInterface->OnChangeAxisSettings = [this](QObject*) { TabletInterfaceChangeAxisSettings(); };
  TabletInterface->OnDigitizerButton = [this](const TMyPacket& packet, bool bMoved, int Action, int LastAction, int,
                                              QObject*) {
    // PaintWhatIsDrawn runs the handling, then repaints only the damaged rectangle.
    PaintWhatIsDrawn([&] { TabletInterfaceDigitizerButton(packet, bMoved, Action, LastAction); });
  };
  // Opening or closing the tablet switches the resume button and popup caption between Suspend and
  // Resume.
  TabletInterface->OnTabletOpenChange = [this](bool open, QObject*) { SetResumeAction(open); };
  TabletInterface->OnTestCommand = [this](const TMyPacket& packet, bool Changed, bool& IsCommand, QObject*) {
    TabletInterfaceTestCommand(packet, Changed, IsCommand);
  };
  // Each packet moves the cursor mark; SetCursorPos converts the raw counts to drawing
  // coordinates.
  TabletInterface->OnUpdateCursor = [this](const TMyPacket& packet, QObject*) { SetCursorPos(packet.pkX, packet.pkY); };

  ButtonHandler1->setObjectName(QStringLiteral("ButtonHandler1"));
  ButtonHandler1->SetINISection(QString::fromLatin1(TJebButtonHandler::kSection));
  ButtonHandler1->SetUseRegistry(false);
  // Where the table lives when registry use is switched on.
  ButtonHandler1->SetButtonKey(QStringLiteral("\\software\\quenbridge\\tallyfoxxl\\buttons"));
  SendKey1.SetDelay(100);
  // Must run after the tablet interface and button handler are set up, because it hands both to
  // the card.
  SetUpTemplate();

  FormPosSaver1()->SetDefaultLeft(50);
  FormPosSaver1()->SetDefaultTop(50);
  FormPosSaver1()->SetDefaultHeight(507);
  // The previous restoring handler, captured before replacement, runs first, then RestoreSettings.
  FormPosSaver1()->SetRestoring([this, base = FormPosSaver1()->Restoring()](QObject* sender) {
    if (base) base(sender);
    RestoreSettings();
  });
  FormPosSaver1()->SetSaving([this, base = FormPosSaver1()->Saving()](QObject* sender) {
    // Saving does nothing until RestoreSettings has run once, so defaults never overwrite stored
    // settings that were never read.
    if (!fHaveRestored) return;
    if (base) base(sender);
    SaveSettings();
  });
  actHighlight->setVisible(false);
  // Clearing the shortcut keeps the hidden action from firing by key.
  actHighlight->setShortcut(QKeySequence());
  // Both menus go into the Options menu that OptionsMenu finds or creates.
  CreateMovementMenu();
  CreateTemplateMenu();
  // Resume Drawing is for a takeoff the tablet no longer takes points for.
  connect(mnuEdit, &QMenu::aboutToShow, this, [this] {
    // While the tablet is open, Resume Drawing is disabled for as long as the Edit menu shows.
    if (GetTabletOpen()) DisableWhileMenuOpen(*mnuEdit, *actResumeDrawing);
  });
}

// Clears the puck callback, which captures this, so the tablet interface no longer calls into the
// window once destruction starts.
TfrmDigCtrl_xl::~TfrmDigCtrl_xl() { TabletInterface->OnDigitizerButton = nullptr; }

QMenu* TfrmDigCtrl_xl::OptionsMenu() {
  // The lookup by object name lets both menus share one Options menu; the first call creates it.
  QMenu* options = mnuMain->findChild<QMenu*>(QStringLiteral("mnuOptions"));
  if (!options) {
    options = mnuMain->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
  }
  return options;
}

void TfrmDigCtrl_xl::CreateMovementMenu() {
  mnuOptMovement = OptionsMenu()->addMenu(QStringLiteral("Movement"));
  mnuOptMovement->setObjectName(QStringLiteral("mnuOptMovement"));
  // A QActionGroup is exclusive by default, so only one movement entry can be checked.
  auto* group = new QActionGroup(mnuOptMovement);
  for (const MovementItem& item : kMovementItems) {
    QAction* action = mnuOptMovement->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    // The stored value lets aboutToShow compare each entry with the current Movement.
    action->setData(item.minimumMove);
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, move = item.minimumMove] { SetMovement(move); });
  }
  connect(mnuOptMovement, &QMenu::aboutToShow, this, [this] {
    // Only an entry equal to the current Movement is checked; a restored value matching no entry
    // leaves all of them unchecked.
    for (QAction* action : mnuOptMovement->actions()) action->setChecked(action->data().toInt() == Movement());
  });
}

// ---- The command card

void TfrmDigCtrl_xl::SetUpTemplate() {
  TJebTemplateInterfaceXL& card = *TemplateInterface;
  card.setObjectName(QStringLiteral("TemplateInterface"));
  // The card shares the window's tablet interface and button handler, and reads its settings from
  // the section "Template".
  card.TabletInterface = TabletInterface;
  card.INISection = QStringLiteral("Template");
  card.UseRegistry = false;
  card.SetButtonHandler(ButtonHandler1);
  // Prompts for registering the card: two opposite corners, named by button for each orientation.
  card.RegisterMsg1Horiz = QStringLiteral("Digitize the lower left corner of the \"Stop\" button.");
  card.RegisterMsg2Horiz = QStringLiteral("Digitize the upper right corner of the \"Section Lengths\" button.");
  card.RegisterMsg1Vert = QStringLiteral("Digitize the lower left corner of the \"Continuous Lengths\" button.");
  card.RegisterMsg2Vert = QStringLiteral("Digitize the upper right corner of the \"Stop\" button.");
  card.OnNumericPad = [this](int KeyCode, QObject*) { TemplateNumericPad(KeyCode); };
  // Going through TemplateAction makes card commands obey the window's visibility and each
  // action's enabled state.
  card.OnStopDigitizing = [this](QObject*) { TemplateAction(actStopTakeoff); };
  card.OnArc = [this](QObject*) { TemplateAction(actArc); };
  card.OnCircle = [this](QObject*) { TemplateAction(actCircle); };
  card.OnRectangle = [this](QObject*) { TemplateAction(actRectangle); };
  card.OnClose = [this](QObject*) { TemplateAction(actCloseArea_EndLine); };
  card.OnSuspend = [this](QObject*) { TemplateAction(actSuspendDrawing); };
  // These commands ask the add-in for a new takeoff by letter rather than acting in this window.
  card.OnChangeDrawing = [this](QObject*) { SendExcelCommand(u'W'); };
  card.OnCount = [this](QObject*) { SendExcelCommand(u'C'); };
  card.OnSecLine = [this](QObject*) { SendExcelCommand(u'S'); };
  card.OnContLine = [this](QObject*) { SendExcelCommand(u'L'); };
  card.OnArea = [this](QObject*) { SendExcelCommand(u'A'); };
}

void TfrmDigCtrl_xl::CreateTemplateMenu() {
  mnuOptTemplate = OptionsMenu()->addMenu(QStringLiteral("Command Template"));
  mnuOptTemplate->setObjectName(QStringLiteral("mnuOptTemplate"));
  const auto item = [this](const char* name, const QString& caption) {
    QAction* action = mnuOptTemplate->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    return action;
  };
  mnuOptTemplateLocateHorizontal = item("mnuOptTemplateLocateHorizontal", QStringLiteral("Locate Horizontal..."));
  mnuOptTemplateLocateVertical = item("mnuOptTemplateLocateVertical", QStringLiteral("Locate Vertical..."));
  mnuOptTemplate->addSeparator();
  mnuOptTemplateEnable = item("mnuOptTemplateEnable", QStringLiteral("Enable"));
  mnuOptTemplateEnableWhile = item("mnuOptTemplateEnableWhile", QStringLiteral("Enable While Digitizing"));
  connect(mnuOptTemplate, &QMenu::aboutToShow, this, [this] {
    const bool vertical = TemplateInterface->VerticalTemplate();
    mnuOptTemplateLocateVertical->setChecked(vertical);
    mnuOptTemplateLocateHorizontal->setChecked(!vertical);
    // Enable shows as checked only when the card is on and the "while digitizing" mode is off.
    mnuOptTemplateEnable->setChecked(TemplateInterface->Enabled() && !mnuOptTemplateEnableWhile->isChecked());
  });
  connect(mnuOptTemplateLocateHorizontal, &QAction::triggered, this,
          [this] { ui::Guarded([this] { TemplateInterface->LocateCommandTemplate(false); }); });
  connect(mnuOptTemplateLocateVertical, &QAction::triggered, this,
          [this] { ui::Guarded([this] { TemplateInterface->LocateCommandTemplate(true); }); });
  connect(mnuOptTemplateEnable, &QAction::triggered, this, [this] {
    // Choosing Enable clears "while digitizing", so the two modes never hold together; the card's
    // state is then toggled.
    mnuOptTemplateEnableWhile->setChecked(false);
    TemplateInterface->SetEnabled(!TemplateInterface->Enabled());
  });
  // Checking toggles itself; the card then follows the tablet's open state.
  connect(mnuOptTemplateEnableWhile, &QAction::triggered, this, [this] { TemplateInterface->SetEnabled(false); });
}

void TfrmDigCtrl_xl::LocateCommandTemplate(bool Vertical) {
  // The button table is reloaded first, so locating uses the current button assignments.
  ButtonHandler1->LoadButtonInfo();
  TemplateInterface->LocateCommandTemplate(Vertical);
}

void TfrmDigCtrl_xl::TabletInterfaceTestCommand(const TMyPacket& packet, bool Changed, bool& IsCommand) {
  // Cleared first, so a disabled card never claims a packet.
  IsCommand = false;
  if (TemplateInterface->Enabled()) TemplateInterface->IsCommand(packet, Changed, IsCommand, TabletInterface);
}

void TfrmDigCtrl_xl::TemplateAction(QAction* action) {
  if (isVisible() && action->isEnabled()) action->trigger();
}

void TfrmDigCtrl_xl::TemplateNumericPad(int KeyCode) {
  if (isVisible()) {
    // Visible window: 8 deletes the last point, 13 closes the area or ends the line, and 109
    // switches to the opposite of the current sign.
    switch (KeyCode) {
      case 8: TemplateAction(actDeleteLast); break;
      case 13: TemplateAction(actCloseArea_EndLine); break;
      case 109: TemplateAction(JebDrawListVB1().Negative() ? actPositive : actNegative); break;
      default: break;
    }
    return;
  }
  // Hidden: the key goes on to the spreadsheet; the keypad's minus is its
  // own named key, not the letter of its code.
  if (KeyCode == 109) {
    SendKey1.SetKeys(QStringLiteral("[Subtract]"));
  } else if (KeyCode == 8 || KeyCode == 13 || (KeyCode >= 43 && KeyCode <= 46)) {
    SendKey1.SetKeys(QString(QChar(KeyCode)));
  } else {
    return;
  }
  SendKey1.execute();
}

void TfrmDigCtrl_xl::SendExcelCommand(QChar letter) {
  bool isNumber = false;
  // The major version is the text before the first dot, for example "16.0" gives 16; text that is
  // empty or not numeric gives 9, which takes the older path.
  int version = ExcelVersion.section(u'.', 0, 0).toInt(&isNumber);
  if (!isNumber) version = 9;
  if (version >= 12) {
    // For example, version 16 and letter 'A' send "{&X}Y1A" through SendKey1.
    SendKey1.SetKeys(QStringLiteral("{&X}Y1") + letter);
    SendKey1.execute();
    return;
  }
  // The letter is upper-cased and its code posted as a virtual key, so 'c' would post 'C'.
  const int key = letter.toUpper().unicode();
  // Alt is held only around Z; the letter is then pressed and released on its own.
  keys::PostKeyEvents({{keys::VK_MENU, true}, {'Z', true}, {'Z', false}, {keys::VK_MENU, false}, {key, true},
                       {key, false}});
}

// ---- Settings of the section "Main"

void TfrmDigCtrl_xl::RestoreSettings() {
  const TWindowTemplateKeys keys = RestoreWindowTemplateKeys(*FormPosSaver1());
  // Other parts of the key set go to the card, the menu and the movement setting.
  DefaultUseDrawingNames = keys.UseDrawingNames;
  ApplyTemplateKeys(keys, *TemplateInterface);
  mnuOptTemplateEnableWhile->setChecked(keys.EnabledWhileDigitizing);
  SetMovement(keys.TraceResolution);
  // Only from here on may SaveSettings write.
  fHaveRestored = true;
}

void TfrmDigCtrl_xl::SaveSettings() {
  // Mirrors RestoreSettings, so every field read there is written back.
  TWindowTemplateKeys keys;
  keys.UseDrawingNames = DefaultUseDrawingNames;
  keys.EnabledWhileDigitizing = mnuOptTemplateEnableWhile->isChecked();
  keys.TraceResolution = Movement();
  TakeTemplateKeys(*TemplateInterface, keys);
  SaveWindowTemplateKeys(*FormPosSaver1(), keys);
}

// ---- The takeoff

int TfrmDigCtrl_xl::StartFunction(const QString& sCaption, TTabletAction tAction) {
  // Reset for each takeoff, so the action-less-button prompt shows once per takeoff.
  fToldNoAction = false;
  TabletInterface->AllowTrace = TraceMode(tAction);
  if (tAction == taScale) {
    // A scale takeoff takes the caption as its title; any other real takeoff reapplies the draw
    // list's own SRC.
    setWindowTitle(sCaption);
  } else if (tAction != taNone) {
    JebDrawListVB1().ChangeSRC(JebDrawListVB1().SRC());
  }
  // The axes are reapplied before the base starts the takeoff.
  TabletInterfaceChangeAxisSettings();
  return TfrmDigCtrl_xl_base::StartFunction(sCaption, tAction);
}

void TfrmDigCtrl_xl::FormShow() {
  TabletInterface->PacketBusy = false;
  TabletInterface->MissedPackets = 0;
  TabletInterface->GetPacketErrors = 0;
  // A loaded driver means a non-zero handle; Edit can stay enabled here but never becomes enabled.
  const bool driver = LibHandle() != 0;
  mnuEdit->setEnabled(driver && mnuEdit->isEnabled());
  popView->setEnabled(driver);
  if (agbResume) agbResume->setEnabled(driver);
  // The button table is reloaded on every show.
  ButtonHandler1->LoadButtonInfo();
  TfrmDigCtrl_xl_base::FormShow();
  fWasDigitizing = false;
  ShowStyleName();
  SelectShownStyle();
  TemplateInterface->HelpFile = HelpFile();
  TabletInterfaceChangeAxisSettings();
}

void TfrmDigCtrl_xl::FormClose() {
  TfrmDigCtrl_xl_base::FormClose();
  // The tablet is closed only when a driver handle exists.
  if (LibHandle() != 0) CloseTablet();
}

int TfrmDigCtrl_xl::OpenTablet() {
  const int result = TabletInterface->OpenTablet();
  // Every open marks the next point as the first of a figure.
  SetFirstPoint(true);
  return result;
}

int TfrmDigCtrl_xl::EnableTablet(bool bEnable) {
  const int result = TabletInterface->enableTablet(bEnable);
  // In "while digitizing" mode the card follows the tablet's open state.
  if (mnuOptTemplateEnableWhile->isChecked()) TemplateInterface->SetEnabled(TabletInterface->TabletOpen);
  return result;
}

void TfrmDigCtrl_xl::AddPoint(double X, double Y, bool bClose) {
  TfrmDigCtrl_xl_base::AddPoint(X, Y, bClose);
  UpdateControls();
}

double TfrmDigCtrl_xl::ReScale() {
  // Axes are refreshed before the base rescales.
  TabletInterfaceChangeAxisSettings();
  return TfrmDigCtrl_xl_base::ReScale();
}

void TfrmDigCtrl_xl::StopDigitizing() {
  // No open tablet means nothing to finish: the result is Cancel.
  if (!GetTabletOpen()) {
    SetModalResult(ui::mrCancel);
    return;
  }
  CloseTablet();
  mnuEdit->setEnabled(false);
  const TJebPointList* list = JebDrawListVB1().CurrentList();
  switch (TabletAction()) {
    case taCount: SetModalResult(ui::mrOk); break;
    case taContLine:
    // A line of exactly one point is cancelled; two or more points, or no list, give OK.
    case taSecLine: SetModalResult(list && list->Count() == 1 ? ui::mrCancel : ui::mrOk); break;
    case taArea:
      // Pending messages are run first, so points they add are in the list before the area is
      // closed and measured.
      Flow().RunPendingMessages();
      // A figure in progress is closed by adding its first point again with bClose set.
      if (!GetFirstPoint()) AddPoint(First_X(), First_Y(), true);
      SetModalResult(ShowAreaStatus());
      break;
    default: break;
  }
}

int TfrmDigCtrl_xl::ShowAreaStatus() {
  const int status = JebDrawListVB1().CalcArea(true);
  ShowQuantity(TQuantityBox::Area, JebDrawListVB1().digAreaString());
  return status;
}

void TfrmDigCtrl_xl::TabletInterfaceChangeAxisSettings() {
  TJebDrawListVB& list = JebDrawListVB1();
  // The draw list gets pointers to the interface's axis objects but copies of the resolutions, so
  // this runs again at start, show and rescale.
  list.SetXAxis(&TabletInterface->Xaxis);
  list.SetYAxis(&TabletInterface->Yaxis);
  list.SetXRes(TabletInterface->XRes);
  list.SetYRes(TabletInterface->YRes);
}

void TfrmDigCtrl_xl::SetINIFile(const QString& file) {
  TfrmDigCtrl_xl_base::SetINIFile(file);
  ButtonHandler1->SetINIFile(file);
  // The window, the button table and the card share one settings file.
  TemplateInterface->INIFile = file;
}

void TfrmDigCtrl_xl::SetLibHandle(std::intptr_t handle) {
  if (handle == 0) {
    // Without a handle the tablet is not opened; the draw list gets the fallback axes instead.
    UseFallbackAxes();
    return;
  }
  // The button table is loaded before the tablet context is opened.
  ButtonHandler1->LoadButtonInfo();
  TabletInterface->OpenTabletContext();
}

// ---- Puck buttons

void TfrmDigCtrl_xl::TabletInterfaceDigitizerButton(const TMyPacket& packet, bool bMoved, int Action,
                                                    int LastAction) {
  // Stored masked to its low byte.
  SetLastButtonAction(Action);
  if (Action == static_cast<int>(TPuckAction::NoAction) && !fToldNoAction) {
    fToldNoAction = true;
    ShowPrompt(QStringLiteral("This puck button has no action: give the buttons their actions on the Buttons page "
                              "of Setup (Takeoff > Setup...)."));
  }
  // In point selection the cursor mark is removed and the press is handled there, so no point is
  // added.
  if (JebDrawListVB1().ShowPoints()) {
    JebDrawListVB1().SetCursor(-1, -1);
    PointSelectionButton(packet, Action);
    return;
  }
  const TJebPointList* list = JebDrawListVB1().CurrentList();
  // A figure starts when there is no list, the list is empty, or the first-point flag is set.
  const bool figureStarts = !list || list->IsEmpty() || GetFirstPoint();
  const TPuckStep step = DecidePuckStep({Action, LastAction, bMoved, TabletAction(), figureStarts});
  // The xor mark comes off before anything is drawn under it; a step that
  // draws nothing (a release, a held button) leaves it where it is.
  if (step != TPuckStep::Nothing && step != TPuckStep::ResetOld) JebDrawListVB1().SetCursor(-1, -1);
  switch (step) {
    case TPuckStep::Nothing: break;
    case TPuckStep::TakePoint: TakePoint(packet); break;
    case TPuckStep::AddPointOnly: AddTabletPoint(packet.pkX, packet.pkY, false); break;
    case TPuckStep::Close: actCloseExecute(); break;
    case TPuckStep::CloseAreaEndLine: actCloseArea_EndLine->trigger(); break;
    case TPuckStep::DeleteLast: actDeleteLast->trigger(); break;
    case TPuckStep::Suspend: actSuspendDrawingExecute(); break;
    case TPuckStep::ToggleNegative: (JebDrawListVB1().Negative() ? actPositive : actNegative)->trigger(); break;
    // Each "then point" step starts the figure command and adds the press as its point.
    case TPuckStep::ArcThenPoint:
      actArc->trigger();
      TakePoint(packet);
      break;
    case TPuckStep::CircleThenPoint:
      actCircle->trigger();
      TakePoint(packet);
      break;
    case TPuckStep::RectangleThenPoint:
      actRectangle->trigger();
      TakePoint(packet);
      break;
    case TPuckStep::Popup: PopupView(); break;
    case TPuckStep::AnnotateThenPoint:
      actAnnotate->trigger();
      TakePoint(packet);
      break;
    // The old position becomes (-Movement, -Movement), for example (-10, -10) at 100 ppi.
    case TPuckStep::ResetOld: TabletInterface->setOld(-Movement(), -Movement()); break;
  }
}

void TfrmDigCtrl_xl::PointSelectionButton(const TMyPacket& packet, int Action) {
  const TJebRealPoint p = TabletToDrawing(packet.pkX, packet.pkY);
  // While a point is being moved, only a Point press places it; every other press is ignored.
  if (TabletAction() == taMovePoint) {
    if (Action == static_cast<int>(TPuckAction::Point)) {
      MoveSelectedPoint(p);
      // After the move, tracing goes back to the mode's rule.
      TabletInterface->AllowTrace = TraceMode(TabletAction());
    }
    return;
  }
  switch (static_cast<TPuckAction>(Action)) {
    case TPuckAction::NoAction:
    case TPuckAction::Point:
    // These presses test which point lies under the puck.
    case TPuckAction::NoButton: JebDrawListVB1().TestPoint(p.X, p.Y); break;
    case TPuckAction::PopupMenu:
      JebDrawListVB1().TestPoint(p.X, p.Y);
      PopupView();
      break;
    default:
      // Any other action leaves point selection and restores tracing for the mode.
      JebDrawListVB1().SetShowPoints(false);
      TabletInterface->AllowTrace = TraceMode(TabletAction());
      break;
  }
}

void TfrmDigCtrl_xl::TakePoint(const TMyPacket& packet) {
  AddTabletPoint(packet.pkX, packet.pkY, false);
  // The raw counts, not drawing coordinates, are recorded as the old position.
  TabletInterface->setOld(packet.pkX, packet.pkY);
}

void TfrmDigCtrl_xl::AddTabletPoint(double X, double Y, bool bClose) {
  const TJebRealPoint p = TabletToDrawing(X, Y);
  AddPoint(p.X, p.Y, bClose);
}

void TfrmDigCtrl_xl::MoveSelectedPoint(TJebRealPoint P) {
  JebDrawListVB1().ChangeSelectedPointXY(P);
  // The mode saved before selection comes back, and cancelling the popup ends the selection.
  SetTabletAction(SavedTabletAction());
  popViewCancelClick();
}

void TfrmDigCtrl_xl::actSelectObjectExecute() {
  TfrmDigCtrl_xl_base::actSelectObjectExecute();
  if (JebDrawListVB1().ShowPoints()) {
    ShowPrompt(QStringLiteral("Select point."));
    // Tracing is forced on, so every puck move tests the points.
    TabletInterface->AllowTrace = true;
  } else {
    SetDrawAction(JebDrawListVB1().LastDrawAction());
    TabletInterface->AllowTrace = TraceMode(TabletAction());
  }
}

void TfrmDigCtrl_xl::actAnnotateExecute() {
  // The open figure is closed before the dialog shows.
  actCloseArea_EndLine->trigger();
  TJebAnnotateDlg& dialog = *AnnotateDlg();
  dialog.Clear();
  dialog.SetLineColor(JebDrawListVB1().LineColor());
  dialog.SetTakeoffCell(true);
  // Cancel, or OK with no lines, leaves the mode unchanged.
  if (!dialog.Execute() || dialog.Count() == 0) return;
  // The current mode is saved so it can be restored once the comment is placed.
  SetSavedTabletAction(TabletAction());
  SetTabletAction(taAnnotate);
}

// ---- The view popup

void TfrmDigCtrl_xl::PopupView() { popView->popup(QPoint(x() + width() / 4, y() + height() / 4)); }

void TfrmDigCtrl_xl::popViewPopup() {
  // Raised around the base popup and EnableTablet(false), then lowered again.
  TabletInterface->IgnoreStateChange = true;
  // While a point is being moved, fWasDigitizing keeps its earlier value.
  if (TabletAction() != taMovePoint) fWasDigitizing = TabletInterface->TabletOpen;
  // The popup caption follows the resume button's current action, else Resume.
  popViewSuspendTakeoff->setText(agbResume && agbResume->defaultAction() ? agbResume->defaultAction()->text()
                                                                         : actResumeDrawing->text());
  TfrmDigCtrl_xl_base::popViewPopup();
  // The tablet stays disabled while the menu is open; MenuClosed turns it back on.
  EnableTablet(false);
  TabletInterface->IgnoreStateChange = false;
}

void TfrmDigCtrl_xl::MenuClosed() {
  // Re-enabled if it was digitizing when the popup opened or if Resume is checked.
  if (fWasDigitizing || actResumeDrawing->isChecked()) EnableTablet(true);
  // Kept while points are shown, so a press in point selection can still resume the tablet.
  if (!JebDrawListVB1().ShowPoints()) fWasDigitizing = false;
}

void TfrmDigCtrl_xl::HandleMessage(ui::Message& message) {
  // The popup hook's message is handled here; every other message goes to the base.
  if (message.msg == kMenuClosedWithoutChoice) {
    MenuClosed();
    return;
  }
  TfrmDigCtrl_xl_base::HandleMessage(message);
}

}  // namespace tallyfox
