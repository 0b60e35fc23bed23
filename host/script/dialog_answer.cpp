/*
 * Turns the tokens of an "answer" command into a DialogAnswer. The first token names the dialog,
 * and each step word then uses itself plus one or two following tokens. Any unknown step or
 * malformed value raises EScriptSyntaxError before an answer is returned. Number and Place read a
 * step's value: a select value is tried first as a tree place, then as an unquoted index, then as
 * a text.
 */
#include "host/script/dialog_answer.h"

#include <QRegularExpression>

namespace tallyfox::host {
namespace {

// A quoted token is rejected as well, so a check state of 1 written in quotes fails rather than
// reading as 1.
int Number(const ScriptToken& token, int low, int high) {
  bool ok = false;
  const int value = token.text.toInt(&ok);
  if (!ok || token.quoted || value < low || value > high) {
    throw EScriptSyntaxError(QStringLiteral("\"%1\" is not a number from %2 to %3").arg(token.text).arg(low).arg(high));
  }
  return value;
}

// An unquoted "0/2/1": a tree node's place; empty for any other token.
QList<int> Place(const ScriptToken& token) {
  // At least one slash is required, so a bare 4 is no place and falls through to the index case in
  // ParseDialogAnswer.
  static const QRegularExpression kPlace(QStringLiteral("^[0-9]{1,5}(/[0-9]{1,5})+$"));
  QList<int> place;
  if (token.quoted || !kPlace.match(token.text).hasMatch()) return place;
  for (const QString& index : token.text.split(u'/')) place << index.toInt();
  return place;
}

}  // namespace

DialogAnswer ParseDialogAnswer(const QList<ScriptToken>& arguments) {
  if (arguments.isEmpty() || arguments[0].quoted) {
    throw EScriptSyntaxError(QStringLiteral("answer needs the dialog's name and its steps"));
  }
  DialogAnswer answer{arguments[0].text, {}};
  for (qsizetype i = 1; i < arguments.size();) {
    const QString& word = arguments[i].text;
    DialogStep step;
    // Click and menu take only a name or path; the other steps also take a value, so "check
    // chkFastMode 1" uses three tokens and "click btnOK" two.
    const bool withValue = word != u"click" && word != u"menu";
    if (word == u"menu") {
      step.kind = DialogStep::Kind::Menu;
    } else if (word == u"check") {
      step.kind = DialogStep::Kind::Check;
    } else if (word == u"text") {
      step.kind = DialogStep::Kind::Text;
    } else if (word == u"select") {
      step.kind = DialogStep::Kind::Select;
    } else if (word != u"click" && word != u"menu") {
      throw EScriptSyntaxError(QStringLiteral("\"%1\" is not a dialog step").arg(word));
    }
    const qsizetype needed = withValue ? 3 : 2;
    if (i + needed > arguments.size()) {
      throw EScriptSyntaxError(QStringLiteral("the step \"%1\" needs %2 arguments").arg(word).arg(needed - 1));
    }
    step.name = arguments[i + 1].text;
    if (step.kind == DialogStep::Kind::Text) step.text = arguments[i + 2].text;
    if (step.kind == DialogStep::Kind::Check) step.value = Number(arguments[i + 2], 0, 1);
    if (step.kind == DialogStep::Kind::Select) {
      const ScriptToken& item = arguments[i + 2];
      bool isIndex = false;
      item.text.toInt(&isIndex);
      // For example, 0/2/1 gives place [0,2,1] and keeps the text, 4 gives index 4, and "Site/Y"
      // or a quoted "4" is chosen by its text.
      step.place = Place(item);
      if (!step.place.isEmpty()) {
        step.text = item.text;
      } else if (isIndex && !item.quoted) {
        step.value = Number(item, 0, 10000);
      } else {
        step.text = item.text;
        step.byText = true;
      }
    }
    answer.steps << step;
    i += needed;
  }
  return answer;
}

}  // namespace tallyfox::host
