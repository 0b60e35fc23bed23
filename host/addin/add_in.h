#pragma once
// The add-in's logic, without widgets: it keeps the workbook and makes the
// spreadsheet's calls on the control in the order the control relies on.
//
// - Start, after the control is created: digitize_setVersion, ExcelVersion.
// - Opening or starting a workbook: DefaultHeader and DefaultData put with
//   the workbook's project texts, NewProject for a new project (no project
//   header yet), ApplyDefaults.
// - Before each takeoff: SRC put with the active cell, then Load with its
//   drawing data, or, when several cells are selected or the takeoff
//   window shows every takeoff (ShowsAllTakeoffs), ClearCells, Append of
//   each (with every measured cell of the workbook for the view of every
//   takeoff) and CellsLoaded.
// - A takeoff that returns 1: the quantity becomes the cell's value,
//   DrawingData its drawing data, and the project texts are read back.
// - Print: Print_Initiate, SRC put and Print_Append of each cell,
//   Print_Setup, digitize_Print; then the project texts are read back,
//   since the report-title dialog sets the job, location and measurement.
// - Scale and drawing manager: SRC put with the active cell, and every
//   measured cell of the workbook handed over with the selection
//   (ClearCells, Append of each, CellsLoaded), since the control keeps the
//   scale of a drawing that holds measured cells and the manager counts the
//   cells of each drawing; then digitize_Scale, or NewCell,
//   Manager_Initiate, digitize_ManageDrawings, Manager_Terminate.
// - Setup: digitize_Setup, then the project texts are read back (setup
//   can change the project's defaults).
// Failures of the control raise com::EOleError; failures of the workbook
// file raise EWorkbookFileError and leave the open workbook as it was. An
// open that the control refuses leaves the previous workbook open and its
// project on the control.
//
// The open workbook is locked against other hosts (workbook_lock.h), and a
// save refuses to replace a file that another program changed or replaced
// since it was opened or last saved. A workbook that cannot be saved where
// it lies (another user's file in a folder every user may write, a
// read-only file or folder) opens read-only, unlocked, and says so at once,
// before any takeoff is taken; its save is refused.

#include "host/addin/control_dispatch.h"
#include "host/workbook/workbook.h"
#include "host/workbook/workbook_lock.h"
#include "platform/base/file_stamp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tallyfox::host {

enum class TakeoffKind { Count, ContLen, SecLen, Area };

struct TakeoffOutcome {
  com::LONG result = 0;
  double quantity = 0;  // the in/out argument after the call
};

class AddIn {
 public:
  // The add-in's version text, handed to digitize_setVersion.
  static constexpr const char16_t* kVersion = u"1.0";
  // The spreadsheet's version number, handed to ExcelVersion.
  static constexpr com::LONG kSpreadsheetVersion = 16;

  explicit AddIn(ControlDispatch& control);

  // The start calls; each one's failure is collected and the next still
  // runs. Returns the failures' descriptions.
  QStringList Start();

  // Reads the workbook at `path` and starts its project.
  void Open(const QString& path);
  // Why the open workbook is read-only: "The workbook "<path>" is open
  // read-only: it cannot be saved where it lies (<reason>)."; empty when it
  // can be saved.
  const QString& ReadOnlyReason() const { return readOnly_; }
  // A new workbook that saves to `path`, which must not exist yet.
  void New(const QString& path);
  void Save();

  // The cells a takeoff works on; the first is the active cell. Each must
  // lie on a sheet of the workbook.
  void Select(const QList<CellAddress>& cells);
  const QList<CellAddress>& Selection() const { return selection_; }

  TakeoffOutcome Takeoff(TakeoffKind kind);
  com::LONG Scale();
  bool ManageDrawings();
  com::LONG Print(const QList<CellAddress>& cells);
  com::LONG Setup();

  const Workbook& Book() const { return book_; }

  // Whether the takeoff window shows every takeoff of the drawing (View >
  // Takeoff All), asked before each takeoff; without it, it shows the
  // active cell's alone.
  std::function<bool()> ShowsAllTakeoffs;
  const QString& Path() const { return path_; }
  // Whether the workbook differs from the file as last opened or saved.
  bool Modified() const { return book_ != saved_; }

 private:
  void StartProject(const Workbook& book);
  // Starts `book`'s project; when the control refuses it, starts the open
  // workbook's project again and raises the refusal.
  void StartProjectOrRestore(const Workbook& book);
  bool IsOpenFile(const QString& path) const;
  void Adopt(Workbook book, const QString& path, std::unique_ptr<WorkbookLock> lock, const FileStamp& stamp,
             QString readOnly);
  const CellAddress& ActiveCell() const;
  // The selection into the control for the next call, with every measured
  // cell of the workbook when asked.
  void LoadSelection(bool withMeasuredCells);
  QList<CellAddress> MeasuredCells() const;
  void KeepProjectTexts();

  ControlDispatch& control_;
  Workbook book_ = Workbook::New();
  QString path_;
  std::unique_ptr<WorkbookLock> lock_;
  QString readOnly_;
  // The file as this host last read or wrote it, and what it held.
  FileStamp stamp_;
  Workbook saved_;
  QList<CellAddress> selection_;
};

// The member of a takeoff kind ("digitize_Count") and its script word
// ("count").
QString TakeoffMember(TakeoffKind kind);

}  // namespace tallyfox::host
