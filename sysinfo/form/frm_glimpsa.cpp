/*
 * A form that shows this machine's facts on six pages. The pages sit in a stack and are chosen by
 * exclusive buttons in a top bar, with a side column of Send, Refresh and Close buttons. The
 * constructor builds the widgets, then the two ini-backed savers, then runs FormCreate, which
 * restores the theme. FormShow fills every page from GatherMachineFacts; the Windows-only pages
 * get unchecked boxes or "not applicable". fLabels maps each edit to its label, and that map
 * drives grid placement, the report lines and ShowStarts. Send posts the report text only when
 * Shift or Alt is held.
 */
#include "sysinfo/form/frm_glimpsa.h"

#include "foundation/controls/whole_text_tip.h"
#include "foundation/net/jeb_http.h"
#include "foundation/net/update_settings.h"
#include "foundation/placement/form_pos_saver.h"
#include "foundation/settings/jeb_saver.h"
#include "platform/paths/paths.h"
#include "platform/text/windows_1252.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/screen_cursor.h"
#include "platform/ui/themes.h"
#include "sysinfo/facts/machine_facts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallyfox {
namespace {

// Put in every field whose fact has no meaning here; it also reaches the report through those
// fields.
const QString kNotApplicable = QStringLiteral("not applicable");
// Report lines end in CR LF on every platform.
const QString kCrLf = QStringLiteral("\r\n");

// Names the widget and returns the same pointer, so creating and naming fit in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A check box that shows a fact: the user cannot change it.
QCheckBox* FactBox(const QString& caption, const char* name, QWidget* parent) {
  auto* box = Named(new QCheckBox(caption, parent), name);
  // Neither the mouse nor the keyboard can toggle the box; only setChecked changes it.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QToolButton* PageButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  // Checkable, so the exclusive group keeps exactly one page button down once one is pressed.
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// "/home/pat" becomes "/home/pat/"; a folder already ending in "/" is unchanged.
QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

}  // namespace

// One ini file holds both the window placement and the theme name.
QString UtilitiesIniPath() { return paths::DocumentsFolder() + QStringLiteral("/Quenbridge/Common/Utilities.ini"); }

Tfrm_Glimpsa::Tfrm_Glimpsa(sysinfo::SystemFacts facts, QWidget* parent) : ui::Form(parent), fFacts(std::move(facts)) {
  setObjectName(QStringLiteral("frm_Glimpsa"));
  setWindowTitle(QStringLiteral("Sysglance"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(true);
  SetFormPosition(Position::ScreenCenter);
  resize(478, 494);
  setMinimumSize(478, 241);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The top bar comes first because BuildPages pairs its buttons with the pages.
  BuildTopBar();
  layout->addWidget(Panel11);
  auto* body = new QHBoxLayout;
  BuildPages();
  BuildButtons();
  body->addWidget(Pages, 1);
  body->addWidget(PanelBtn);
  layout->addLayout(body, 1);

  // Both savers use the ini file rather than the registry; FormCreate gives them its name.
  FormPosSaver1 = Named(new TFormPosSaver(this), "FormPosSaver1");
  FormPosSaver1->SetUseRegistry(false);
  FormPosSaver1->SetIniSection(QStringLiteral("Sysglance"));
  FormPosSaver1->SetUsePlacement(false);
  FormPosSaver1->SetDefaultCenter(true);
  FormPosSaver1->SetDefaultWidth(494);
  FormPosSaver1->SetDefaultHeight(532);
  JebSaver4 = Named(new TJebSaver(this), "JebSaver4");
  JebSaver4->SetUseRegistry(false);
  JebSaver4->SetIniSection(QStringLiteral("Themes"));
  // The callbacks move the theme name between fThemeName and the saver's "Themes" section.
  JebSaver4->SetRestoring([this](QObject*) { JebSaver4Restoring(); });
  JebSaver4->SetSaving([this](QObject*) { JebSaver4Saving(); });
  // Runs last, because it sets the savers' file and restores from it.
  FormCreate();
}

void Tfrm_Glimpsa::BuildTopBar() {
  Panel11 = Named(new QFrame(this), "Panel11");
  Panel11->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(Panel11);
  row->setContentsMargins(4, 4, 4, 4);
  fcButtonGroup1 = Named(new QButtonGroup(Panel11), "fcButtonGroup1");
  // Pressing one page button releases the one that was down.
  fcButtonGroup1->setExclusive(true);
  btnSystem = PageButton(QStringLiteral("System"), "btnSystem", Panel11);
  btnExcel = PageButton(QStringLiteral("Excel"), "btnExcel", Panel11);
  btnAcrobat = PageButton(QStringLiteral("Acrobat"), "btnAcrobat", Panel11);
  btnRPCStack = PageButton(QStringLiteral("RPC Stack"), "btnRPCStack", Panel11);
  btnINIPaths = PageButton(QStringLiteral("INI Paths"), "btnINIPaths", Panel11);
  btnLEAD = PageButton(QStringLiteral("LEAD"), "btnLEAD", Panel11);
  for (QToolButton* button : {btnSystem, btnExcel, btnAcrobat, btnRPCStack, btnINIPaths, btnLEAD}) {
    fcButtonGroup1->addButton(button);
    row->addWidget(button);
  }
  // The stretch keeps the page buttons at the left of the bar.
  row->addStretch(1);
}

void Tfrm_Glimpsa::BuildButtons() {
  PanelBtn = Named(new QFrame(this), "PanelBtn");
  auto* column = new QVBoxLayout(PanelBtn);
  BitBtn1 = Named(new QPushButton(QStringLiteral("Send"), PanelBtn), "BitBtn1");
  btnRefresh = Named(new QPushButton(QStringLiteral("Refresh"), PanelBtn), "btnRefresh");
  btnClose = Named(new QPushButton(QStringLiteral("Close"), PanelBtn), "btnClose");
  for (QPushButton* button : {BitBtn1, btnRefresh, btnClose}) {
    // A focused button does not become the default, so Enter does not press Send or Close.
    button->setAutoDefault(false);
    column->addWidget(button);
  }
  column->addStretch(1);
  // The modifiers of the input that clicks Send. Desktops keep Alt+click
  // (moving the window) and Alt+Space (the window menu) for themselves, so
  // Shift does what Alt does.
  BitBtn1->setToolTip(QStringLiteral("Sends this computer's information to support: Shift+click or Alt+click, "
                                     "or Shift+Space while Send has the focus"));
  // The filter records the modifiers of the release that clicks Send, before `clicked` fires.
  BitBtn1->installEventFilter(this);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::Guarded([this] { BitBtn1Click(); }); });
  connect(btnRefresh, &QPushButton::clicked, this, [this] { ui::Guarded([this] { GatherSystemInfo(); }); });
  connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void Tfrm_Glimpsa::BuildPages() {
  Pages = Named(new QStackedWidget(this), "Pages");
  pnlSystem = BuildSystemPage();
  pnlExcel = BuildExcelPage();
  pnlAcrobat = BuildAcrobatPage();
  pnlRPCStack = BuildRPCStackPage();
  pnlINIPaths = BuildINIPathsPage();
  pnlLEADTools = BuildLEADToolsPage();
  // The stack takes the pages in this order, and each button brings its own page forward.
  const std::pair<QToolButton*, QWidget*> pages[] = {{btnSystem, pnlSystem},     {btnExcel, pnlExcel},
                                                     {btnAcrobat, pnlAcrobat},   {btnRPCStack, pnlRPCStack},
                                                     {btnINIPaths, pnlINIPaths}, {btnLEAD, pnlLEADTools}};
  for (const auto& [button, page] : pages) {
    Pages->addWidget(page);
    // Each lambda keeps its own copy of the page pointer.
    connect(button, &QToolButton::clicked, this, [this, page = page] { ShowPage(page); });
  }
}

// Makes a read-only edit and its label, and records the label under the edit in fLabels. The label
// is not placed here; AddField places it, and Item and ShowStarts find it through the map and the
// buddy link.
QLineEdit* Tfrm_Glimpsa::Field(const QString& caption, const char* name, QWidget* page) {
  auto* edit = Named(new QLineEdit(page), name);
  edit->setReadOnly(true);
  ShowWholeTextAsToolTip(*edit);
  auto* label = new QLabel(caption, page);
  label->setBuddy(edit);
  fLabels.insert(edit, label);
  return edit;
}

void Tfrm_Glimpsa::AddField(QGridLayout* grid, int row, int column, QLineEdit* edit) {
  // The label goes in `column` and the edit in the next column. The edit must come from Field, or
  // there is no label to place.
  grid->addWidget(fLabels.value(edit), row, column);
  grid->addWidget(edit, row, column + 1);
}

namespace {

// A page whose grid gives its spare width to column `wide`.
QGridLayout* PageGrid(QWidget* page, int wide) {
  auto* grid = new QGridLayout(page);
  // Only column `wide` gets spare width, so the edits widen while the labels keep their size.
  grid->setColumnStretch(wide, 1);
  return grid;
}

// The page with its rows at the top.
QWidget* Finished(QGridLayout* grid) {
  // An empty stretching row after the last one takes the spare height. The page is the grid's
  // parent widget, so it is returned through the grid.
  grid->setRowStretch(grid->rowCount(), 1);
  return grid->parentWidget();
}

}  // namespace

QWidget* Tfrm_Glimpsa::BuildSystemPage() {
  auto* page = Named(new QWidget, "pnlSystem");
  QGridLayout* grid = PageGrid(page, 1);
  int row = 0;
  // A label and its edit; check boxes that belong to the fact go on a line below the edit.
  const auto add = [&](QLineEdit* edit, QWidget* first = nullptr, QWidget* second = nullptr) {
    AddField(grid, row++, 0, edit);
    if (first == nullptr) return;
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(first);
    boxes->addWidget(second);
    boxes->addStretch(1);
    grid->addLayout(boxes, row++, 1);
  };
  Edit6 = Field(QStringLiteral("Operating System:"), "Edit6", page);
  cb64bit = FactBox(QStringLiteral("64 bit"), "cb64bit", page);
  cb32bit = FactBox(QStringLiteral("32 bit"), "cb32bit", page);
  add(Edit6, cb64bit, cb32bit);
  Edit7 = Field(QStringLiteral("User Name:"), "Edit7", page);
  CheckBox1 = FactBox(QStringLiteral("Administrator"), "CheckBox1", page);
  CheckBox2 = FactBox(QStringLiteral("Power User"), "CheckBox2", page);
  add(Edit7, CheckBox1, CheckBox2);
  add(Edit1 = Field(QStringLiteral("Kernel Name"), "Edit1", page));
  add(Edit2 = Field(QStringLiteral("Kernel Major Version"), "Edit2", page));
  add(Edit3 = Field(QStringLiteral("Kernel Minor Version"), "Edit3", page));
  add(Edit4 = Field(QStringLiteral("Kernel Release"), "Edit4", page));
  add(Edit5 = Field(QStringLiteral("Kernel Version"), "Edit5", page));
  add(Edit8 = Field(QStringLiteral("Computer Name:"), "Edit8", page));
  // Filled with "not applicable" by GatherSystemInfo.
  add(Edit9 = Field(QStringLiteral("Registered Organization:"), "Edit9", page));
  add(Edit13 = Field(QStringLiteral("Total Memory:"), "Edit13", page));
  add(Edit14 = Field(QStringLiteral("Available Memory:"), "Edit14", page));
  return Finished(grid);
}

QWidget* Tfrm_Glimpsa::BuildExcelPage() {
  auto* page = Named(new QWidget, "pnlExcel");
  auto* column = new QVBoxLayout(page);
  cbExcel = FactBox(QStringLiteral("Excel Installed"), "cbExcel", page);
  column->addWidget(cbExcel);
  // The version text stays in sight when the panel of the version's
  // bitness is hidden: without Excel it says so.
  lblExcelVersion = Named(new QLabel(page), "lblExcelVersion");
  column->addWidget(lblExcelVersion);
  Panel17 = Named(new QFrame(page), "Panel17");
  auto* bitness = new QHBoxLayout(Panel17);
  cbExcel32 = FactBox(QStringLiteral("32 bit"), "cbExcel32", Panel17);
  cbExcel64 = FactBox(QStringLiteral("64 bit"), "cbExcel64", Panel17);
  bitness->addWidget(cbExcel32);
  bitness->addWidget(cbExcel64);
  bitness->addStretch(1);
  // Hidden from the start; GatherSystemInfo hides it again on each fill.
  Panel17->hide();
  column->addWidget(Panel17);
  column->addStretch(1);
  return page;
}

QWidget* Tfrm_Glimpsa::BuildAcrobatPage() {
  auto* page = Named(new QWidget, "pnlAcrobat");
  QGridLayout* grid = PageGrid(page, 1);
  cbAcrobat = FactBox(QStringLiteral("Acrobat Installed"), "cbAcrobat", page);
  // The box spans both the label and the edit column.
  grid->addWidget(cbAcrobat, 0, 0, 1, 2);
  int row = 1;
  // These labels start without text and get their captions in GatherSystemInfo. Label10 to Label12
  // are the same objects fLabels holds, so the report's Item uses those captions.
  for (auto [label, edit, labelName, editName] : {std::tuple{&Label10, &Edit10, "Label10", "Edit10"},
                                                  std::tuple{&Label11, &Edit11, "Label11", "Edit11"},
                                                  std::tuple{&Label12, &Edit12, "Label12", "Edit12"}}) {
    *edit = Field(QString(), editName, page);
    *label = Named(fLabels.value(*edit), labelName);
    AddField(grid, row++, 0, *edit);
  }
  return Finished(grid);
}

QWidget* Tfrm_Glimpsa::BuildRPCStackPage() {
  auto* page = Named(new QWidget, "pnlRPCStack");
  QGridLayout* grid = PageGrid(page, 1);
  cbRPCExists = FactBox(QStringLiteral("IRPCStackSize Registry Entry Exists"), "cbRPCExists", page);
  // Spans three columns: label, edit and the Update button.
  grid->addWidget(cbRPCExists, 0, 0, 1, 3);
  edtRPCStackSize = Field(QStringLiteral("IRPCStackSize Value:"), "edtRPCStackSize", page);
  AddField(grid, 1, 0, edtRPCStackSize);
  btnUpdRPC = Named(new QPushButton(QStringLiteral("Update"), page), "btnUpdRPC");
  // The file server's stack size is a Windows registry value: there is
  // nothing to update here.
  btnUpdRPC->setEnabled(false);
  grid->addWidget(btnUpdRPC, 1, 2);
  return Finished(grid);
}

QWidget* Tfrm_Glimpsa::BuildINIPathsPage() {
  auto* page = Named(new QWidget, "pnlINIPaths");
  QGridLayout* grid = PageGrid(page, 1);
  Edit15 = Field(QStringLiteral("Public INI Path:"), "Edit15", page);
  Edit16 = Field(QStringLiteral("User INI Path:"), "Edit16", page);
  AddField(grid, 0, 0, Edit15);
  AddField(grid, 1, 0, Edit16);
  return Finished(grid);
}

QWidget* Tfrm_Glimpsa::BuildLEADToolsPage() {
  auto* page = Named(new QWidget, "pnlLEADTools");
  // Column 0 holds the box, column 1 the label and column 2 the widening edit.
  QGridLayout* grid = PageGrid(page, 2);
  cbLEAD32 = FactBox(QStringLiteral("32 bit Installed"), "cbLEAD32", page);
  Edit17 = Field(QStringLiteral("Kernel Version:"), "Edit17", page);
  cbLEAD64 = FactBox(QStringLiteral("64 bit Installed"), "cbLEAD64", page);
  Edit18 = Field(QStringLiteral("Kernel Version:"), "Edit18", page);
  // `row` lives only in the loop: the 32-bit pair goes on row 0 and the 64-bit pair on row 1.
  for (int row = 0; auto [box, edit] : {std::pair{cbLEAD32, Edit17}, std::pair{cbLEAD64, Edit18}}) {
    grid->addWidget(box, row, 0);
    AddField(grid, row++, 1, edit);
  }
  return Finished(grid);
}

// ---- Creation, settings and showing

void Tfrm_Glimpsa::FormCreate() {
  // No Windows version to ask: the font of the versions other than 6.
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  const QString iniName = UtilitiesIniPath();
  if (!QFileInfo::exists(iniName)) {
    // A folder or file that cannot be made shows up when the placement is saved.
    QDir().mkpath(QFileInfo(iniName).absolutePath());
    // NewOnly creates an empty file and leaves an existing one untouched if it appeared after the
    // check.
    QFile(iniName).open(QIODevice::WriteOnly | QIODevice::NewOnly);
  }
  FormPosSaver1->SetIniName(iniName);
  JebSaver4->SetIniName(iniName);
  // Restore runs JebSaver4Restoring, which sets fThemeName; the theme check below needs that
  // value.
  JebSaver4->Restore();
  // The theme changes only when it differs. If the saved name cannot be set, the "Windows" theme
  // is used.
  if (ui::CurrentTheme() != fThemeName && !ui::SetTheme(fThemeName)) ui::SetTheme(QStringLiteral("Windows"));
}

void Tfrm_Glimpsa::JebSaver4Restoring() {
  // With no saved key, the theme name is "Windows".
  fThemeName = JebSaver4->restoreString(QStringLiteral("Theme Name"), QStringLiteral("Windows"));
}

void Tfrm_Glimpsa::JebSaver4Saving() { JebSaver4->saveString(QStringLiteral("Theme Name"), fThemeName); }

void Tfrm_Glimpsa::FormShow() {
  btnSystem->setChecked(true);
  ShowPage(pnlSystem);
  GatherSystemInfo();
  // Refresh is hidden after the first fill, but its click handler stays connected.
  btnRefresh->hide();
}

void Tfrm_Glimpsa::ShowPage(QWidget* page) { Pages->setCurrentWidget(page); }

void Tfrm_Glimpsa::ShowStarts() {
  // A long fact shows its beginning.
  for (QLabel* label : fLabels) static_cast<QLineEdit*>(label->buddy())->setCursorPosition(0);
}

// ---- Gathering

void Tfrm_Glimpsa::GatherSystemInfo() {
  // Works from the facts given at construction, so a repeated fill sees the same libc values.
  const sysinfo::MachineFacts machine = sysinfo::GatherMachineFacts(fFacts);
  Edit1->setText(machine.kernelName);
  Edit2->setText(machine.kernelMajorVersion);
  Edit3->setText(machine.kernelMinorVersion);
  Edit4->setText(machine.kernelRelease);
  Edit5->setText(machine.kernelVersion);
  // The file server's stack size exists only on Windows.
  btnRPCStack->setEnabled(false);
  Edit6->setText(machine.operatingSystem);
  cb64bit->setChecked(machine.is64Bit);
  // Exactly one of the two bitness boxes ends up checked.
  cb32bit->setChecked(!machine.is64Bit);
  Edit13->setText(machine.totalMemory);
  Edit14->setText(machine.availableMemory);
  CheckBox1->setChecked(machine.administrator);
  // Linux has no power users.
  CheckBox2->setChecked(false);
  // Disabled, so the report's Power User branch is never reached after a fill.
  CheckBox2->setEnabled(false);
  Edit7->setText(machine.userName);
  Edit8->setText(machine.computerName);
  Edit9->setText(kNotApplicable);

  cbAcrobat->setChecked(false);
  Label10->setText(QStringLiteral("AcroExch.Document\\CurVer:"));
  Label11->setText(QStringLiteral("AcroExch.Document\\shell\\open\\command:"));
  Label12->setText(QStringLiteral("AcroExch.Document.7\\shell\\open\\command:"));
  for (QLineEdit* edit : {Edit10, Edit11, Edit12}) edit->setText(kNotApplicable);

  // Excel does not run here.
  cbExcel->setChecked(false);
  lblExcelVersion->setText(QStringLiteral("Excel not installled"));
  Panel17->hide();
  cbExcel64->setChecked(false);
  // cbExcel64 was just unchecked, so cbExcel32 ends up checked.
  cbExcel32->setChecked(!cbExcel64->isChecked());

  cbRPCExists->setChecked(false);
  edtRPCStackSize->setText(kNotApplicable);

  Edit15->setText(WithSlash(paths::PublicDocumentsFolder()));
  Edit16->setText(WithSlash(paths::DocumentsFolder()));

  // The imaging toolkit's kernels are Windows libraries.
  cbLEAD32->setChecked(false);
  cbLEAD64->setChecked(false);
  Edit17->clear();
  Edit18->clear();
  // Runs after all texts are set, so each long fact shows its beginning.
  ShowStarts();
}

// ---- The report

QString Tfrm_Glimpsa::Item(const QLineEdit* edit) const {
  // For example, "Kernel Name" with "Linux" gives "Kernel Name Linux\r\n"; labels made with a
  // colon keep it.
  return fLabels.value(edit)->text() + u' ' + edit->text() + kCrLf;
}

QString Tfrm_Glimpsa::SystemReport() const {
  // The first line is, for example, "User Name: pat (Administrator)". Administrator takes
  // precedence over Power User, and the line break is added below.
  QString report = fLabels.value(Edit7)->text() + u' ' + Edit7->text();
  report += CheckBox1->isChecked()   ? QStringLiteral(" (Administrator)")
            : CheckBox2->isChecked() ? QStringLiteral(" (Power User)")
                                     : QStringLiteral(" (Normal User)");
  // For example, "Operating System: Debian GNU/Linux 12 (bookworm), Kernel …", then "64 bit", each
  // on its own line.
  report += kCrLf + Item(Edit6) + (cb64bit->isChecked() ? QStringLiteral("64 bit") : QStringLiteral("32 bit")) + kCrLf;
  for (const QLineEdit* edit : {Edit1, Edit2, Edit4, Edit3, Edit5, Edit8, Edit9, Edit13, Edit14}) report += Item(edit);
  report += (cbAcrobat->isChecked() ? QStringLiteral("Acrobat installed") : QStringLiteral("Acrobat not installed")) +
            kCrLf;
  for (const QLineEdit* edit : {Edit10, Edit11, Edit12}) report += Item(edit);
  // After a fill the RPC page's button is disabled, so this branch is the one taken then.
  if (!btnRPCStack->isEnabled()) {
    report += QStringLiteral("RPC Stack Size not applicable");
  } else if (cbRPCExists->isChecked()) {
    report += QStringLiteral("RPC Stack Size: ") + edtRPCStackSize->text();
  } else {
    report += QStringLiteral("RPC Stack Size not set ");
  }
  report += kCrLf;
  report += QStringLiteral("Public Document Folder: ") + Edit15->text() + kCrLf;
  report += QStringLiteral("Personal Document Folder: ") + Edit16->text() + kCrLf;
  for (const auto& [box, edit, bits] : {std::tuple{cbLEAD32, Edit17, "32"}, std::tuple{cbLEAD64, Edit18, "64"}}) {
    const QString tool = QStringLiteral("LEADTools %1 bit ").arg(QString::fromLatin1(bits));
    // A checked box gives two lines, "installled." and "version: " plus the edit text. An
    // unchecked one gives a single "not installled." line.
    report += box->isChecked() ? tool + QStringLiteral("installled.") + kCrLf + tool + QStringLiteral("version: ") +
                                     edit->text() + kCrLf
                               : tool + QStringLiteral("not installled.") + kCrLf;
  }
  return report;
}

bool Tfrm_Glimpsa::eventFilter(QObject* watched, QEvent* event) {
  // The button emits `clicked` on the release, so these modifiers are recorded just before
  // BitBtn1Click runs.
  if (watched == BitBtn1 && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)) {
    fClickModifiers = static_cast<QInputEvent*>(event)->modifiers();
  }
  // The event still reaches the button, so the click happens as usual.
  return ui::Form::eventFilter(watched, event);
}

void Tfrm_Glimpsa::BitBtn1Click() {
  // Joins the recorded modifiers with those held now, then clears the record so a later plain
  // click does not reuse them.
  const Qt::KeyboardModifiers modifiers = fClickModifiers | QGuiApplication::keyboardModifiers();
  fClickModifiers = Qt::NoModifier;
  // A click without Shift or Alt does nothing.
  if (modifiers & (Qt::AltModifier | Qt::ShiftModifier)) SendReport();
}

void Tfrm_Glimpsa::SendReport() {
  bool delivered = false;
  {
    // The wait cursor lasts only for this block, so it is gone before the message box opens.
    const ui::ScreenCursorGuard hourglass{QCursor(Qt::WaitCursor)};
    TJebHTTPGet http(this);
    http.Header = "Content-Type: application/x-www-form-urlencoded";
    http.Server = TUpdateSettings::Read().Host;
    http.Agent = "System Information";
    http.Action = "/registrations/system_info.php";
    // The body is "system_info=" followed by the report, converted to Windows-1252.
    http.Data = text::ToWindows1252(QStringLiteral("system_info=") + SystemReport());
    // Counts as delivered only when Post returns 0 and the status shows no failure.
    delivered = http.Post() == 0 && !http.StatusFailed();
  }
  ui::MessageDlgCaption(QStringLiteral("Send Info"),
                        delivered ? QStringLiteral("Information successfully sent.") : QStringLiteral("Error sending data"),
                        ui::MsgDlgType::Information, ui::mbOK, 0);
}

}  // namespace tallyfox
