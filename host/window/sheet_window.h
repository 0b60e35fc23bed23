#pragma once
// The substitute spreadsheet's window: one grid of cells per sheet, the
// current cell's drawing data beside it, and the add-in's commands (takeoff
// count, continuous length, section length, area, scale, print, select
// drawing).
// It registers itself as the window that the takeoff window's keystrokes
// reach, and runs the command a key sequence asks for; a command asked for
// while another runs (from inside the modal takeoff) runs after it.

#include "host/addin/add_in.h"
#include "host/window/excel_command_keys.h"

#include <QMainWindow>

#include <optional>

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace tallyfox::host {

class SheetWindow : public QMainWindow {
 public:
  explicit SheetWindow(AddIn& addIn, QWidget* parent = nullptr);
  ~SheetWindow() override;

  // Runs `command` now, or after the running one.
  void RunCommand(ExcelCommand command);
  // Shows the workbook's sheets and cells again.
  void Refresh();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAction* AddCommand(const char* objectName, const QString& caption, ExcelCommand command);
  void Execute(ExcelCommand command);
  void SelectCells();
  void ShowCurrentCell();
  void OpenWorkbook();
  void SaveWorkbook();
  QTableWidget* CurrentGrid() const;
  QString CurrentSheet() const;

  AddIn& addIn_;
  ExcelCommandKeys keys_;
  bool running_ = false;
  std::optional<ExcelCommand> pending_;
  QTabWidget* sheets_;
  QPlainTextEdit* drawingData_;
};

}  // namespace tallyfox::host
