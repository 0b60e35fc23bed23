/*
 * Keeps one open workbook and drives the control through ControlDispatch by member name. `book_`
 * is the live workbook, `saved_` is its copy as last read or written, and `path_`, `lock_`,
 * `stamp_` and `readOnly_` describe the file behind it. Open and New first read or create a
 * workbook, then start its project on the control, and call Adopt last. A failed read or a refused
 * project therefore leaves every member as it was. Takeoff, Scale, ManageDrawings, Print and Setup
 * hand the selection to the control, make their member call, and then copy the control's project
 * texts back into `book_` through KeepProjectTexts.
 */
#include "host/addin/add_in.h"

#include "host/workbook/workbook_file.h"
#include "platform/base/atomic_file.h"
#include "platform/base/exception.h"
#include "platform/com/error_info.h"

#include <QFileInfo>

namespace tallyfox::host {

using com::LONG;

namespace {

// KeepProjectTexts writes this line after the header, and the drawing records follow it.
const QString kDrawingRecordsMarker = QStringLiteral("//Drawing Data Part 2//");
const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

QString TakeoffMember(TakeoffKind kind) {
  switch (kind) {
    case TakeoffKind::Count: return QStringLiteral("digitize_Count");
    case TakeoffKind::ContLen: return QStringLiteral("digitize_ContLen");
    case TakeoffKind::SecLen: return QStringLiteral("digitize_SecLen");
    case TakeoffKind::Area: return QStringLiteral("digitize_Area");
  }
  // This is reached only for a value outside the four enumerators, and it gives an empty member
  // name.
  return {};
}

AddIn::AddIn(ControlDispatch& control) : control_(control) {}

QStringList AddIn::Start() {
  QStringList failures;
  // Only com::EOleError is collected; any other exception leaves Start at once and skips the
  // remaining calls.
  auto attempt = [&](auto&& call) {
    try {
      call();
    } catch (const com::EOleError& error) {
      failures.append(error.Message());
    }
  };
  attempt([&] { control_.Call(QStringLiteral("digitize_setVersion"), QString::fromUtf16(kVersion), true); });
  attempt([&] { control_.Put(QStringLiteral("ExcelVersion"), kSpreadsheetVersion); });
  return failures;
}

void AddIn::Open(const QString& path) {
  // Reopening the open file keeps the lock already held instead of taking a second one on the same
  // file.
  const bool reopening = IsOpenFile(path);
  const QString unsaved = WriteRefusalOf(path);
  const QString readOnly =
      unsaved.isEmpty()
          ? QString()
          : QStringLiteral("The workbook \"%1\" is open read-only: it cannot be saved where it lies (%2).")
                .arg(path, unsaved);
  // Only a workbook that can be saved is locked: its lock file lies where
  // it does.
  std::unique_ptr<WorkbookLock> lock = reopening || !readOnly.isEmpty() ? nullptr : WorkbookLock::Take(path);
  // The stamp is taken before the read, so a write by another program during the read makes the
  // stamps differ at Save, and the save is refused.
  const FileStamp stamp = FileStamp::Of(path);
  Workbook book = ReadWorkbookFile(path);
  // If this throws, nothing has been adopted yet: `book_`, `path_` and `lock_` are unchanged, and
  // the local lock is released with its unique_ptr.
  StartProjectOrRestore(book);
  // When reopening, `lock_` is moved into the argument and Adopt assigns it straight back; the
  // null local lock is dropped.
  Adopt(std::move(book), path, reopening ? std::move(lock_) : std::move(lock), stamp, readOnly);
}

void AddIn::New(const QString& path) {
  if (QFileInfo::exists(path)) {
    throw Exception(QStringLiteral("\"%1\" already exists; open it instead.").arg(path));
  }
  // The lock is taken only after the existence check, so an existing file is never locked by New.
  std::unique_ptr<WorkbookLock> lock = WorkbookLock::Take(path);
  Workbook book = Workbook::New();
  StartProjectOrRestore(book);
  // The stamp is of a path that has no file yet; Save compares the file against it, as it would
  // for an opened workbook.
  Adopt(std::move(book), path, std::move(lock), FileStamp::Of(path), QString());
}

void AddIn::Save() {
  if (path_.isEmpty()) throw Exception(QStringLiteral("No workbook is open."));
  // A read-only workbook is refused before the stamp is compared, so its reason is the one
  // reported.
  if (!readOnly_.isEmpty()) throw EWorkbookFileError(readOnly_ + QStringLiteral(" It was not saved."));
  if (FileStamp::Of(path_) != stamp_) {
    throw EWorkbookFileError(QStringLiteral("The workbook \"%1\" was changed by another program since it was "
                                            "opened; it was not saved.")
                                 .arg(path_));
  }
  SaveWorkbookFile(book_, path_);
  // The file is stamped again after this host's own write, so the next Save compares against that
  // write. Setting `saved_` makes Modified false.
  stamp_ = FileStamp::Of(path_);
  saved_ = book_;
  if (lock_) lock_->Follow(path_);
}

bool AddIn::IsOpenFile(const QString& path) const {
  if (path_.isEmpty()) return false;
  // canonicalFilePath is empty for a missing file, so the `open.isEmpty()` test stops two missing
  // paths from matching.
  const QString open = QFileInfo(path_).canonicalFilePath();
  if (!open.isEmpty() && open == QFileInfo(path).canonicalFilePath()) return true;
  // Another name of the same file: a hard link.
  const FileStamp asOpen = FileStamp::Of(path_);
  const FileStamp asNamed = FileStamp::Of(path);
  // Device and inode are compared only when both stamps exist. Two missing files never match.
  return asOpen.exists && asNamed.exists && asOpen.device == asNamed.device && asOpen.inode == asNamed.inode;
}

void AddIn::Adopt(Workbook book, const QString& path, std::unique_ptr<WorkbookLock> lock, const FileStamp& stamp,
                  QString readOnly) {
  book_ = std::move(book);
  saved_ = book_;
  path_ = path;
  lock_ = std::move(lock);
  readOnly_ = std::move(readOnly);
  stamp_ = stamp;
  // The old selection may name sheets the new workbook lacks, so it is dropped.
  selection_.clear();
}

void AddIn::StartProject(const Workbook& book) {
  control_.Put(QStringLiteral("DefaultHeader"), book.projectHeader);
  control_.Put(QStringLiteral("DefaultData"), book.projectData);
  // An empty project header means no project exists yet. NewProject then runs before
  // ApplyDefaults, which always runs last.
  if (book.projectHeader.isEmpty()) control_.Call(QStringLiteral("NewProject"));
  control_.Call(QStringLiteral("ApplyDefaults"));
}

void AddIn::StartProjectOrRestore(const Workbook& book) {
  try {
    StartProject(book);
  } catch (...) {
    // `book_` is still the previous workbook here, because Adopt has not run. Its project is put
    // back, and then the first refusal is rethrown.
    const std::exception_ptr refusal = std::current_exception();
    try {
      StartProject(book_);
    } catch (...) {
      // The refusal is what the user must see; the project it left is the one the control keeps.
    }
    std::rethrow_exception(refusal);
  }
}

void AddIn::Select(const QList<CellAddress>& cells) {
  for (const CellAddress& cell : cells) {
    if (book_.FindSheet(cell.sheet) == nullptr) {
      throw Exception(QStringLiteral("The workbook has no sheet \"%1\".").arg(cell.sheet));
    }
  }
  selection_ = cells;
}

const CellAddress& AddIn::ActiveCell() const {
  if (selection_.isEmpty()) throw Exception(QStringLiteral("No cell is selected."));
  return selection_.first();
}

void AddIn::LoadSelection(bool withMeasuredCells) {
  control_.Put(QStringLiteral("SRC"), ActiveCell().Reference());
  if (selection_.size() == 1 && !withMeasuredCells) {
    control_.Call(QStringLiteral("Load"), book_.CellAt(ActiveCell()).drawingData);
    return;
  }
  // A single cell without a takeoff has nothing to hand over.
  QList<CellAddress> cells = selection_.size() > 1 ? selection_ : QList<CellAddress>();
  if (withMeasuredCells) {
    for (const CellAddress& cell : MeasuredCells()) {
      // A measured cell that is also selected is appended once. Example: selection {A1, B2} with
      // measured {B2, C3} hands over A1, B2, C3.
      if (!cells.contains(cell)) cells.append(cell);
    }
  }
  // CellsLoaded has the control read the active cell's record from the
  // cells handed over.
  control_.Call(QStringLiteral("ClearCells"));
  for (const CellAddress& cell : cells) {
    control_.Call(QStringLiteral("Append"), cell.Reference(), book_.CellAt(cell).drawingData);
  }
  control_.Call(QStringLiteral("CellsLoaded"));
}

QList<CellAddress> AddIn::MeasuredCells() const {
  QList<CellAddress> measured;
  for (const Sheet& sheet : book_.Sheets()) {
    for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
      if (cell->drawingData.isEmpty()) continue;
      // Keys that ParseCellName rejects are skipped, and the sheet is set from the sheet being
      // walked.
      if (std::optional<CellAddress> address = ParseCellName(cell.key())) {
        address->sheet = sheet.name;
        measured.append(*address);
      }
    }
  }
  return measured;
}

TakeoffOutcome AddIn::Takeoff(TakeoffKind kind) {
  const CellAddress cell = ActiveCell();
  // A view of every takeoff shows the other cells beside the active one.
  LoadSelection(ShowsAllTakeoffs && ShowsAllTakeoffs());
  Cell stored = book_.CellAt(cell);
  // A value that is not a double, such as text or empty, starts the takeoff at 0.0.
  com::Variant quantity(stored.value.typeId() == QMetaType::Double ? stored.value.toDouble() : 0.0);
  TakeoffOutcome outcome;
  // The quantity goes by reference (VT_BYREF | VT_VARIANT), so the control writes its result into
  // `quantity`, and dblVal is read from it.
  outcome.result = control_.Long(TakeoffMember(kind), &static_cast<com::VARIANT&>(quantity));
  outcome.quantity = quantity.dblVal;
  // Any other result leaves the stored cell and the project texts unchanged.
  if (outcome.result == 1) {
    stored.value = outcome.quantity;
    stored.drawingData = control_.Text(QStringLiteral("DrawingData"));
    book_.SetCell(cell, stored);
    KeepProjectTexts();
  }
  return outcome;
}

LONG AddIn::Scale() {
  // The control keeps the scale of a drawing that holds measured cells, so
  // it is told of them all, as for the drawing manager.
  LoadSelection(true);
  const LONG result = control_.Long(QStringLiteral("digitize_Scale"));
  // Only results 1 and 4 copy the project texts back.
  if (result == 1 || result == 4) KeepProjectTexts();
  return result;
}

bool AddIn::ManageDrawings() {
  // The manager counts the cells of each drawing.
  LoadSelection(true);
  // NewCell is read before Manager_Initiate and handed to the manager call.
  const bool newCell = control_.Bool(QStringLiteral("NewCell"));
  control_.Call(QStringLiteral("Manager_Initiate"));
  bool accepted = false;
  try {
    accepted = control_.Bool(QStringLiteral("digitize_ManageDrawings"), newCell);
  } catch (...) {
    // Manager_Terminate also runs when the manager call throws, so every Manager_Initiate is
    // paired with a terminate before the failure goes on.
    control_.Call(QStringLiteral("Manager_Terminate"));
    throw;
  }
  control_.Call(QStringLiteral("Manager_Terminate"));
  if (accepted) KeepProjectTexts();
  return accepted;
}

LONG AddIn::Setup() {
  const LONG result = control_.Long(QStringLiteral("digitize_Setup"));
  KeepProjectTexts();
  return result;
}

LONG AddIn::Print(const QList<CellAddress>& cells) {
  control_.Call(QStringLiteral("Print_Initiate"));
  for (const CellAddress& cell : cells) {
    control_.Put(QStringLiteral("SRC"), cell.Reference());
    control_.Call(QStringLiteral("Print_Append"), book_.CellAt(cell).drawingData);
  }
  control_.Call(QStringLiteral("Print_Setup"));
  const LONG result = control_.Long(QStringLiteral("digitize_Print"));
  // The titles typed in the report-title dialog stay, printed or not.
  KeepProjectTexts();
  return result;
}

void AddIn::KeepProjectTexts() {
  QString header = control_.Text(QStringLiteral("DefaultHeader"));
  // Example: "Job A" becomes "Job A\r\n". A header already ending in '\n' is kept as it is, and an
  // empty header stays empty and adds nothing.
  if (!header.isEmpty() && !header.endsWith(u'\n')) header += kLineBreak;
  // The project data getter gives back only what stands before the
  // project's marker, so the data is rebuilt: that prefix, the header, and
  // the drawing records.
  QString data = control_.Text(QStringLiteral("DefaultData")) + header + kDrawingRecordsMarker + kLineBreak;
  const LONG count = control_.Long(QStringLiteral("DrawingCount"));
  // The records are asked for by index 0 to count-1, each followed by CRLF; a count of zero or
  // less gives the marker line alone.
  for (LONG i = 0; i < count; ++i) data += control_.Text(QStringLiteral("DrawingInfo"), i) + kLineBreak;
  book_.projectHeader = header;
  book_.projectData = data;
}

}  // namespace tallyfox::host
