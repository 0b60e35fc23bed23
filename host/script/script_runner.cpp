/*
 * Runs host script commands against the add-in and the control, turning each command into one
 * answer line. Run feeds lines to RunLine, which parses them and wraps Execute in Answer. Answer
 * turns each raised Exception into a fail line, latches failed_ for the exit status, and asks the
 * unattended-failure callback before and after the command. Execute dispatches on the command
 * word; noWorkbook_, set by a failed open or new, makes the later workbook commands fail.
 * Takeoffs, prints and setup ask the shown-failure callback before and after their add-in call, so
 * only failures shown during the call are reported.
 */
#include "host/script/script_runner.h"

#include "host/script/script_line.h"
#include "platform/com/error_info.h"
#include "platform/text/number_text.h"

#include <vector>

namespace tallyfox::host {

using namespace com;

namespace {

struct TakeoffWord {
  const char16_t* word;
  TakeoffKind kind;
  ExcelCommand command;
};
// Used by the takeoff command, matched by its word, and by keys, matched by the keyed command.
constexpr TakeoffWord kTakeoffWords[] = {
    {u"count", TakeoffKind::Count, ExcelCommand::Count},
    {u"contlen", TakeoffKind::ContLen, ExcelCommand::ContLen},
    {u"seclen", TakeoffKind::SecLen, ExcelCommand::SecLen},
    {u"area", TakeoffKind::Area, ExcelCommand::Area},
};

// The result of a takeoff or print that failed and told why.
constexpr LONG kFailedResult = 3;

// Both bounds are inclusive. When they differ, the message names only the lower one, e.g. "select"
// with no cells gives: "select" takes 1 or more argument(s), not 0.
void ExpectArguments(const ScriptCommand& command, qsizetype least, qsizetype most) {
  const qsizetype count = command.arguments.size();
  if (count < least || count > most) {
    throw EScriptSyntaxError(QStringLiteral("\"%1\" takes %2 argument(s), not %3")
                                 .arg(command.word, least == most ? QString::number(least)
                                                                  : QStringLiteral("%1 or more").arg(least))
                                 .arg(count));
  }
}

CellAddress Reference(const ScriptToken& token) {
  std::optional<CellAddress> address = ParseCellReference(token.text);
  if (!address) throw EScriptSyntaxError(QStringLiteral("'%1' is not a SHEET!CELL reference").arg(token.text));
  return *address;
}

QList<CellAddress> References(const ScriptCommand& command) {
  QList<CellAddress> cells;
  for (const ScriptToken& token : command.arguments) cells.append(Reference(token));
  return cells;
}

// Integers become VT_I4, reals VT_R8, booleans VT_BOOL, and texts a BSTR allocated from the
// QString.
void Assign(VARIANT& slot, const ScriptValue& value) {
  if (const auto* integer = std::get_if<qint32>(&value)) {
    slot.vt = VT_I4;
    slot.lVal = *integer;
  } else if (const auto* real = std::get_if<double>(&value)) {
    slot.vt = VT_R8;
    slot.dblVal = *real;
  } else if (const auto* boolean = std::get_if<bool>(&value)) {
    slot.vt = VT_BOOL;
    slot.boolVal = ToVariantBool(*boolean);
  } else {
    slot.vt = VT_BSTR;
    slot.bstrVal = AllocBstr(std::get<QString>(value));
  }
}

// The arguments of one member call: values, and the storage that
// by-reference arguments point at.
class MemberArguments {
 public:
  // For a by-reference token, the value goes into referenced_[i], and values_[i] holds a
  // VT_BYREF|VT_VARIANT pointer to it, so the member can write back. Both vectors are sized once
  // here and never resized, which keeps those pointers valid.
  explicit MemberArguments(const QList<ScriptToken>& tokens)
      : values_(tokens.size()), referenced_(tokens.size()) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
      if (tokens[i].byReference) {
        Assign(referenced_[i], ParseScriptValue(tokens[i]));
        values_[i].vt = VT_BYREF | VT_VARIANT;
        values_[i].pvarVal = &referenced_[i];
      } else {
        Assign(values_[i], ParseScriptValue(tokens[i]));
      }
    }
  }

  std::span<VARIANT> Values() { return {static_cast<VARIANT*>(values_.data()), values_.size()}; }
  // The texts of the by-reference arguments, in order.
  QStringList Outputs() const {
    QStringList outputs;
    // By-reference slots are recognised by the tag the constructor set. Read after the call, they
    // hold what the member wrote back.
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (values_[i].vt == (VT_BYREF | VT_VARIANT)) outputs.append(VariantScriptText(referenced_[i]));
    }
    return outputs;
  }

 private:
  std::vector<Variant> values_;
  std::vector<Variant> referenced_;
};

// A double prints through RealToText, a text through VariantScriptText, and a value of any other
// type as null.
QString CellValueText(const QVariant& value) {
  if (value.typeId() == QMetaType::Double) return text::RealToText(value.toDouble());
  if (value.typeId() == QMetaType::QString) return VariantScriptText(Variant(value.toString()));
  return QStringLiteral("null");
}

}  // namespace

namespace {

QString OneLine(QString text) {
  // The CRLF pair is replaced first so that it becomes one blank rather than two.
  return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

// "ok RESULT"; a result other than 1 (OK) carries the reason the control
// gave, when it gave one.
QString ResultAnswer(LONG result, const QString& reason) {
  // For example, result 2 with reason "Refused" gives "ok 2 Refused", while result 1 gives "ok 1"
  // whatever the reason.
  const QString answer = QStringLiteral("ok %1").arg(result);
  return result == 1 || reason.isEmpty() ? answer : answer + u' ' + OneLine(reason);
}

}  // namespace

QString FailAnswer(HRESULT code, QString description) {
  description = OneLine(std::move(description));
  // The code prints as eight zero-padded upper-case hex digits, e.g. E_FAIL gives "fail 0x80004005
  // ...".
  const QString hex = QStringLiteral("%1").arg(static_cast<quint32>(code), 8, 16, QLatin1Char('0')).toUpper();
  return QStringLiteral("fail 0x%1 %2").arg(hex, description);
}

ScriptRunner::ScriptRunner(ControlDispatch& control, AddIn& addIn, QTextStream& out)
    : control_(control), addIn_(addIn), out_(out) {}

bool ScriptRunner::RunLine(QStringView line) {
  std::optional<ScriptCommand> command;
  const QString answer = Answer([&] {
    // command stays empty for blank and comment lines, whose empty answer is not printed. A line
    // that fails to parse still prints its fail answer.
    command = ParseScriptLine(line);
    return command ? Execute(*command) : QString();
  });
  if (command || answer.startsWith(u"fail")) out_ << answer << Qt::endl;
  return !quit_;
}

QString ScriptRunner::Answer(const std::function<QString()>& command) {
  QString answer;
  // Failures left by an earlier command that failed on its own are its.
  if (unattendedFailure_) unattendedFailure_();
  try {
    answer = command();
    // The callback is asked again after the command, so a dialog or takeoff that the host ended
    // unattended fails this command even when command() returned an ok answer.
    if (const QString failure = unattendedFailure_ ? unattendedFailure_() : QString(); !failure.isEmpty()) {
      throw Exception(failure);
    }
  } catch (const EScriptSyntaxError& error) {
    answer = FailAnswer(E_INVALIDARG, error.Message());
  } catch (const EOleError& error) {
    answer = FailAnswer(error.ErrorCode(), error.Message());
  } catch (const Exception& error) {
    answer = FailAnswer(E_FAIL, error.Message());
  }
  // failed_ is never reset, so one failure anywhere in the script makes Run return 1.
  if (answer.startsWith(u"fail")) failed_ = true;
  return answer;
}

QString ScriptRunner::Keys() {
  const QList<ExcelCommand> keyed = keyedCommands_ ? keyedCommands_() : QList<ExcelCommand>();
  if (keyed.isEmpty()) return QStringLiteral("ok");
  QStringList answers;
  for (const ExcelCommand command : keyed) {
    // Each keyed command gets its own Answer, so a failing one prints its own fail line, the later
    // ones still run, and the lines are joined with newlines.
    answers += Answer([&] {
      if (command == ExcelCommand::ChangeDrawing)
        return addIn_.ManageDrawings() ? QStringLiteral("ok drawings true") : QStringLiteral("ok drawings false");
      for (const TakeoffWord& entry : kTakeoffWords) {
        if (entry.command != command) continue;
        const TakeoffOutcome outcome = RunTakeoff(entry.kind);
        return QStringLiteral("ok %1 %2 %3")
            .arg(QStringView(entry.word))
            .arg(outcome.result)
            .arg(text::RealToText(outcome.quantity));
      }
      // A keyed command that is neither ChangeDrawing nor a takeoff answers a bare "ok".
      return QStringLiteral("ok");
    });
  }
  return answers.join(u'\n');
}

int ScriptRunner::Run(QTextStream& in) {
  QString line;
  // Stops at the end of input or once RunLine reports quit; a failed line does not stop the loop.
  while (in.readLineInto(&line) && RunLine(line)) {
  }
  return failed_ ? 1 : 0;
}

QString ScriptRunner::Execute(const ScriptCommand& command) {
  const QString& word = command.word;
  static const QStringList kOnWorkbook{QStringLiteral("select"), QStringLiteral("takeoff"), QStringLiteral("scale"),
                                       QStringLiteral("drawings"), QStringLiteral("print"), QStringLiteral("save"),
                                       QStringLiteral("cell"), QStringLiteral("keys")};
  // This check comes before any command's own argument checks, so after a failed open even "cell"
  // with no argument fails with the open's message.
  if (!noWorkbook_.isEmpty() && kOnWorkbook.contains(word)) throw Exception(noWorkbook_);
  if (word == u"member") return Member(command);
  if (word == u"takeoff") return Takeoff(command);
  if (word == u"cell") return Cell(command);
  if (word == u"open" || word == u"new") return OpenOrNew(command);
  if (word == u"select") {
    ExpectArguments(command, 1, kMaxRows);
    addIn_.Select(References(command));
    return QStringLiteral("ok");
  }
  if (word == u"print") return Print(command);
  if (word == u"answer") {
    const DialogAnswer answer = ParseDialogAnswer(command.arguments);
    // The answer is parsed first, so a malformed answer is reported as a syntax error even where
    // dialogs cannot be answered.
    if (!AnswerDialog) throw Exception(QStringLiteral("dialogs are answered only where no display shows them"));
    AnswerDialog(answer);
    return QStringLiteral("ok");
  }
  // Every command from here on takes no arguments; the commands that take arguments were
  // dispatched above.
  ExpectArguments(command, 0, 0);
  if (word == u"scale") return QStringLiteral("ok %1").arg(addIn_.Scale());
  if (word == u"keys") return Keys();
  if (word == u"setup") {
    // This first call clears any failure shown before setup, so the reason read afterwards is
    // setup's own.
    if (shownFailure_) shownFailure_();
    const LONG result = addIn_.Setup();
    return ResultAnswer(result, shownFailure_ ? shownFailure_() : QString());
  }
  if (word == u"drawings") return addIn_.ManageDrawings() ? QStringLiteral("ok true") : QStringLiteral("ok false");
  if (word == u"save") {
    addIn_.Save();
    return QStringLiteral("ok");
  }
  if (word == u"quit") {
    quit_ = true;
    return QStringLiteral("ok");
  }
  throw EScriptSyntaxError(QStringLiteral("\"%1\" is not a command").arg(word));
}

// The host keeps the workbook it had when an open fails, but the script's
// later commands were meant for the one it named: they fail instead.
QString ScriptRunner::OpenOrNew(const ScriptCommand& command) {
  ExpectArguments(command, 1, 1);
  const QString& file = command.arguments[0].text;
  try {
    if (command.word == u"open") {
      addIn_.Open(file);
    } else {
      addIn_.New(file);
    }
  } catch (...) {
    // The message is kept for Execute's check, and the original failure still propagates to
    // Answer.
    noWorkbook_ = QStringLiteral("No workbook is open: \"%1 %2\" failed; the commands on a workbook fail until an "
                                 "open or new succeeds.")
                      .arg(command.word, file);
    throw;
  }
  // Cleared only after a success, so a later successful open or new lifts the block.
  noWorkbook_.clear();
  if (command.word == u"open" && !addIn_.ReadOnlyReason().isEmpty())
    return QStringLiteral("ok read-only ") + addIn_.ReadOnlyReason();
  return QStringLiteral("ok");
}

QString ScriptRunner::Member(const ScriptCommand& command) {
  ExpectArguments(command, 1, kMaxRows);
  if (command.arguments[0].quoted || command.arguments[0].byReference) {
    throw EScriptSyntaxError(QStringLiteral("a member name must be a bare word"));
  }
  const QString name = command.arguments[0].text;
  MemberArguments arguments(command.arguments.mid(1));
  Variant result;
  try {
    control_.Invoke(name, InvokeKind::MethodOrGet, arguments.Values(), &result);
  } catch (const EOleError& error) {
    // A put written as a call first fails as a get or method, with one of these two codes. Without
    // arguments there is no value to put, so the first error is raised.
    const bool mayBePut = error.ErrorCode() == DISP_E_BADPARAMCOUNT || error.ErrorCode() == DISP_E_MEMBERNOTFOUND;
    if (!mayBePut || arguments.Values().empty()) throw;
    try {
      control_.Invoke(name, InvokeKind::Put, arguments.Values(), nullptr);
    } catch (const EOleError& putError) {
      // A member without a put: the call's own failure says more.
      if (putError.ErrorCode() == DISP_E_MEMBERNOTFOUND) throw error;
      throw;
    }
  }
  // After a put, result is still the default-constructed Variant.
  QStringList answer{QStringLiteral("ok"), VariantScriptText(result)};
  answer += arguments.Outputs();
  return answer.join(u' ');
}

QString ScriptRunner::Takeoff(const ScriptCommand& command) {
  ExpectArguments(command, 1, 1);
  for (const TakeoffWord& entry : kTakeoffWords) {
    // Only the text is compared, so a quoted "count" also matches.
    if (command.arguments[0].text == QStringView(entry.word)) {
      const TakeoffOutcome outcome = RunTakeoff(entry.kind);
      return QStringLiteral("ok %1 %2").arg(outcome.result).arg(text::RealToText(outcome.quantity));
    }
  }
  throw EScriptSyntaxError(
      QStringLiteral("'%1' is not a takeoff (count, contlen, seclen or area)").arg(command.arguments[0].text));
}

QString ScriptRunner::Print(const ScriptCommand& command) {
  ExpectArguments(command, 1, kMaxRows);
  ScriptCommand cells = command;
  const ScriptToken& first = command.arguments[0];
  // A quoted "pdf" is not the keyword and is read as a cell reference instead.
  if (!first.quoted && first.text == u"pdf") {
    // Three arguments are the least: pdf, the FILE and one cell.
    if (command.arguments.size() < 3) throw EScriptSyntaxError(QStringLiteral("print pdf needs a FILE and a cell"));
    cells.arguments = command.arguments.mid(2);
    if (PrintToPdf) PrintToPdf(command.arguments[1].text);
  }
  const QList<CellAddress> references = References(cells);
  // This call clears any failure shown earlier, so CheckResult sees only what this print showed.
  if (shownFailure_) shownFailure_();
  const LONG result = addIn_.Print(references);
  // For result 3 CheckResult throws. Otherwise the text it returns is the reason that ResultAnswer
  // appends when the result is not 1.
  return ResultAnswer(result, CheckResult(result, QStringLiteral("print")));
}

TakeoffOutcome ScriptRunner::RunTakeoff(TakeoffKind kind) {
  if (shownFailure_) shownFailure_();
  const TakeoffOutcome outcome = addIn_.Takeoff(kind);
  CheckResult(outcome.result, QStringLiteral("takeoff"));
  return outcome;
}

QString ScriptRunner::CheckResult(LONG result, const QString& what) {
  // Asked exactly once, because the callback reports failures only since it was last asked, and a
  // second call would find nothing.
  const QString shown = shownFailure_ ? shownFailure_() : QString();
  if (result != kFailedResult) return shown;
  // For example, a print returning 3 with nothing shown fails with "The print failed (result 3)."
  throw Exception(shown.isEmpty() ? QStringLiteral("The %1 failed (result %2).").arg(what).arg(result) : shown);
}

QString ScriptRunner::Cell(const ScriptCommand& command) {
  ExpectArguments(command, 1, 1);
  // Reference raises a syntax error for a token that is not SHEET!CELL before the workbook is
  // read.
  const host::Cell cell = addIn_.Book().CellAt(Reference(command.arguments[0]));
  return QStringLiteral("ok %1 %2").arg(CellValueText(cell.value), VariantScriptText(Variant(cell.drawingData)));
}

}  // namespace tallyfox::host
