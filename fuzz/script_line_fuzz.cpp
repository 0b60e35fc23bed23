// The host script's line reader: every line either reads to a command whose
// arguments read as values (and as a dialog's answer) or raise, or raises its
// own syntax error.
#include "fuzz/fuzz_input.h"
#include "host/script/dialog_answer.h"
#include "host/script/script_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::host;
  const QString text = tallyfox::fuzz::Utf8Text(data, size);
  for (QStringView line : QStringView(text).split(u'\n')) {
    try {
      const std::optional<ScriptCommand> command = ParseScriptLine(line);
      if (!command) continue;
      try {
        ParseDialogAnswer(command->arguments);
      } catch (const EScriptSyntaxError&) {
      }
      for (const ScriptToken& token : command->arguments) {
        try {
          ParseScriptValue(token);
        } catch (const EScriptSyntaxError&) {
        }
      }
    } catch (const EScriptSyntaxError&) {
    }
  }
  return 0;
}
