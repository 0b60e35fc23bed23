#pragma once
// One line of a host script: a command word and its arguments, separated
// by blanks. An argument is a bare word or a text in double quotes with the
// escapes \r, \n, \" and \\; a leading "&" marks an argument passed by
// reference. Blank lines and lines whose first non-blank is "#" hold no
// command. Reading is total: a malformed line raises EScriptSyntaxError.

#include "platform/base/exception.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

namespace tallyfox::host {

class EScriptSyntaxError : public Exception {
 public:
  using Exception::Exception;
};

struct ScriptToken {
  QString text;
  bool quoted = false;
  bool byReference = false;
};

struct ScriptCommand {
  QString word;
  QList<ScriptToken> arguments;
};

std::optional<ScriptCommand> ParseScriptLine(QStringView line);

// The value of a member argument: a quoted text, true or false, a 32-bit
// integer, or a real written with '.'.
using ScriptValue = std::variant<qint32, double, bool, QString>;
ScriptValue ParseScriptValue(const ScriptToken& token);

}  // namespace tallyfox::host
