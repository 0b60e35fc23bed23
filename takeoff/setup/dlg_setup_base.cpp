/*
 * Builds the setup dialog as a tab widget of six pages beside a column of buttons. It connects
 * each control to its handler and exposes every setting as a getter and setter over the widget
 * that shows it. RunStylesRule keeps the Styles tab and the style widgets in step with the Use,
 * Share and Allow Writing checks, and the clicks and setters that change Use or Share rerun it.
 * Units and rounding fall back on fStoredUnits and fStoredRounding whenever the radio group or the
 * list has no selection. FormShow prepares the style-set frame before marking the dialog
 * activated, and OK closes only through AcceptOk.
 */
#include "takeoff/setup/dlg_setup_base.h"

#include "foundation/controls/rounding_list.h"
#include "foundation/rounding/rounding_codes.h"
#include "model/styles/style_file_place.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/screen_facts.h"
#include "platform/ui/themes.h"
#include "takeoff/setup/radio_choice.h"
#include "takeoff/setup/setup_tables.h"
#include "takeoff/styles/frm_style_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallyfox {
namespace {

constexpr int kDefaultButtonHelpContext = 2600;
// These are the screen widths above which DefaultClick turns the toolbars on. A 1280-wide screen
// gets both toolbars checked; a 1200-wide screen gets only the rounding one.
constexpr int kRoundingToolbarWidth = 1140;
constexpr int kSnapToolbarWidth = 1262;
// The only file name the style-file browser accepts: whichever file is picked, this name is looked
// for in its folder.
const QString kStyleFileName = QStringLiteral("StyleSets.ini");

// Makes a named check box on the parent; a help context of 0 leaves none set.
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, int helpContext = 0) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  if (helpContext != 0) ui::Form::SetWidgetHelpContext(box, helpContext);
  return box;
}

// Makes a named push button. With auto-default off, a focused button does not become the one
// Return presses.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// All pages are built before any connection, since every lambda below reaches their widgets. btnOK
// and btnCancel already exist here; CreateButtonColumn only moves them.
TdlgSetup_Base::TdlgSetup_Base(QWidget* parent) : TdlgBase(parent) {
  setObjectName(QStringLiteral("dlgSetup"));
  setWindowTitle(QStringLiteral("Tallyfox XL Setup"));
  resize(640, 520);
  PosSaver->SetIniSection(QStringLiteral("Setup"));

  pcSetup = new QTabWidget(this);
  pcSetup->setObjectName(QStringLiteral("pcSetup"));
  // Every tab in view: the dialog is made as wide as the tab row needs.
  pcSetup->setUsesScrollButtons(false);
  CreateOptionsPage();
  CreateProjectPage();
  CreateTakeoffWindowPage();
  tsStyles = AddPage(QStringLiteral("Styles"), "tsStyles", 2500);
  frmStyleSet1 = new TfrmStyleSet(tsStyles);
  frmStyleSet1->setObjectName(QStringLiteral("frmStyleSet1"));
  tsStyles->layout()->addWidget(frmStyleSet1);
  CreateReportsPage();
  tsThemes = AddPage(QStringLiteral("Themes"), "tsThemes", 5990);
  lbThemes = new QListWidget(tsThemes);
  lbThemes->setObjectName(QStringLiteral("lbThemes"));
  lbThemes->setSortingEnabled(true);
  tsThemes->layout()->addWidget(lbThemes);
  CreateButtonColumn();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(pcSetup, 1);
  layout->addWidget(pnlButtons);

  // Remembers the shown page, so a tab change can call PageChanging with the page being left
  // before PageChanged runs for the new one.
  fCurrentPage = pcSetup->currentWidget();
  connect(pcSetup, &QTabWidget::currentChanged, this, [this] {
    if (fCurrentPage != nullptr) PageChanging(fCurrentPage);
    fCurrentPage = pcSetup->currentWidget();
    PageChanged();
  });
  connect(chkUseStyles, &QCheckBox::clicked, this, [this] { RunStylesRule(); });
  connect(chkAllowWriting, &QCheckBox::clicked, this, [this] { RunStylesRule(); });
  // Checking Share also unchecks Allow Writing, which hides the Styles tab until Allow Writing is
  // checked again.
  connect(chkShareStyles, &QCheckBox::clicked, this, [this] {
    if (chkShareStyles->isChecked()) chkAllowWriting->setChecked(false);
    RunStylesRule();
  });
  connect(chkFastMode, &QCheckBox::toggled, this, [this](bool checked) { FastModeToggled(checked); });
  OnClick(btnBrowseStyleFile, [this] { BrowseStyleFile(); });
  OnClick(btnDefaultStyleFile, [this] {
    edtStyleFile->setText(DefaultStyleFile());
    ApplyStyleFile();
  });
  rgDefaultUnits->OnClick = [this](int) { DefaultUnitsClick(); };
  // The Dual Scales group is enabled exactly while Use Dual Scales is checked, whether the user or
  // a setter checks it.
  connect(chkUseDualScale, &QCheckBox::toggled, rgDualScale, &QWidget::setEnabled);
  OnClick(btnEditShortcuts, [this] {
    if (OnEditMenuShortcuts) OnEditMenuShortcuts(this);
  });
  connect(lbThemes, &QListWidget::currentRowChanged, this, [this](int row) { ThemeClicked(row); });
  OnClick(btnDefault, [this] { DefaultClick(); });
  OnClick(btnHelp, [this] { HelpClick(); });
  // OK checks the style file before the dialog closes.
  disconnect(btnOK, nullptr, this, nullptr);
  // Only an accepted check sets the modal result; a refused one keeps the dialog open.
  OnClick(btnOK, [this] {
    if (AcceptOk()) SetModalResult(ui::mrOk);
  });

  // The rounding list is filled before SetDefaultUnits, which reads the current rounding from the
  // list before refilling it for units code 1. RunStylesRule then hides what an unchecked Use
  // Styles hides.
  FillRoundingList(*cbLengthRounding, DefaultUnits());
  FillThemes();
  SetDefaultUnits(1);
  RunStylesRule();
}

// Every click handler runs through ui::Guarded with the function moved in.
void TdlgSetup_Base::OnClick(QAbstractButton* button, std::function<void()> click) {
  connect(button, &QAbstractButton::clicked, this, [click = std::move(click)] { ui::Guarded(click); });
}

// Every page gets a QVBoxLayout, which the Create functions cast back to. A help context of 0 sets
// none, and HelpClick then falls back to the dialog's own context.
QWidget* TdlgSetup_Base::AddPage(const QString& caption, const char* name, int helpContext) {
  auto* page = new QWidget(pcSetup);
  page->setObjectName(QLatin1String(name));
  if (helpContext != 0) ui::Form::SetWidgetHelpContext(page, helpContext);
  new QVBoxLayout(page);
  pcSetup->addTab(page, caption);
  return page;
}

void TdlgSetup_Base::CreateOptionsPage() {
  tsOptions = AddPage(QStringLiteral("Options"), "tsOptions", 2100);
  auto* layout = static_cast<QVBoxLayout*>(tsOptions->layout());
  chkAutoUpdate = Check(tsOptions, "chkAutoUpdate", QStringLiteral("Automatic Update Check"), 2180);
  chkFastMode = Check(tsOptions, "chkFastMode", QStringLiteral("Fast Comment Scanning"), 2170);
  chkFastMode->setToolTip(QStringLiteral("Enable faster comment scanning. Turn off if getting run-time error 1004."));
  chkAutoConvert = Check(tsOptions, "chkAutoConvert", QStringLiteral("Automatic V5 Conversion"), 2180);
  rgDefaultUnits = new TRadioChoice(
      QStringLiteral("rgDefaultUnits"), QStringLiteral("Default Units"),
      {QStringLiteral("English Architectural"), QStringLiteral("English Engineering"), QStringLiteral("Metric")},
      tsOptions);
  ui::Form::SetWidgetHelpContext(rgDefaultUnits, 2190);
  chkUseStyles = Check(tsOptions, "chkUseStyles", QStringLiteral("Use Styles"), 2200);
  pnlStyles = new QWidget(tsOptions);
  pnlStyles->setObjectName(QStringLiteral("pnlStyles"));
  auto* styles = new QVBoxLayout(pnlStyles);
  // The style options sit in pnlStyles, indented 16 pixels under Use Styles, so RunStylesRule can
  // hide them together.
  styles->setContentsMargins(16, 0, 0, 0);
  chkShareStyles = Check(pnlStyles, "chkShareStyles", QStringLiteral("Share Styles"), 2210);
  chkAllowWriting = Check(pnlStyles, "chkAllowWriting", QStringLiteral("Allow Writing"), 2220);
  auto* fileGroup = new QGroupBox(QStringLiteral("Style File"), pnlStyles);
  fileGroup->setObjectName(QStringLiteral("gbStyleFile"));
  ui::Form::SetWidgetHelpContext(fileGroup, 2230);
  edtStyleFile = new QLineEdit(fileGroup);
  edtStyleFile->setObjectName(QStringLiteral("edtStyleFile"));
  btnBrowseStyleFile = Button(fileGroup, "btnBrowseStyleFile", QStringLiteral("..."));
  btnDefaultStyleFile = Button(fileGroup, "btnDefaultStyleFile", QStringLiteral("Default"));
  auto* fileRow = new QHBoxLayout(fileGroup);
  fileRow->addWidget(edtStyleFile, 1);
  fileRow->addWidget(btnBrowseStyleFile);
  fileRow->addWidget(btnDefaultStyleFile);
  styles->addWidget(chkShareStyles);
  styles->addWidget(chkAllowWriting);
  styles->addWidget(fileGroup);
  for (QWidget* widget : {static_cast<QWidget*>(chkAutoUpdate), static_cast<QWidget*>(chkFastMode),
                          static_cast<QWidget*>(chkAutoConvert), static_cast<QWidget*>(rgDefaultUnits)}) {
    layout->addWidget(widget);
  }
  layout->addWidget(chkUseStyles);
  layout->addWidget(pnlStyles);
  layout->addStretch(1);
}

void TdlgSetup_Base::CreateProjectPage() {
  tsProject = AddPage(QStringLiteral("Project"), "tsProject", 0);
  auto* layout = static_cast<QVBoxLayout*>(tsProject->layout());
  chkUseDualScale = Check(tsProject, "chkUseDualScale", QStringLiteral("Use Dual Scales"));
  rgDualScale = new TRadioChoice(QStringLiteral("rgDualScale"), QStringLiteral("Dual Scales"),
                                 {QStringLiteral("On"), QStringLiteral("Off")}, tsProject);
  // Stays disabled until Use Dual Scales is checked.
  rgDualScale->setEnabled(false);
  auto* rounding = new QGroupBox(QStringLiteral("Rounding"), tsProject);
  rounding->setObjectName(QStringLiteral("gbRounding"));
  auto* roundingLayout = new QFormLayout(rounding);
  cbLengthRounding = new QComboBox(rounding);
  cbLengthRounding->setObjectName(QStringLiteral("cbLengthRounding"));
  cbLengthRounding->setToolTip(QStringLiteral("Select Length Rounding"));
  // activated fires only on a user's choice, not on setCurrentIndex, so only that choice updates
  // the stored rounding code.
  connect(cbLengthRounding, &QComboBox::activated, this,
          [this] { fStoredRounding = GetRoundingCode(cbLengthRounding->currentIndex(), DefaultUnits()); });
  chkRoundUp = Check(rounding, "chkRoundUp", QStringLiteral("Round Up"));
  roundingLayout->addRow(QStringLiteral("Length Rounding:"), cbLengthRounding);
  roundingLayout->addRow(chkRoundUp);
  layout->addWidget(chkUseDualScale);
  layout->addWidget(rgDualScale);
  layout->addWidget(rounding);
  layout->addStretch(1);
}

void TdlgSetup_Base::CreateTakeoffWindowPage() {
  tsTakeoffWindow = AddPage(QStringLiteral("Takeoff Window"), "tsTakeoffWindow", 2250);
  auto* layout = static_cast<QVBoxLayout*>(tsTakeoffWindow->layout());
  chkShowStylePanel = Check(tsTakeoffWindow, "chkShowStylePanel", QStringLiteral("Show Style Palette"), 2280);
  chkAutoHideStylePanel =
      Check(tsTakeoffWindow, "chkAutoHideStylePanel", QStringLiteral("Auto Hide Style Palette"), 2290);
  auto* toolbars = new QGroupBox(QStringLiteral("Toolbars"), tsTakeoffWindow);
  toolbars->setObjectName(QStringLiteral("gbToolbars"));
  auto* toolbarLayout = new QVBoxLayout(toolbars);
  chkShowRoundingToolbar = Check(toolbars, "chkShowRoundingToolbar", QStringLiteral("Show Rounding Toolbar"), 2280);
  chkShowSnapToolbar = Check(toolbars, "chkShowSnapToolbar", QStringLiteral("Show Snap Toolbar"));
  // Hidden, though DefaultClick and SetShowSnapToolbar still set it.
  chkShowSnapToolbar->hide();
  toolbarLayout->addWidget(chkShowRoundingToolbar);
  toolbarLayout->addWidget(chkShowSnapToolbar);
  rgTakeoff = new TRadioChoice(QStringLiteral("rgTakeoff"), QStringLiteral("Takeoff"),
                               {QStringLiteral("Show Current Cell"), QStringLiteral("Show All Cells")},
                               tsTakeoffWindow);
  ui::Form::SetWidgetHelpContext(rgTakeoff, 2390);
  btnEditShortcuts = Button(tsTakeoffWindow, "btnEditShortcuts", QStringLiteral("Edit Shortcuts"));
  ui::Form::SetWidgetHelpContext(btnEditShortcuts, 2395);
  layout->addWidget(chkShowStylePanel);
  layout->addWidget(chkAutoHideStylePanel);
  layout->addWidget(toolbars);
  layout->addWidget(rgTakeoff);
  layout->addWidget(btnEditShortcuts, 0, Qt::AlignLeft);
  layout->addStretch(1);
}

void TdlgSetup_Base::CreateReportsPage() {
  tsReports = AddPage(QStringLiteral("Reports"), "tsReports", 2400);
  auto* layout = static_cast<QVBoxLayout*>(tsReports->layout());
  auto* titles = new QGroupBox(QStringLiteral("Report Title Block"), tsReports);
  titles->setObjectName(QStringLiteral("gbReportTitle"));
  auto* titleLayout = new QFormLayout(titles);
  const QString initial[3] = {QStringLiteral("Project:"), QStringLiteral("Location:"),
                              QStringLiteral("Measurement:")};
  for (int i = 0; i < 3; ++i) {
    // The edits are named edtReportTitle1 to edtReportTitle3 and are read back by index 0 to 2 in
    // the ReportTitle properties.
    edtReportTitle[i] = new QLineEdit(initial[i], titles);
    edtReportTitle[i]->setObjectName(QStringLiteral("edtReportTitle%1").arg(i + 1));
    titleLayout->addRow(QStringLiteral("Line %1 Caption:").arg(i + 1), edtReportTitle[i]);
  }
  chkOnlyShowTitleNew =
      Check(tsReports, "chkOnlyShowTitleNew", QStringLiteral("Only Show Title Dialog for New Projects"), 2140);
  chkPrintStyle2nd = Check(tsReports, "chkPrintStyle2nd", QStringLiteral("Print Style Legend on 2nd Page"), 2140);
  chkCompressPDF = Check(tsReports, "chkCompressPDF", QStringLiteral("Compress PDF files"), 2140);
  chkPrintMetaFiles = Check(tsReports, "chkPrintMetaFiles", QStringLiteral("Print Using Metafiles"));
  // Hidden, though SetPrintMetaFiles and DefaultClick still set it.
  chkPrintMetaFiles->hide();
  layout->addWidget(titles);
  for (QCheckBox* box : {chkOnlyShowTitleNew, chkPrintStyle2nd, chkCompressPDF, chkPrintMetaFiles}) {
    layout->addWidget(box);
  }
  layout->addStretch(1);
}

void TdlgSetup_Base::CreateButtonColumn() {
  pnlButtons = new QWidget(this);
  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  auto* column = new QVBoxLayout(pnlButtons);
  btnDefault = Button(pnlButtons, "btnDefault", QStringLiteral("Default"));
  btnDefault->setToolTip(QStringLiteral("Change to default settings"));
  ui::Form::SetWidgetHelpContext(btnDefault, kDefaultButtonHelpContext);
  btnRec = Button(pnlButtons, "btnRec", QStringLiteral("Rec."));
  btnApply = Button(pnlButtons, "btnApply", QStringLiteral("Apply"));
  btnHelp = Button(pnlButtons, "btnHelp", QStringLiteral("Help"));
  btnRec->hide();
  btnApply->hide();
  // OK and Cancel move into the column above a gap as tall as the Help button, and the stretch
  // pushes Help to the bottom.
  for (QPushButton* button : {btnOK, btnCancel}) {
    button->setParent(pnlButtons);
    column->addWidget(button);
  }
  column->addSpacing(btnHelp->sizeHint().height());
  for (QPushButton* button : {btnDefault, btnRec, btnApply}) column->addWidget(button);
  column->addStretch(1);
  column->addWidget(btnHelp);
  setTabOrder(btnOK, btnCancel);
}

void TdlgSetup_Base::FillThemes() {
  for (const QString& name : ui::ThemeNames()) {
    // Adds each theme name once even if ThemeNames repeats it; the list sorts itself.
    if (lbThemes->findItems(name, Qt::MatchExactly).isEmpty()) lbThemes->addItem(name);
  }
}

QString TdlgSetup_Base::DefaultStyleFile() { return tallyfox::DefaultStyleFile(); }

// ---- Showing, pages and the styles rule

void TdlgSetup_Base::FormShow() {
  // While ApplyTheme runs, a show does only the base's work and leaves the page, the style set and
  // fActivated as they are.
  if (fThemeChanging) {
    TdlgBase::FormShow();
    return;
  }
  frmStyleSet1->INIFile = INIFile();
  // The frame gets the INI file before it is initialized, and it is initialized only when it has a
  // set list.
  if (frmStyleSet1->SetList() != nullptr) frmStyleSet1->Initialize();
  TdlgBase::FormShow();
  PagesShown();
  // Activation.
  pcSetup->setCurrentWidget(tsOptions);
  RunStylesRule();
  // Set after RunStylesRule and the base's show, so FastModeToggled shows its note only for checks
  // made from here on.
  fActivated = true;
  PageChanged();
}

// Empty here; FormShow calls it once the base has shown.
void TdlgSetup_Base::PagesShown() {}

// Empty here; it is called on each tab change and at the end of FormShow.
void TdlgSetup_Base::PageChanged() {}

void TdlgSetup_Base::PageChanging(QWidget* page) {
  // Leaving the Styles page reloads its list when the frame has one.
  if (page == tsStyles && frmStyleSet1->SetList() != nullptr) frmStyleSet1->ReloadList();
}

void TdlgSetup_Base::RunStylesRule() {
  const bool use = chkUseStyles->isChecked();
  const bool share = chkShareStyles->isChecked();
  // With Use on, Share on and Allow off, the Styles tab is hidden but the Allow Writing check is
  // shown. With Use off, the tab, the style panel and both palette checks are hidden whatever the
  // other checks say.
  pcSetup->setTabVisible(pcSetup->indexOf(tsStyles), use && (!share || chkAllowWriting->isChecked()));
  pcSetup->update();
  for (QWidget* widget : {static_cast<QWidget*>(pnlStyles), static_cast<QWidget*>(chkShowStylePanel),
                          static_cast<QWidget*>(chkAutoHideStylePanel)}) {
    widget->setVisible(use);
  }
  chkAllowWriting->setVisible(share && use);
}

// ---- Style file

void TdlgSetup_Base::BrowseStyleFile() {
  ui::FileRequest request;
  request.Title = QStringLiteral("Style File");
  request.Mode = ui::FileRequest::Kind::Open;
  // Opens in the folder of the current text. Whatever file is chosen, only StyleSets.ini in that
  // folder is taken, so picking other.ini checks for StyleSets.ini beside it.
  request.Folder = QFileInfo(edtStyleFile->text()).absolutePath();
  request.FileName = kStyleFileName;
  request.DefaultSuffix = QStringLiteral("ini");
  request.Filter = QStringLiteral("INI files (*.ini *.INI)");
  const std::optional<QString> chosen = ui::ChooseFile(request, this);
  if (!chosen) return;
  const QString candidate = QDir(QFileInfo(*chosen).absolutePath()).filePath(kStyleFileName);
  if (!QFileInfo::exists(candidate)) {
    // A missing file warns and puts back fStyleFile, the file last applied or set.
    ui::MessageDlgCaption(QStringLiteral("Invalid Style File"),
                          QStringLiteral("The selected style file (") + candidate +
                              QStringLiteral(") does not exist. Reverting to previous file."),
                          ui::MsgDlgType::Warning, ui::mbOK, 0);
    edtStyleFile->setText(fStyleFile);
    return;
  }
  edtStyleFile->setText(candidate);
  // Only a different file is applied.
  if (candidate != fStyleFile) ApplyStyleFile();
}

void TdlgSetup_Base::ApplyStyleFile() {
  // The file is recorded even without a handler. With one, the frame's current list goes to the
  // handler and is set back on the frame, which is then initialized when the list is not null.
  fStyleFile = edtStyleFile->text();
  if (!OnChangeStyleFile) return;
  TStyleStringList* list = SetList();
  OnChangeStyleFile(fStyleFile, list, this);
  SetSetList(list);
  if (list != nullptr) frmStyleSet1->Initialize();
}

// ---- Options

void TdlgSetup_Base::FastModeToggled(bool checked) {
  // The note shows only when the box is checked after FormShow, including the check a Default
  // click makes; unchecking, or any setting before the show, stays silent.
  if (!checked || !fActivated) return;
  ui::MessageDlgCaption(QStringLiteral("Fast Comment Scanning"),
                        QStringLiteral("When checked, ") + fAppName + QStringLiteral(" uses a faster ") +
                            QStringLiteral("comment selection method. This enhances performance with large "
                                           "worksheets. ") +
                            QStringLiteral("\n") +
                            QStringLiteral("However, using this method may cause Run-time Error 1004 in Excel."),
                        ui::MsgDlgType::Information, ui::mbOK, 0);
}

void TdlgSetup_Base::DefaultUnitsClick() {
  // The units just clicked become the stored fallback, the list is refilled for them, and the
  // stored code is taken from the list's index under the new units.
  fStoredUnits = DefaultUnits();
  FillRoundingList(*cbLengthRounding, fStoredUnits);
  fStoredRounding = GetRoundingCode(cbLengthRounding->currentIndex(), fStoredUnits);
}

// ---- Themes

void TdlgSetup_Base::ThemeClicked(int row) {
  // Row -1, as when the list loses its current item, changes nothing.
  if (row >= 0) fThemeName = lbThemes->item(row)->text();
}

void TdlgSetup_Base::ApplyTheme() {
  QListWidgetItem* item = lbThemes->currentItem();
  // Nothing happens with no selection or with the theme already current.
  if (item == nullptr || item->text() == ui::CurrentTheme()) return;
  // fThemeChanging stays set through SetTheme and the message run, so FormShow skips its setup
  // meanwhile. A theme that fails to apply reports an error and still clears the flag.
  fThemeChanging = true;
  fThemeName = item->text();
  if (!ui::SetTheme(fThemeName)) {
    ui::MessageDlg(QStringLiteral("The theme \"%1\" cannot be applied.").arg(fThemeName), ui::MsgDlgType::Error,
                   ui::mbOK, 0);
  }
  ui::ProcessMessages();
  fThemeChanging = false;
}

void TdlgSetup_Base::SetThemeName(const QString& name) {
  const QList<QListWidgetItem*> found = lbThemes->findItems(name, Qt::MatchExactly);
  // An unknown name leaves no current item and no selection, yet it is still kept in fThemeName.
  lbThemes->setCurrentItem(found.isEmpty() ? nullptr : found.first());
  if (found.isEmpty()) lbThemes->clearSelection();
  fThemeName = name;
}

// ---- Buttons of the right-hand column

void TdlgSetup_Base::DefaultClick() {
  // Share goes off while Use and Allow go on, so the Styles tab shows once RunStylesRule runs.
  for (QCheckBox* box : {chkAutoConvert, chkFastMode, chkAutoUpdate, chkUseStyles, chkAllowWriting}) {
    box->setChecked(true);
  }
  chkShareStyles->setChecked(false);
  RunStylesRule();
  const int screenWidth = ui::CurrentScreen().width;
  chkShowRoundingToolbar->setChecked(screenWidth > kRoundingToolbarWidth);
  chkShowSnapToolbar->setChecked(screenWidth > kSnapToolbarWidth);
  chkShowStylePanel->setChecked(false);
  chkAutoHideStylePanel->setChecked(true);
  rgTakeoff->SetItemIndex(1);
  SetReportTitle1(QStringLiteral("Project:"));
  SetReportTitle2(QStringLiteral("Location:"));
  SetReportTitle3(QStringLiteral("Estimator:"));
  for (QCheckBox* box : {chkPrintMetaFiles, chkOnlyShowTitleNew, chkPrintStyle2nd}) box->setChecked(false);
  // DefaultUnitsClick refills the rounding list for the first units item; the list is then set to
  // its first entry and the stored code to 0.
  rgDefaultUnits->SetItemIndex(0);
  DefaultUnitsClick();
  chkUseDualScale->setChecked(false);
  rgDualScale->SetItemIndex(1);
  rgDualScale->setEnabled(false);
  cbLengthRounding->setCurrentIndex(0);
  fStoredRounding = 0;
  chkRoundUp->setChecked(false);
  // The last theme of the sorted list is chosen and applied at once, not on OK.
  if (lbThemes->count() > 0) {
    lbThemes->setCurrentRow(lbThemes->count() - 1);
    ApplyTheme();
  }
}

bool TdlgSetup_Base::AcceptOk() {
  // With Use Styles checked, the style file must exist; otherwise an error shows and the dialog
  // stays open.
  if (chkUseStyles->isChecked() && !QFileInfo::exists(edtStyleFile->text())) {
    ui::MessageDlg(QStringLiteral("Style file does not exist. Please correct before leaving Setup."),
                   ui::MsgDlgType::Error, ui::mbOK, 0);
    return false;
  }
  // Closing on the Styles page reloads its list here, since no tab change will call PageChanging.
  if (pcSetup->currentWidget() == tsStyles && frmStyleSet1->SetList() != nullptr) frmStyleSet1->ReloadList();
  return true;
}

void TdlgSetup_Base::HelpClick() {
  // Uses the current page's help context, or the dialog's when that page has none, as with the
  // Project page.
  const int page = ui::Form::WidgetHelpContext(pcSetup->currentWidget());
  ui::Help().ShowContext(HelpFile(), page != 0 ? page : HelpContext());
}

// ---- Properties

bool TdlgSetup_Base::UseStyles() const { return chkUseStyles->isChecked(); }
void TdlgSetup_Base::SetUseStyles(bool use) {
  // Setting Use or Share reruns the styles rule, as a click does.
  chkUseStyles->setChecked(use);
  RunStylesRule();
}
bool TdlgSetup_Base::ShareStyles() const { return chkShareStyles->isChecked(); }
void TdlgSetup_Base::SetShareStyles(bool share) {
  chkShareStyles->setChecked(share);
  RunStylesRule();
}
bool TdlgSetup_Base::AllowWriting() const { return chkAllowWriting->isChecked(); }
void TdlgSetup_Base::SetAllowWriting(bool allow) { chkAllowWriting->setChecked(allow); }
QString TdlgSetup_Base::StyleFile() const { return edtStyleFile->text(); }
void TdlgSetup_Base::SetStyleFile(const QString& file) {
  // Also stored as fStyleFile, so a failed browse returns to it and browsing to the same file
  // applies nothing.
  edtStyleFile->setText(file);
  fStyleFile = file;
}
TStyleStringList* TdlgSetup_Base::SetList() const { return static_cast<TStyleStringList*>(frmStyleSet1->SetList()); }
void TdlgSetup_Base::SetSetList(TStyleStringList* list) { frmStyleSet1->SetSetList(list); }
void TdlgSetup_Base::SetStyleImages(const ui::ImageList* images) { frmStyleSet1->SetImageList(images); }
void TdlgSetup_Base::SetImages(const ui::ImageList* images) { frmStyleSet1->SetTreeImages(images); }
bool TdlgSetup_Base::FastMode() const { return chkFastMode->isChecked(); }
void TdlgSetup_Base::SetFastMode(bool fast) { chkFastMode->setChecked(fast); }
bool TdlgSetup_Base::AutoUpdate() const { return chkAutoUpdate->isChecked(); }
void TdlgSetup_Base::SetAutoUpdate(bool autoUpdate) { chkAutoUpdate->setChecked(autoUpdate); }
bool TdlgSetup_Base::AutomaticV5Conversion() const { return chkAutoConvert->isChecked(); }
void TdlgSetup_Base::SetAutomaticV5Conversion(bool convert) { chkAutoConvert->setChecked(convert); }

int TdlgSetup_Base::DefaultUnits() const {
  // With no item selected, the stored units answer; otherwise UnitsOfItem maps the item.
  const int item = rgDefaultUnits->ItemIndex();
  return item < 0 ? fStoredUnits : UnitsOfItem(item);
}
void TdlgSetup_Base::SetDefaultUnits(int units) {
  // The rounding is read before the list is refilled and then set back by its code. The rounding
  // code thus survives a units change even where its list index differs.
  const int rounding = DefaultLengthRounding();
  fStoredUnits = units;
  rgDefaultUnits->SetItemIndex(UnitsItem(units));
  FillRoundingList(*cbLengthRounding, units);
  SetDefaultLengthRounding(rounding);
}
int TdlgSetup_Base::DefaultLengthRounding() const {
  // A negative code from GetRoundingCode falls back to the stored one.
  const int code = GetRoundingCode(cbLengthRounding->currentIndex(), DefaultUnits());
  return code < 0 ? fStoredRounding : code;
}
void TdlgSetup_Base::SetDefaultLengthRounding(int code) {
  // The code is stored as well as shown, as the fallback DefaultLengthRounding reads.
  fStoredRounding = code;
  cbLengthRounding->setCurrentIndex(SetRoundingCode(code, DefaultUnits()));
}
bool TdlgSetup_Base::DefaultRoundUp() const { return chkRoundUp->isChecked(); }
void TdlgSetup_Base::SetDefaultRoundUp(bool roundUp) { chkRoundUp->setChecked(roundUp); }
bool TdlgSetup_Base::UseDualScaleDefault() const { return chkUseDualScale->isChecked(); }
void TdlgSetup_Base::SetUseDualScaleDefault(bool use) {
  chkUseDualScale->setChecked(use);
  // The radio group follows the check, as the toggled connection also makes it do.
  rgDualScale->setEnabled(use);
}
// Item 0 is On.
bool TdlgSetup_Base::DualScaleDefault() const { return rgDualScale->ItemIndex() == 0; }
void TdlgSetup_Base::SetDualScaleDefault(bool dual) { rgDualScale->SetItemIndex(dual ? 0 : 1); }
// This and ShowAll both read rgTakeoff: item 0 is current cell and item 1 all cells, and with no
// item both answer false.
bool TdlgSetup_Base::TakeoffCurrent() const { return rgTakeoff->ItemIndex() == 0; }
void TdlgSetup_Base::SetTakeoffCurrent(bool current) { rgTakeoff->SetItemIndex(current ? 0 : 1); }
bool TdlgSetup_Base::ShowAll() const { return rgTakeoff->ItemIndex() == 1; }
void TdlgSetup_Base::SetShowAll(bool all) { rgTakeoff->SetItemIndex(all ? 1 : 0); }
bool TdlgSetup_Base::ShowStylePanel() const { return chkShowStylePanel->isChecked(); }
void TdlgSetup_Base::SetShowStylePanel(bool show) { chkShowStylePanel->setChecked(show); }
bool TdlgSetup_Base::AutoHideStylePanel() const { return chkAutoHideStylePanel->isChecked(); }
void TdlgSetup_Base::SetAutoHideStylePanel(bool hide) { chkAutoHideStylePanel->setChecked(hide); }
bool TdlgSetup_Base::ShowRoundingToolbar() const { return chkShowRoundingToolbar->isChecked(); }
void TdlgSetup_Base::SetShowRoundingToolbar(bool show) { chkShowRoundingToolbar->setChecked(show); }
bool TdlgSetup_Base::ShowSnapToolbar() const { return chkShowSnapToolbar->isChecked(); }
void TdlgSetup_Base::SetShowSnapToolbar(bool show) { chkShowSnapToolbar->setChecked(show); }
QString TdlgSetup_Base::ReportTitle1() const { return edtReportTitle[0]->text(); }
void TdlgSetup_Base::SetReportTitle1(const QString& title) { edtReportTitle[0]->setText(title); }
QString TdlgSetup_Base::ReportTitle2() const { return edtReportTitle[1]->text(); }
void TdlgSetup_Base::SetReportTitle2(const QString& title) { edtReportTitle[1]->setText(title); }
QString TdlgSetup_Base::ReportTitle3() const { return edtReportTitle[2]->text(); }
void TdlgSetup_Base::SetReportTitle3(const QString& title) { edtReportTitle[2]->setText(title); }
bool TdlgSetup_Base::OnlyShowTitleNew() const { return chkOnlyShowTitleNew->isChecked(); }
void TdlgSetup_Base::SetOnlyShowTitleNew(bool only) { chkOnlyShowTitleNew->setChecked(only); }
bool TdlgSetup_Base::PrintStyle_2nd() const { return chkPrintStyle2nd->isChecked(); }
void TdlgSetup_Base::SetPrintStyle_2nd(bool print) { chkPrintStyle2nd->setChecked(print); }
bool TdlgSetup_Base::CompressPDF() const { return chkCompressPDF->isChecked(); }
void TdlgSetup_Base::SetCompressPDF(bool compress) { chkCompressPDF->setChecked(compress); }
void TdlgSetup_Base::SetPrintMetaFiles(bool print) { chkPrintMetaFiles->setChecked(print); }

}  // namespace tallyfox
