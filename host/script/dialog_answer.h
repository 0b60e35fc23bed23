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
//   select NAME N     item N of a combo box, list or tab bar, page N, or
//                     the tree's top-level node N
//   select NAME N/N.. the tree node at that place: the index of each node
//                     from the top level down, e.g. 0/2/1 (unquoted)
//   select NAME TEXT  the tree node, list item, combo box item or page of
//                     that text (a quoted number or place is a text); a tree
//                     node among others of its text as "Parent/Node", e.g.
//                     "Site/Y"
//   click NAME        a button
//   menu PATH         the menu item of the dialog's menu bar at that path of
//                     captions, without "&": "Drawing/Scale..."
//
// A step on a hidden or disabled widget, node or menu item fails with its
// name and state, and the steps after it do not run; nor do the answers
// queued after it, which are dropped. A combo box's item is chosen as a
// user chooses it: the handlers of a choice from its list run.

#include "host/script/script_line.h"

#include <QList>
#include <QString>

namespace tallyfox::host {

struct DialogStep {
  enum class Kind { Check, Text, Select, Click, Menu };
  Kind kind = Kind::Click;
  QString name;  // the widget's name; Menu's path
  QString text;  // Text's text, or Select's item when chosen by its text
  int value = 0;  // Check's state (0 or 1) or Select's index
  bool byText = false;  // Select by `text`
  QList<int> place;  // Select by a tree node's place when not empty
};

struct DialogAnswer {
  QString window;
  QList<DialogStep> steps;
};

// The answer of an "answer" command's arguments; raises EScriptSyntaxError
// for an unknown step or a missing or malformed value.
DialogAnswer ParseDialogAnswer(const QList<ScriptToken>& arguments);

}  // namespace tallyfox::host
