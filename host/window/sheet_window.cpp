/*
 * Shows the AddIn's workbook as one read-only grid per sheet, beside the drawing data of the
 * current cell, and turns menu, toolbar and keyed commands into add-in calls. Calls run through
 * Call, which sets running_. Commands that arrive meanwhile are queued, and a zero-delay timer
 * starts them one at a time after the call returns; the grids are then rebuilt from the book.
 * Before each command, SelectCells passes the current cell and the selection to the add-in. The
 * window is registered as host window and main form while it lives, and it asks to save a modified
 * workbook before closing.
 */
#include "host/window/sheet_window.h"

#include "platform/keys/key_sink.h"
#include "platform/ui/application.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

namespace tallyfox::host {
namespace {

// Each grid shows at least 100 rows and 26 columns and grows to hold its furthest cell.
constexpr int kShownRows = 100;
constexpr int kShownColumns = 26;
// Cells a multiple selection reloads at the most.
constexpr int kMostSelectedCells = 1000;

QString ValueText(const QVariant& value) {
  // Doubles use the user's locale with 15 significant digits, so 2.5 shows as "2,5" where the
  // decimal point is a comma; other values use QVariant's own text.
  if (value.typeId() == QMetaType::Double) return QLocale().toString(value.toDouble(), 'g', 15);
  return value.toString();
}

}  // namespace

SheetWindow::SheetWindow(AddIn& addIn, QWidget* parent)
    : QMainWindow(parent), addIn_(addIn), sheets_(new QTabWidget), drawingData_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("frmSheetHost"));
  sheets_->setObjectName(QStringLiteral("tabSheets"));
  drawingData_->setObjectName(QStringLiteral("memDrawingData"));
  drawingData_->setReadOnly(true);
  drawingData_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* splitter = new QSplitter;
  splitter->addWidget(sheets_);
  splitter->addWidget(drawingData_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  setCentralWidget(splitter);

  QMenu* file = menuBar()->addMenu(tr("&File"));
  // Open and Save run outside Call, so they neither set running_ nor restart the queue; Open
  // refreshes the grids itself.
  QAction* open = file->addAction(tr("&Open..."), this, [this] { ui::Guarded([this] { OpenWorkbook(); }); });
  open->setObjectName(QStringLiteral("actOpen"));
  QAction* save = file->addAction(tr("&Save"), this, [this] { ui::Guarded([this] { SaveWorkbook(); }); });
  save->setObjectName(QStringLiteral("actSave"));
  save->setShortcut(QKeySequence::Save);
  file->addSeparator();
  // Exit goes through close, so closeEvent can still ask to save changes.
  QAction* exit = file->addAction(tr("E&xit"), this, &QWidget::close);
  exit->setObjectName(QStringLiteral("actExit"));

  QMenu* takeoff = menuBar()->addMenu(tr("&Takeoff"));
  QToolBar* tools = addToolBar(tr("Takeoff"));
  tools->setObjectName(QStringLiteral("tbTakeoff"));
  for (QAction* action : {AddCommand("actCount", tr("Takeoff Count"), ExcelCommand::Count),
                          AddCommand("actContLen", tr("Continuous Length"), ExcelCommand::ContLen),
                          AddCommand("actSecLen", tr("Section Length"), ExcelCommand::SecLen),
                          AddCommand("actArea", tr("Area"), ExcelCommand::Area)}) {
    takeoff->addAction(action);
    tools->addAction(action);
  }
  takeoff->addSeparator();
  tools->addSeparator();
  QAction* scale = takeoff->addAction(tr("Scale"), this, [this] {
    // Scale and Setup are dropped, not queued, while a call runs.
    if (running_) return;
    Call([this] {
      SelectCells();
      statusBar()->showMessage(tr("Scale: result %1").arg(addIn_.Scale()));
    });
  });
  scale->setObjectName(QStringLiteral("actScale"));
  tools->addAction(scale);
  // Print bypasses running_ and Call: it starts at once even during another call, and the grids
  // are not refreshed afterwards.
  QAction* print = takeoff->addAction(tr("Print"), this, [this] {
    ui::Guarded([this] {
      SelectCells();
      statusBar()->showMessage(tr("Print: result %1").arg(addIn_.Print(addIn_.Selection())));
    });
  });
  print->setObjectName(QStringLiteral("actPrint"));
  tools->addAction(print);
  // Select Drawing goes through RunCommand like the takeoffs, so Execute routes it to
  // ManageDrawings.
  QAction* drawing = AddCommand("actSelectDrawing", tr("Select Drawing"), ExcelCommand::ChangeDrawing);
  takeoff->addAction(drawing);
  tools->addAction(drawing);
  // The control's setup dialog.
  takeoff->addSeparator();
  QAction* setup = takeoff->addAction(tr("Setup..."), this, [this] {
    if (running_) return;
    Call([this] { statusBar()->showMessage(tr("Setup: result %1").arg(addIn_.Setup())); });
  });
  setup->setObjectName(QStringLiteral("actSetup"));

  connect(sheets_, &QTabWidget::currentChanged, this, [this] { ShowCurrentCell(); });
  // The status bar shows each command's result from the start.
  statusBar();
  // Builds the tabs from the book before the window is first shown.
  Refresh();
  ui::ResizeWithinScreen(*this, QSize(1000, 640));
  keys::SetHostWindow(this);
  ui::SetMainForm(this);
}

SheetWindow::~SheetWindow() {
  // Clears the registrations only if they still point here, so a window registered later keeps its
  // own.
  if (keys::HostWindow() == this) keys::SetHostWindow(nullptr);
  if (ui::MainForm() == this) ui::SetMainForm(nullptr);
}

QAction* SheetWindow::AddCommand(const char* objectName, const QString& caption, ExcelCommand command) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QLatin1String(objectName));
  // The command is captured by value, so each action runs its own command.
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  return action;
}

void SheetWindow::RunCommand(ExcelCommand command) {
  // A command triggered during a call waits in the queue instead of nesting inside it.
  if (running_) {
    QueueCommand(command);
    return;
  }
  // The lambda runs inside Call before RunCommand returns, so capturing command by reference still
  // sees the argument.
  Call([&] { Execute(command); });
}

void SheetWindow::QueueCommand(ExcelCommand command) {
  queued_.append(command);
  RunQueuedLater();
}

void SheetWindow::Call(const std::function<void()>& call) {
  running_ = true;
  ui::Guarded(call);
  // running_ is cleared before Refresh and the queue restart, so a queued command can start on the
  // next event-loop turn.
  running_ = false;
  Refresh();
  RunQueuedLater();
}

void SheetWindow::RunQueuedLater() {
  // After the current event, so that a finished call's window is gone.
  if (!queued_.isEmpty()) QTimer::singleShot(0, this, [this] { RunQueued(); });
}

void SheetWindow::RunQueued() {
  if (running_ || queued_.isEmpty()) return;  // the running call starts it again
  // This starts one command; its Call schedules the next, so queued commands run one per
  // event-loop turn in the order they arrived.
  RunCommand(queued_.takeFirst());
}

void SheetWindow::Execute(ExcelCommand command) {
  // The add-in acts on what SelectCells passes it, so the selection must be current first.
  SelectCells();
  if (command == ExcelCommand::ChangeDrawing) {
    const bool accepted = addIn_.ManageDrawings();
    statusBar()->showMessage(accepted ? tr("Drawings changed") : tr("Drawings unchanged"));
    return;
  }
  static constexpr std::pair<ExcelCommand, TakeoffKind> kKinds[] = {
      {ExcelCommand::Count, TakeoffKind::Count},
      {ExcelCommand::ContLen, TakeoffKind::ContLen},
      {ExcelCommand::SecLen, TakeoffKind::SecLen},
      {ExcelCommand::Area, TakeoffKind::Area},
  };
  // The table maps each takeoff command to its kind; a command that is neither ChangeDrawing nor
  // in the table does nothing beyond SelectCells.
  for (const auto& [each, kind] : kKinds) {
    if (each != command) continue;
    const TakeoffOutcome outcome = addIn_.Takeoff(kind);
    statusBar()->showMessage(tr("%1: result %2, quantity %3")
                                 .arg(TakeoffMember(kind))
                                 .arg(outcome.result)
                                 .arg(QLocale().toString(outcome.quantity, 'g', 15)));
  }
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
  // A recognised sequence is queued even when idle, so its command runs only after this key event
  // returns; every other key goes to QMainWindow.
  if (const std::optional<ExcelCommand> command = keys_.Press(event->key(), event->modifiers())) {
    QueueCommand(*command);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

QTableWidget* SheetWindow::CurrentGrid() const { return qobject_cast<QTableWidget*>(sheets_->currentWidget()); }

QString SheetWindow::CurrentSheet() const { return sheets_->tabText(sheets_->currentIndex()); }

void SheetWindow::SelectCells() {
  QTableWidget* grid = CurrentGrid();
  if (grid == nullptr) return;
  const QString sheet = CurrentSheet();
  auto address = [&](int row, int column) { return CellAddress{sheet, CellName(column, row), column, row}; };
  // The current cell comes first, at row and column 0 when the grid has none. Then the ranges are
  // added row by row, skipping duplicates, up to 1000 cells: current B2 with A1:B2 selected gives
  // B2, A1, B1, A2.
  QList<CellAddress> cells{address(std::max(grid->currentRow(), 0), std::max(grid->currentColumn(), 0))};
  for (const QTableWidgetSelectionRange& range : grid->selectedRanges()) {
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
      for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
        // contains scans the whole list, so the cap also bounds the work of a large selection.
        if (!cells.contains(address(row, column)) && cells.size() < kMostSelectedCells) {
          cells.append(address(row, column));
        }
      }
    }
  }
  addIn_.Select(cells);
}

void SheetWindow::Refresh() {
  // The shown tab is remembered because rebuilding the tabs can change it.
  const int shownSheet = std::max(sheets_->currentIndex(), 0);
  const Workbook& book = addIn_.Book();
  while (sheets_->count() > book.Sheets().size()) delete sheets_->widget(sheets_->count() - 1);
  for (qsizetype i = 0; i < book.Sheets().size(); ++i) {
    const Sheet& sheet = book.Sheets()[i];
    // Grids are reused by tab index; an index past the last tab yields null and gets a new grid.
    auto* grid = qobject_cast<QTableWidget*>(sheets_->widget(static_cast<int>(i)));
    if (grid == nullptr) {
      grid = new QTableWidget;
      grid->setObjectName(QStringLiteral("grdSheet%1").arg(i + 1));
      grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
      // A value stays on one line, as a spreadsheet shows it; its column widens to hold it.
      grid->setWordWrap(false);
      connect(grid, &QTableWidget::currentCellChanged, this, [this] { ShowCurrentCell(); });
      sheets_->addTab(grid, sheet.name);
    }
    sheets_->setTabText(static_cast<int>(i), sheet.name);
    int rows = kShownRows, columns = kShownColumns;
    // The dereference of ParseCellName's result relies on every key of sheet.cells being a valid
    // cell name.
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
      const std::optional<CellAddress> at = ParseCellName(it.key());
      rows = std::max(rows, at->row + 1);
      columns = std::max(columns, at->column + 1);
    }
    // The current cell is read before clearContents and resizing and restored at the end, so a
    // refresh keeps the user's place.
    const int currentRow = std::max(grid->currentRow(), 0), currentColumn = std::max(grid->currentColumn(), 0);
    grid->clearContents();
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    QStringList letters;
    // The first-row cell name without its last character gives the column letters: "AB1" becomes
    // "AB".
    for (int column = 0; column < columns; ++column) letters.append(CellName(column, 0).chopped(1));
    grid->setHorizontalHeaderLabels(letters);
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
      const std::optional<CellAddress> at = ParseCellName(it.key());
      auto* item = new QTableWidgetItem(ValueText(it->value));
      // Numbers are right-aligned, as in a spreadsheet.
      if (it->value.typeId() == QMetaType::Double) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->setItem(at->row, at->column, item);
    }
    // sizeHintForColumn is protected in QTableView, so it is called through the public
    // QAbstractItemView interface.
    const QAbstractItemView& view = *grid;
    for (int column = 0; column < columns; ++column) {
      // A column widens to its widest value but is never narrower than the default section size.
      grid->setColumnWidth(column,
                           std::max(grid->horizontalHeader()->defaultSectionSize(), view.sizeHintForColumn(column)));
    }
    grid->setCurrentCell(currentRow, currentColumn);
  }
  // The index is clamped in case sheets were removed; with no sheets it becomes -1.
  sheets_->setCurrentIndex(std::min(shownSheet, sheets_->count() - 1));
  // A read-only workbook says so in the title, and the status bar gives the reason.
  if (addIn_.ReadOnlyReason().isEmpty()) {
    setWindowTitle(tr("%1 - sheethost").arg(addIn_.Path()));
  } else {
    setWindowTitle(tr("%1 (read-only) - sheethost").arg(addIn_.Path()));
    statusBar()->showMessage(addIn_.ReadOnlyReason());
  }
  ShowCurrentCell();
}

void SheetWindow::ShowCurrentCell() {
  QTableWidget* grid = CurrentGrid();
  if (grid == nullptr) return;
  // Only the sheet and cell name are filled in; the numeric row and column stay 0.
  const CellAddress at{CurrentSheet(), CellName(std::max(grid->currentColumn(), 0), std::max(grid->currentRow(), 0)),
                       0, 0};
  drawingData_->setPlainText(addIn_.Book().CellAt(at).drawingData);
}

void SheetWindow::OpenWorkbook() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Open Workbook"), QString(), tr("Workbooks (*.json);;All files (*)"));
  // A cancelled dialog returns an empty path and leaves the workbook as it was.
  if (path.isEmpty()) return;
  addIn_.Open(path);
  Refresh();
}

void SheetWindow::SaveWorkbook() {
  addIn_.Save();
  statusBar()->showMessage(tr("Saved %1").arg(addIn_.Path()));
}

void SheetWindow::closeEvent(QCloseEvent* event) {
  event->setAccepted(MayClose());
}

bool SheetWindow::MayClose() {
  // An unmodified workbook closes without asking.
  if (!addIn_.Modified()) return true;
  ui::MessageRequest question{QApplication::applicationName(),
                              tr("Do you want to save the changes you made to \"%1\"?")
                                  .arg(QFileInfo(addIn_.Path()).fileName()),
                              ui::MsgDlgType::Warning, ui::mbYes | ui::mbNo | ui::mbCancel, 0};
  // The three buttons are relabelled Save, Don't Save and Cancel, replacing the stock Yes, No and
  // Cancel.
  question.buttonTexts = {{ui::mbYes, tr("&Save")}, {ui::mbNo, tr("Do&n't Save")}, {ui::mbCancel, tr("Cancel")}};
  switch (ui::ShowMessageRequest(question)) {
    case ui::mrYes: {
      bool saved = false;
      ui::Guarded([&] {
        SaveWorkbook();
        saved = true;
      });
      return saved;  // a save that failed keeps the window and its workbook
    }
    case ui::mrNo: return true;
    // Cancel, or any other outcome, keeps the window open.
    default: return false;
  }
}

}  // namespace tallyfox::host
