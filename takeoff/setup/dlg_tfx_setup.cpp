/*
 * Extends the general setup dialog with digitizer settings: movement and drawing-name options and
 * a command-template group on the Options page, plus Cursor Style and Buttons pages inserted
 * before Styles. Storage settings given to the dialog are passed on to a button handler that loads
 * and saves a per-button table of action, sound choice and sound file. When the form is shown, the
 * cursor list is filled from the tablet interface. Selecting a cursor sets the button count, and
 * the Buttons page rebuilds one tab per button on each visit. The shown tab's controls are copied
 * into the table when another tab or page is chosen and on OK, which saves the table unless viewer
 * mode hides the digitizer parts.
 */
#include "takeoff/setup/dlg_tfx_setup.h"

#include "platform/sound/sound.h"
#include "platform/ui/file_choice.h"
#include "takeoff/setup/radio_choice.h"
#include "takeoff/setup/setup_tables.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallyfox {
namespace {

// The form's help context while it is shown, before a page sets its own.
constexpr int kFormHelpContext = 2000;
// Pixel height of one cursor-list row; FillCursorPage sizes the list by it, plus one spare row.
constexpr int kCursorRowHeight = 28;
// Indices into kSounds: 8 is "WAV File" and 7 is "Default"; TestSound plays entries 1 to 6 as
// system aliases.
constexpr int kWavFileSound = 8;
constexpr int kDefaultSound = 7;
// Key under which the position saver keeps the last chosen cursor index.
const QString kCursorSelection = QStringLiteral("Cursor Selection");

// Action names; a button's stored Action is an index into this list, shown through rgAction.
const QStringList kActions{"No Action",        "Point",          "Stop Digitizing",         "Close Area/End Line",
                           "Delete Last Point", "Suspend Takeoff", "Positive/Negative Area", "Arc",
                           "Circle",           "Rectangle",      "Popup Menu",              "Annotate"};
// cbSound's entries; a button's SoundAction is the index of one of them, 0 being "No Sound".
const QStringList kSounds{"No Sound", "Asterisk", "Question", "Hand", "Exit", "Start", "Exclamation", "Default",
                          "WAV File"};

}  // namespace

// The base constructor has already built the general pages, and the Create steps below extend them
// by finding its controls in the Options layout and its Styles tab.
TdlgTfxSetup::TdlgTfxSetup(QWidget* parent)
    : TdlgSetup_Base(parent), fButtonHandler(new TJebButtonHandler(this)) {
  fAppName = QStringLiteral("Tallyfox XL");
  CreateOptionControls();
  CreateCursorPage();
  CreateButtonsPage();
  // With nothing saved, the persisted cursor is -1; FillCursorPage passes it to ChooseCursor as
  // the preferred cursor.
  PosSaver->SetRestoring([this](QObject*) { fPersistedCursor = PosSaver->restoreInteger(kCursorSelection, -1); });
  PosSaver->SetSaving([this](QObject*) { PosSaver->saveInteger(kCursorSelection, fCursor); });
}

TdlgTfxSetup::~TdlgTfxSetup() = default;

void TdlgTfxSetup::CreateOptionControls() {
  // The Options page's layout is a vertical box, so widgets can be inserted at a given position.
  auto* layout = static_cast<QVBoxLayout*>(tsOptions->layout());
  chkUseDrawings = new QCheckBox(QStringLiteral("Use Drawing Names"), tsOptions);
  chkUseDrawings->setObjectName(QStringLiteral("chkUseDrawings"));
  layout->insertWidget(0, chkUseDrawings);
  rgMovement = new TRadioChoice(QStringLiteral("rgMovement"), QStringLiteral("Movement"),
                                {QStringLiteral("100ppi (40ppc)"), QStringLiteral("50ppi (20ppc)"),
                                 QStringLiteral("20ppi (8ppc)"), QStringLiteral("10ppi (4ppc)")},
                                tsOptions, 2);
  // Placed directly above the default-units choice, whose position indexOf finds in the layout.
  layout->insertWidget(layout->indexOf(rgDefaultUnits), rgMovement);
  auto* group = new QGroupBox(QStringLiteral("Command Template"), tsOptions);
  gbTemplate = group;
  gbTemplate->setObjectName(QStringLiteral("gbTemplate"));
  auto* grid = new QHBoxLayout(group);
  btnLocateHorizontal = new QPushButton(QStringLiteral("Locate Horizontal..."), group);
  btnLocateHorizontal->setObjectName(QStringLiteral("btnLocateHorizontal"));
  btnLocateVertical = new QPushButton(QStringLiteral("Locate Vertical..."), group);
  btnLocateVertical->setObjectName(QStringLiteral("btnLocateVertical"));
  // Checkable, so a button can show the direction the template was located in; autoDefault is off
  // so that Enter does not press them.
  for (QPushButton* button : {btnLocateHorizontal, btnLocateVertical}) {
    button->setCheckable(true);
    button->setAutoDefault(false);
    grid->addWidget(button);
  }
  chkTemplateEnable = new QCheckBox(QStringLiteral("Enable"), group);
  chkTemplateEnable->setObjectName(QStringLiteral("chkTemplateEnable"));
  chkTemplateEnableWhile = new QCheckBox(QStringLiteral("Enable While Digitizing"), group);
  chkTemplateEnableWhile->setObjectName(QStringLiteral("chkTemplateEnableWhile"));
  grid->addWidget(chkTemplateEnable);
  grid->addWidget(chkTemplateEnableWhile);
  // The template group goes just above the use-styles check box.
  layout->insertWidget(layout->indexOf(chkUseStyles), gbTemplate);

  OnClick(btnLocateHorizontal, [this] { LocateClick(false); });
  OnClick(btnLocateVertical, [this] { LocateClick(true); });
  // The two Enable boxes exclude each other when the user checks one, yet both may be unchecked;
  // clicked fires only on user action, so the setters below do not trigger it.
  connect(chkTemplateEnable, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) chkTemplateEnableWhile->setChecked(false);
  });
  connect(chkTemplateEnableWhile, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) chkTemplateEnable->setChecked(false);
  });
}

void TdlgTfxSetup::CreateCursorPage() {
  tsCursorStyle = new QWidget(pcSetup);
  tsCursorStyle->setObjectName(QStringLiteral("tsCursorStyle"));
  // Inserted before Styles; the Buttons page, inserted the same way afterwards, lands between this
  // page and Styles.
  pcSetup->insertTab(pcSetup->indexOf(tsStyles), tsCursorStyle, QStringLiteral("Cursor Style"));
  auto* layout = new QVBoxLayout(tsCursorStyle);
  lblCursor = new QLabel(tsCursorStyle);
  lblCursor->setObjectName(QStringLiteral("lblCursor"));
  lblCursor->setWordWrap(true);
  auto* types = new QGroupBox(QStringLiteral("Cursor Types"), tsCursorStyle);
  types->setObjectName(QStringLiteral("gbCursorTypes"));
  auto* typesLayout = new QVBoxLayout(types);
  lbCursorTypes = new QListWidget(types);
  lbCursorTypes->setObjectName(QStringLiteral("lbCursorTypes"));
  typesLayout->addWidget(lbCursorTypes);
  auto* recommended = new QGroupBox(tsCursorStyle);
  recommended->setObjectName(QStringLiteral("gbRecommended"));
  auto* recommendedLayout = new QHBoxLayout(recommended);
  recommendedLayout->addWidget(new QLabel(QStringLiteral("Set button actions to recommended values"), recommended),
                               1);
  btnRecommended = new QPushButton(QStringLiteral("Set"), recommended);
  btnRecommended->setObjectName(QStringLiteral("btnRecommended"));
  btnRecommended->setAutoDefault(false);
  // Stays disabled until SelectCursor has a cursor, because recommended actions need its button
  // count.
  btnRecommended->setEnabled(false);
  recommendedLayout->addWidget(btnRecommended);
  rgButtonNames = new TRadioChoice(QStringLiteral("rgButtonNames"), QStringLiteral("Buttons Names"),
                                   {QStringLiteral("From Wintab"), QStringLiteral("Default")}, tsCursorStyle);
  layout->addWidget(lblCursor);
  layout->addWidget(types);
  layout->addWidget(recommended);
  layout->addWidget(rgButtonNames);
  layout->addStretch(1);

  connect(lbCursorTypes, &QListWidget::currentRowChanged, this, [this](int row) { SelectCursor(row); });
  OnClick(btnRecommended, [this] { RecommendedActions(); });
  // Index 0 (From Wintab) or 1 (Default) is kept in fNameSource; FillButtonTabs uses default names
  // when it is 1, and AcceptOk hands it to the button handler.
  rgButtonNames->OnClick = [this](int index) { fNameSource = index; };
}

void TdlgTfxSetup::CreateButtonsPage() {
  tsButtons = new QWidget(pcSetup);
  tsButtons->setObjectName(QStringLiteral("tsButtons"));
  ui::Form::SetWidgetHelpContext(tsButtons, 2560);
  pcSetup->insertTab(pcSetup->indexOf(tsStyles), tsButtons, QStringLiteral("Buttons"));
  auto* layout = new QVBoxLayout(tsButtons);
  tcButtons = new QTabBar(tsButtons);
  tcButtons->setObjectName(QStringLiteral("tcButtons"));
  // FillButtonTabs adds one tab per button; the bar only picks which table entry the controls
  // below edit.
  tcButtons->setExpanding(false);
  rgAction = new TRadioChoice(QStringLiteral("rgAction"), QStringLiteral("Action"), kActions, tsButtons, 3);
  auto* sound = new QGroupBox(QStringLiteral("Sound"), tsButtons);
  sound->setObjectName(QStringLiteral("gbSound"));
  auto* soundLayout = new QHBoxLayout(sound);
  cbSound = new QComboBox(sound);
  cbSound->setObjectName(QStringLiteral("cbSound"));
  cbSound->addItems(kSounds);
  edtSoundFile = new QLineEdit(sound);
  edtSoundFile->setObjectName(QStringLiteral("edtSoundFile"));
  btnSoundFile = new QPushButton(QStringLiteral("..."), sound);
  btnSoundFile->setObjectName(QStringLiteral("btnSoundFile"));
  btnTestSound = new QPushButton(QStringLiteral("Test"), sound);
  btnTestSound->setObjectName(QStringLiteral("btnTestSound"));
  for (QPushButton* button : {btnSoundFile, btnTestSound}) button->setAutoDefault(false);
  soundLayout->addWidget(cbSound);
  soundLayout->addWidget(edtSoundFile, 1);
  soundLayout->addWidget(btnSoundFile);
  soundLayout->addWidget(btnTestSound);
  layout->addWidget(tcButtons);
  layout->addWidget(rgAction);
  layout->addWidget(sound);
  layout->addStretch(1);

  // Switching tabs first stores the controls into the entry being left, then shows the new one.
  connect(tcButtons, &QTabBar::currentChanged, this, [this](int next) { ButtonTabChanging(next); });
  connect(cbSound, &QComboBox::currentIndexChanged, this, [this] { SoundChanged(); });
  OnClick(btnSoundFile, [this] { BrowseSoundFile(); });
  OnClick(btnTestSound, [this] { TestSound(); });
  // Sets the enabled state of the file controls for the initial "No Sound" entry.
  SoundChanged();
}

// ---- Settings reach the button table

void TdlgTfxSetup::SetINIFile(const QString& file) {
  TdlgSetup_Base::SetINIFile(file);
  // The button table is read and written through the same storage as the dialog's settings.
  fButtonHandler->SetINIFile(file);
}

void TdlgTfxSetup::SetRegKey(const QString& key) {
  TdlgSetup_Base::SetRegKey(key);
  fButtonHandler->SetRegKey(key);
}

void TdlgTfxSetup::SetUseINI(bool useIni) {
  TdlgSetup_Base::SetUseINI(useIni);
  // The handler takes the opposite flag: it uses the registry whenever no INI file is used.
  fButtonHandler->SetUseRegistry(!useIni);
}

void TdlgTfxSetup::SetINISection(const QString& section) {
  TdlgSetup_Base::SetINISection(section);
  // Whatever section the dialog gets, the button table always uses the handler's own fixed
  // section.
  fButtonHandler->SetINISection(QLatin1String(TJebButtonHandler::kSection));
}

// ---- Showing and pages

void TdlgTfxSetup::PagesShown() {
  // Loads the button table and lists the cursors before the activation selects the Options page.
  FillCursorPage();
  SetHelpContext(kFormHelpContext);
}

void TdlgTfxSetup::PageChanged() {
  QWidget* page = pcSetup->currentWidget();
  // Any page not listed, such as Options, Project or Themes, gets 2100.
  SetHelpContext(page == tsTakeoffWindow ? 2250
                 : page == tsCursorStyle ? 2530
                 : page == tsButtons     ? 2560
                 : page == tsStyles      ? 2500
                 : page == tsReports     ? 2400
                                         : 2100);
  // Rebuilt on each visit, so the tabs follow the current cursor and naming choice.
  if (page == tsButtons) FillButtonTabs();
}

void TdlgTfxSetup::PageChanging(QWidget* page) {
  TdlgSetup_Base::PageChanging(page);
  // Storing waits for activation, so page changes made while the form is being shown copy no
  // controls into the table.
  if (page == tsButtons && fActivated) StoreButtonPage();
}

bool TdlgTfxSetup::AcceptOk() {
  if (!TdlgSetup_Base::AcceptOk()) return false;
  // In viewer mode the button table was never loaded, so it is not saved either.
  if (fViewerMode) return true;
  // OK causes no page change, so without this the shown tab's edits would be lost.
  if (pcSetup->currentWidget() == tsButtons) StoreButtonPage();
  fButtonHandler->SetNameSource(fNameSource);
  fButtonHandler->SaveButtonInfo();
  return true;
}

void TdlgTfxSetup::DefaultClick() {
  TdlgSetup_Base::DefaultClick();
  chkUseDrawings->setChecked(false);
  // The default movement is 50, mapped to its radio item by MovementItem.
  rgMovement->SetItemIndex(MovementItem(50));
}

// ---- Cursor Style page

bool TdlgTfxSetup::VirtualTablet() const { return fTabletInterface != nullptr && fTabletInterface->VirtualTablet(); }

// A connected tablet that names its cursors only once it has been opened
// (evdev) is opened and closed again, so that its buttons can be set before
// the first takeoff.
void TdlgTfxSetup::LearnCursors() {
  if (fViewerMode || fTabletInterface == nullptr || fTabletInterface->NoTabletConnected() ||
      fTabletInterface->NumCursors() > 0 || fTabletInterface->TabletOpen) {
    return;
  }
  // Closed again only when OpenTablet returns 0.
  if (fTabletInterface->OpenTablet() == 0) fTabletInterface->CloseTablet();
}

// In viewer mode the table is not loaded and fNameSource keeps its earlier value.
void TdlgTfxSetup::FillCursorPage() {
  if (!fViewerMode) {
    fButtonHandler->LoadButtonInfo();
    fNameSource = fButtonHandler->NameSource();
  }
  lblCursor->setText(QStringLiteral("Select cursor type from the list below."));
  lbCursorTypes->clear();
  LearnCursors();
  const int count = fTabletInterface != nullptr ? fTabletInterface->NumCursors() : 0;
  int lastActive = -1;
  for (int cursor = 0; cursor < count; ++cursor) {
    auto* item = new QListWidgetItem(
        CursorItemText(fTabletInterface->CursorName(cursor), fTabletInterface->NumButtons(cursor)), lbCursorTypes);
    // Each item carries its cursor index, so a selected row maps back to the tablet's cursor.
    item->setData(Qt::UserRole, cursor);
    // lastActive ends as the highest-numbered active cursor, or -1 when none is active.
    if (fTabletInterface->CursorActive(cursor)) lastActive = cursor;
  }
  const int chosen = ChooseCursor(lastActive, fPersistedCursor, count);
  // A negative choice means no cursor could be picked; fCursor -1 then disables the Buttons page's
  // controls in FillButtonTabs.
  if (chosen < 0) {
    lblCursor->setText(QStringLiteral(
        "Wintab is not reporting information on your pointing device. Use your tablet control software, usually "
        "found in Control Panel, to select a pointing device."));
    fCursor = -1;
  } else {
    // Selecting the row emits currentRowChanged, which runs SelectCursor.
    lbCursorTypes->setCurrentRow(chosen);
  }
  const int columns = count < 4 ? 1 : 2;
  lbCursorTypes->setFlow(columns == 1 ? QListView::TopToBottom : QListView::LeftToRight);
  lbCursorTypes->setWrapping(columns == 2);
  // One column for up to 3 cursors, else two; e.g. 5 cursors give 2 columns, 3 rows and 28*3+28 =
  // 112 pixels.
  lbCursorTypes->setFixedHeight(kCursorRowHeight * ((count + columns - 1) / columns) + kCursorRowHeight);
  rgButtonNames->setEnabled(!VirtualTablet());
  // A virtual tablet's button tab is captioned "Actions" instead.
  if (VirtualTablet()) pcSetup->setTabText(pcSetup->indexOf(tsButtons), QStringLiteral("Actions"));
}

void TdlgTfxSetup::SelectCursor(int row) {
  QListWidgetItem* item = lbCursorTypes->item(row);
  // Clearing the list reports row -1, which has no item, so nothing changes.
  if (item == nullptr || fTabletInterface == nullptr) return;
  fCursor = item->data(Qt::UserRole).toInt();
  // The reported count passes through UsableButtonCount before it sizes the handler's table and
  // the tabs.
  fNumButtons = UsableButtonCount(fTabletInterface->NumButtons(fCursor));
  const bool names = !VirtualTablet();
  rgButtonNames->setEnabled(names);
  if (names) rgButtonNames->SetItemIndex(fNameSource);
  fButtonHandler->SetButtonCount(fNumButtons);
  btnRecommended->setEnabled(true);
  // Re-runs the page-change step so the help context is set and, if Buttons is shown, its tabs are
  // rebuilt for this cursor.
  PageChanged();
}

void TdlgTfxSetup::RecommendedActions() {
  // Recommended actions go with default button names, so the naming choice switches to Default.
  rgButtonNames->SetItemIndex(1);
  fNameSource = 1;
  const TPointingDevice device = DeviceKind(VirtualTablet(), fTabletInterface ? fTabletInterface->DvcName() : QString(),
                                            fTabletInterface ? fTabletInterface->WintabID() : QString());
  // One action per listed button; each such entry also loses its sound.
  const std::vector<int> actions = tallyfox::RecommendedActions(device, fButtonHandler->ButtonCount());
  for (std::size_t i = 0; i < actions.size(); ++i) {
    TButtonInfo& info = fButtonHandler->ButtonInfo()[i];
    info.Action = actions[i];
    info.Sound.clear();
    info.SoundAction = 0;
  }
  // Otherwise the Buttons page picks up the new values on its next visit.
  if (pcSetup->currentWidget() == tsButtons) ShowButtonPage();
}

// ---- Buttons page

void TdlgTfxSetup::FillButtonTabs() {
  if (QListWidgetItem* item = lbCursorTypes->currentItem()) fCursor = item->data(Qt::UserRole).toInt();
  // Set to -1 first so that no tab's controls are stored while the tabs are rebuilt.
  fButtonTab = -1;
  // Blocking the bar's signals keeps removeTab, addTab and setCurrentIndex from running
  // ButtonTabChanging, which would store the shown controls into an entry of the old tabs.
  const QSignalBlocker blocker(tcButtons);
  while (tcButtons->count() > 0) tcButtons->removeTab(0);
  const bool hasCursor = fCursor >= 0 && !fViewerMode;
  if (hasCursor) {
    const TButtonNaming naming = VirtualTablet() ? TButtonNaming::VirtualTablet
                                 : fNameSource == 1 ? TButtonNaming::DefaultNames
                                                    : TButtonNaming::FromWintab;
    const QStringList names = ButtonTabNames(naming, fNumButtons, [this](int button) {
      return fTabletInterface->ButtonName(fCursor, button);
    });
    for (const QString& name : names) tcButtons->addTab(name);
  }
  // Without a cursor there is no button to edit.
  for (QWidget* widget : {static_cast<QWidget*>(rgAction), cbSound->parentWidget()}) widget->setEnabled(hasCursor);
  // fButtonTab is set by hand because the blocked signal cannot do it.
  if (tcButtons->count() > 0) {
    tcButtons->setCurrentIndex(0);
    fButtonTab = 0;
    ShowButtonPage();
  }
}

void TdlgTfxSetup::ButtonTabChanging(int next) {
  StoreButtonPage();
  fButtonTab = next;
  ShowButtonPage();
}

void TdlgTfxSetup::ShowButtonPage() {
  // A tab at or past kButtonCount has no table entry, so the controls stay as they are.
  if (fViewerMode || fButtonTab < 0 || fButtonTab >= kButtonCount) return;
  const TButtonInfo& info = fButtonHandler->ButtonInfo()[fButtonTab];
  rgAction->SetItemIndex(info.Action);
  edtSoundFile->setText(info.Sound);
  // A SoundAction outside the combo's entries shows no selection, and StoreButtonPage then keeps
  // the stored value.
  cbSound->setCurrentIndex(info.SoundAction >= 0 && info.SoundAction < cbSound->count() ? info.SoundAction : -1);
  // setCurrentIndex emits nothing when the index stays the same, so the file controls' state is
  // set here directly.
  SoundChanged();
}

void TdlgTfxSetup::StoreButtonPage() {
  if (fViewerMode || fButtonTab < 0 || fButtonTab >= kButtonCount) return;
  TButtonInfo& info = fButtonHandler->ButtonInfo()[fButtonTab];
  // A stored value no control shows stays as stored.
  if (rgAction->ItemIndex() >= 0) info.Action = rgAction->ItemIndex();
  if (cbSound->currentIndex() >= 0) info.SoundAction = cbSound->currentIndex();
  // The file name is stored whatever sound is chosen, so it survives switching away from "WAV
  // File".
  info.Sound = edtSoundFile->text();
}

void TdlgTfxSetup::SoundChanged() {
  const bool wav = cbSound->currentIndex() == kWavFileSound;
  edtSoundFile->setEnabled(wav);
  btnSoundFile->setEnabled(wav);
}

void TdlgTfxSetup::BrowseSoundFile() {
  ui::FileRequest request;
  request.Title = QStringLiteral("Sound File");
  request.Mode = ui::FileRequest::Kind::Open;
  request.DefaultSuffix = QStringLiteral("WAV");
  // The name filter matches regardless of case, so "*.WAV" also shows "click.wav".
  request.Filter = QStringLiteral("Wave Files(*.WAV)");
  request.FileName = edtSoundFile->text();
  request.MustExist = true;
  // Cancelling leaves the file name unchanged.
  if (const std::optional<QString> chosen = ui::ChooseFile(request, this)) edtSoundFile->setText(*chosen);
}

void TdlgTfxSetup::TestSound() {
  // "No Sound" (0), no selection (-1) and "WAV File" with an empty name play nothing.
  const int entry = cbSound->currentIndex();
  sound::SoundPlayer& player = sound::CurrentSoundPlayer();
  // Entries 1 to 6 are played by alias, e.g. "Asterisk" as "SystemAsterisk".
  if (entry >= 1 && entry < kDefaultSound) {
    player.PlayAlias(QStringLiteral("System") + cbSound->itemText(entry));
  } else if (entry == kDefaultSound) {
    player.PlayAlias(QStringLiteral(".Default"));
  } else if (entry == kWavFileSound && !edtSoundFile->text().isEmpty()) {
    player.PlayFile(edtSoundFile->text());
  }
}

// ---- Options of the digitizer

void TdlgTfxSetup::LocateClick(bool vertical) {
  // The buttons show the card's state, not the click.
  SetCommandTemplateLocated(fLocated);
  // The handler gets the chosen direction; the buttons change only through the located setters.
  if (OnCommandTemplateLocate) OnCommandTemplateLocate(vertical, this);
}

bool TdlgTfxSetup::UseDrawings() const { return chkUseDrawings->isChecked(); }
void TdlgTfxSetup::SetUseDrawings(bool use) { chkUseDrawings->setChecked(use); }
int TdlgTfxSetup::Movement() const { return MovementOfItem(rgMovement->ItemIndex()); }
void TdlgTfxSetup::SetMovement(int movement) { rgMovement->SetItemIndex(MovementItem(movement)); }

bool TdlgTfxSetup::CommandTemplateLocated() const {
  // Read from the buttons, so it follows the last SetCommandTemplateLocated call.
  return btnLocateHorizontal->isChecked() || btnLocateVertical->isChecked();
}

void TdlgTfxSetup::SetCommandTemplateLocated(bool located) {
  fLocated = located;
  // At most one button is checked, chosen by the last direction set; e.g. vertical true, then
  // located true, checks only Locate Vertical.
  btnLocateHorizontal->setChecked(located && !fVertical);
  btnLocateVertical->setChecked(located && fVertical);
}

// False while not located, whatever direction was set.
bool TdlgTfxSetup::CommandTemplateVertical() const { return btnLocateVertical->isChecked(); }

void TdlgTfxSetup::SetCommandTemplateVertical(bool vertical) {
  fVertical = vertical;
  // When not located, the direction is only remembered for the next
  // SetCommandTemplateLocated(true).
  if (fLocated) SetCommandTemplateLocated(true);
}

bool TdlgTfxSetup::CommandTemplateEnabled() const { return chkTemplateEnable->isChecked(); }
void TdlgTfxSetup::SetCommandTemplateEnabled(bool enabled) { chkTemplateEnable->setChecked(enabled); }
bool TdlgTfxSetup::CommandTemplateEnableWhile() const { return chkTemplateEnableWhile->isChecked(); }
void TdlgTfxSetup::SetCommandTemplateEnableWhile(bool enabled) { chkTemplateEnableWhile->setChecked(enabled); }

void TdlgTfxSetup::SetViewerMode(bool viewer) {
  fViewerMode = viewer;
  // Viewer mode hides the digitizer tabs and options; the methods above also skip the button table
  // while it is set.
  for (QWidget* page : {tsCursorStyle, tsButtons}) pcSetup->setTabVisible(pcSetup->indexOf(page), !viewer);
  rgMovement->setVisible(!viewer);
  gbTemplate->setVisible(!viewer);
}

}  // namespace tallyfox
