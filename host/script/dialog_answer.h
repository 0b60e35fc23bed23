#pragma once
// A script's answer to the next modal dialog of a name: steps on its widgets
// by object name, run in order once the dialog is shown. A dialog still open
// after its steps is cancelled.
//
//   answer dlgSetup check chkFastMode 1 text edtReportTitle1 "Job:"
//          select pcSetup 4 click rgAction_2 click btnOK
//
//   check NAME 0|1    a checkable button to that state
//   text NAME TEXT    typed into an edit or a combo box
//   select NAME N     item N of a combo box, list or tab bar, or page N
//   select NAME TEXT  the tree node, list item, combo box item or page of
//                     that text (a quoted number is a text); a tree node among
//                     others of its text as "Parent/Node", e.g. "Site/Y"
//   click NAME        a button

#include "host/script/script_line.h"

#include <QList>
#include <QString>

namespace tallyfox::host {

struct DialogStep {
  enum class Kind { Check, Text, Select, Click };
  Kind kind = Kind::Click;
  QString name;
  QString text;  // Text's text, or Select's item when chosen by its text
  int value = 0;  // Check's state (0 or 1) or Select's index
  bool byText = false;  // Select by `text`
};

struct DialogAnswer {
  QString window;
  QList<DialogStep> steps;
};

// The answer of an "answer" command's arguments; raises EScriptSyntaxError
// for an unknown step or a missing or malformed value.
DialogAnswer ParseDialogAnswer(const QList<ScriptToken>& arguments);

}  // namespace tallyfox::host
