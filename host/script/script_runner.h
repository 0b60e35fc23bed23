#pragma once
// Script mode: runs host script lines one by one and prints one answer
// line for each command, "ok ..." or "fail 0xHHHHHHHH DESCRIPTION".
//
//   member NAME ARG...    the control's member by name: a method or get, or,
//                         when the member takes one argument fewer, a put of
//                         the last argument; prints the result (null when
//                         none) and then each by-reference argument
//   open FILE | new FILE  a workbook, and its project started on the control;
//                         after one that failed, the commands on a workbook
//                         (select, takeoff, scale, drawings, print, save,
//                         cell, keys) fail until an open or new succeeds;
//                         "ok read-only WHY" when it cannot be saved there
//   select SHEET!CELL...  the cells of the next takeoff, the first active
//   takeoff count|contlen|seclen|area   prints the result and the quantity;
//                         result 3 (the control failed and told why) fails
//                         with the control's message
//   scale                 prints the result
//   drawings              the drawing manager; prints whether accepted
//   print [pdf FILE] SHEET!CELL...   prints the result; with pdf the
//                         print preview writes FILE and closes; result 3
//                         (the print or the PDF failed) fails with the
//                         control's message, and any other result than 1
//                         (e.g. 2, refused) carries the message it showed
//   setup                 the setup dialog; prints the result, and a result
//                         other than 1 the message the control showed
//                         (e.g. "ok 3 ..." when the style set cannot be
//                         written)
//   answer DIALOG STEP... how the next modal dialog named DIALOG is
//                         answered (see dialog_answer.h)
//   save                  the workbook to its file
//   cell SHEET!CELL       prints the value and the drawing data
//   keys                  runs the commands the takeoff window keyed since
//                         the last keys, one answer line each: "ok count 1
//                         4" (the takeoff, its result and quantity), "ok
//                         drawings true"; "ok" when none was keyed
//   quit                  ends the script
//
// Values print as the member arguments are written; texts as JSON strings.

#include "host/addin/add_in.h"
#include "host/addin/control_dispatch.h"
#include "host/addin/excel_command_keys.h"
#include "host/script/dialog_answer.h"

#include <QList>
#include <QString>
#include <QTextStream>

#include <functional>

namespace tallyfox::host {

// The answer line of a failure: "fail 0x8000FFFF DESCRIPTION", the
// description on one line.
QString FailAnswer(com::HRESULT code, QString description);

class ScriptRunner {
 public:
  ScriptRunner(ControlDispatch& control, AddIn& addIn, QTextStream& out);

  // Asked after each command: why the host's unattended answers failed it
  // (a takeoff or a dialog it ended, a dialog step that failed), empty when
  // nothing did; the command then fails with that message.
  void SetUnattendedFailure(std::function<QString()> failure) { unattendedFailure_ = std::move(failure); }
  // Asked before and after each takeoff and print: the last failure the
  // control showed since it was last asked (empty when none); a result of 3
  // fails with it.
  void SetShownFailure(std::function<QString()> shownFailure) { shownFailure_ = std::move(shownFailure); }

  // Runs one line; false once the script has quit.
  bool RunLine(QStringView line);
  // Runs every line of `in` up to its end or quit; the exit status: 0 when
  // every command succeeded, 1 otherwise.
  int Run(QTextStream& in);
  // Where keys takes the keyed commands from; without it none are keyed.
  void SetKeyedCommands(std::function<QList<ExcelCommand>()> take) { keyedCommands_ = std::move(take); }

  // Readies the next print preview to write the PDF file and close.
  std::function<void(const QString& file)> PrintToPdf;
  // Readies the answer of the next modal dialog of its name; without it the
  // answer command fails.
  std::function<void(const DialogAnswer& answer)> AnswerDialog;

 private:
  // The answer of one command, or the failure it raised.
  QString Answer(const std::function<QString()>& command);
  QString Keys();
  QString Execute(const struct ScriptCommand& command);
  QString OpenOrNew(const ScriptCommand& command);
  QString Member(const ScriptCommand& command);
  QString Takeoff(const ScriptCommand& command);
  QString Cell(const ScriptCommand& command);
  QString Print(const ScriptCommand& command);
  // A takeoff of `kind` with the check of its result.
  TakeoffOutcome RunTakeoff(TakeoffKind kind);
  // Raises the failure the control showed when `result` is 3 (its failure
  // code), else returns it (empty when none was shown); `what` names the
  // call when none was shown.
  QString CheckResult(com::LONG result, const QString& what);

  ControlDispatch& control_;
  AddIn& addIn_;
  QTextStream& out_;
  std::function<QString()> unattendedFailure_;
  std::function<QString()> shownFailure_;
  std::function<QList<ExcelCommand>()> keyedCommands_;
  // Why the script has no workbook: the open or new that failed, until
  // one succeeds; empty while it has one.
  QString noWorkbook_;
  bool failed_ = false;
  bool quit_ = false;
};

}  // namespace tallyfox::host
