#pragma once
// The substitute spreadsheet's window: one grid of cells per sheet, the
// current cell's drawing data beside it, and the add-in's commands (takeoff
// count, continuous length, section length, area, scale, print, select
// drawing).
// It registers itself as the window that the takeoff window's keystrokes
// reach. The command a key sequence asks for is queued and runs from the
// event loop once no call into the control is in progress (a key typed
// inside a takeoff or the scale dialog waits for it to end); a command
// chosen while another runs runs after it.
// Closing the window (its close box, Alt+F4, File > Exit) with changes not
// saved asks first: Save, Don't Save or Cancel.

#include "host/addin/add_in.h"
#include "host/addin/excel_command_keys.h"

#include <QMainWindow>

#include <QList>

#include <functional>

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace tallyfox::host {

class SheetWindow : public QMainWindow {
 public:
  explicit SheetWindow(AddIn& addIn, QWidget* parent = nullptr);
  ~SheetWindow() override;

  // Runs `command` now, or after the running call.
  void RunCommand(ExcelCommand command);
  // Runs `command` from the event loop once no call is in progress.
  void QueueCommand(ExcelCommand command);
  // Shows the workbook's sheets and cells again.
  void Refresh();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* AddCommand(const char* objectName, const QString& caption, ExcelCommand command);
  void Execute(ExcelCommand command);
  // Runs a call into the control with the window marked busy, then lets
  // the queued commands run.
  void Call(const std::function<void()>& call);
  void RunQueuedLater();
  void RunQueued();
  void SelectCells();
  void ShowCurrentCell();
  void OpenWorkbook();
  void SaveWorkbook();
  // Whether the window may close: nothing unsaved, or the user saved or
  // chose not to.
  bool MayClose();
  QTableWidget* CurrentGrid() const;
  QString CurrentSheet() const;

  AddIn& addIn_;
  ExcelCommandKeys keys_;
  bool running_ = false;
  QList<ExcelCommand> queued_;
  QTabWidget* sheets_;
  QPlainTextEdit* drawingData_;
};

}  // namespace tallyfox::host
