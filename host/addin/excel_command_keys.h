#pragma once
// The add-in's keyboard commands: the key sequences that the takeoff window
// types into the spreadsheet's window to ask for a command, recognised one
// key press at a time. Two forms are understood: Alt+X, Y, 1 and the
// command's letter (newer spreadsheets), and Alt+Z and the letter (older
// ones). Letters: W change drawing, C count, S section length, L continuous
// length, A area. Modifier keys on their own change nothing.

#include <Qt>

#include <optional>
#include <utility>

namespace tallyfox::host {

enum class ExcelCommand { ChangeDrawing, Count, SecLen, ContLen, Area };

class ExcelCommandKeys {
 public:
  // The command whose sequence this key press completes, if any.
  std::optional<ExcelCommand> Press(int qtKey, Qt::KeyboardModifiers modifiers);

 private:
  enum class Step { Idle, AfterAltX, AfterY, Letter };
  Step step_ = Step::Idle;
};

}  // namespace tallyfox::host
