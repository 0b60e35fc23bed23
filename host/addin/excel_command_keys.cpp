/*
 * Follows a command's key sequence through step_, one press at a time. Each press first resets the
 * step to Idle, and only the key the sequence expects next moves it on, so any other key starts
 * over. The letter is looked up on the press after the step reached Letter.
 */
#include "host/addin/excel_command_keys.h"

namespace tallyfox::host {
namespace {

struct CommandLetter {
  int qtKey;
  ExcelCommand command;
};
constexpr CommandLetter kCommandLetters[] = {
    {Qt::Key_W, ExcelCommand::ChangeDrawing}, {Qt::Key_C, ExcelCommand::Count},
    {Qt::Key_S, ExcelCommand::SecLen},        {Qt::Key_L, ExcelCommand::ContLen},
    {Qt::Key_A, ExcelCommand::Area},
};

bool IsModifierKey(int qtKey) {
  return qtKey == Qt::Key_Alt || qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Meta ||
         qtKey == Qt::Key_AltGr;
}

}  // namespace

std::optional<ExcelCommand> ExcelCommandKeys::Press(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Returning before the step is taken lets Shift or Alt pressed on its own leave a sequence in
  // progress untouched.
  if (IsModifierKey(qtKey)) return std::nullopt;
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  const Step step = std::exchange(step_, Step::Idle);
  if (alt) {
    if (qtKey == Qt::Key_X) step_ = Step::AfterAltX;
    if (qtKey == Qt::Key_Z) step_ = Step::Letter;
    return std::nullopt;
  }
  if (step == Step::AfterAltX && qtKey == Qt::Key_Y) step_ = Step::AfterY;
  if (step == Step::AfterY && qtKey == Qt::Key_1) step_ = Step::Letter;
  if (step != Step::Letter) return std::nullopt;
  for (const CommandLetter& letter : kCommandLetters) {
    if (letter.qtKey == qtKey) return letter.command;
  }
  return std::nullopt;
}

}  // namespace tallyfox::host
