/*
 * Splits one script line into tokens and reads argument values. LineReader walks the line once
 * with a cursor, skipping blanks between tokens. Each token may start with "&" and is then either
 * a quoted text, whose escapes are decoded, or a bare word that must hold no quote. Every reading
 * error names a one-based column and raises EScriptSyntaxError. ParseScriptValue then types a
 * token: a quoted token stays text, and any other is tried as a boolean, then an integer, then a
 * real.
 */
#include "host/script/script_line.h"

#include "platform/text/number_text.h"

namespace tallyfox::host {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

class LineReader {
 public:
  explicit LineReader(QStringView line) : line_(line) {}

  QList<ScriptToken> Tokens() {
    QList<ScriptToken> tokens;
    for (SkipBlanks(); at_ < line_.size(); SkipBlanks()) tokens.append(Token());
    return tokens;
  }

 private:
  void SkipBlanks() {
    while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
  }

  // Only called with at_ on a non-blank, so the first character is read without a bounds check.
  ScriptToken Token() {
    ScriptToken token;
    const qsizetype start = at_;
    if (line_[at_] == u'&') {
      token.byReference = true;
      ++at_;
    }
    if (at_ < line_.size() && line_[at_] == u'"') {
      token.quoted = true;
      token.text = Quoted();
      // For example, "a"b fails at the b, since a quoted text cannot run into a word.
      if (at_ < line_.size() && !IsBlank(line_[at_])) Fail(u"a blank must follow a quoted text", at_);
    } else {
      while (at_ < line_.size() && !IsBlank(line_[at_])) {
        if (line_[at_] == u'"') Fail(u"a quote inside a word", at_);
        token.text += line_[at_++];
      }
      // A token starts at a non-blank, so an empty bare word arises only from an "&" followed by a
      // blank or the line's end; an empty quoted text "" is allowed.
      if (token.text.isEmpty()) Fail(u"\"&\" without a value", start);
    }
    return token;
  }

  QString Quoted() {
    const qsizetype start = at_++;
    QString text;
    while (at_ < line_.size()) {
      const QChar c = line_[at_++];
      if (c == u'"') return text;
      if (c != u'\\') {
        text += c;
        continue;
      }
      if (at_ >= line_.size()) break;
      switch (line_[at_++].unicode()) {
        case 'r': text += u'\r'; break;
        case 'n': text += u'\n'; break;
        case '"': text += u'"'; break;
        case '\\': text += u'\\'; break;
        // at_ - 2 points back at the backslash: in the line member X "\t" it is index 10, reported
        // as column 11.
        default: Fail(u"an unknown escape", at_ - 2);
      }
    }
    Fail(u"a text without its closing quote", start);
  }

  [[noreturn]] static void Fail(QStringView what, qsizetype column) {
    throw EScriptSyntaxError(QStringLiteral("%1 at column %2").arg(what).arg(column + 1));
  }

  QStringView line_;
  qsizetype at_ = 0;
};

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(QStringView line) {
  const QStringView trimmed = line.trimmed();
  // The emptiness test uses the trimmed line, but the reader gets the whole line because it skips
  // blanks itself. A non-empty trimmed line yields at least one token, so takeFirst always has an
  // element.
  if (trimmed.isEmpty() || trimmed.startsWith(u'#')) return std::nullopt;
  QList<ScriptToken> tokens = LineReader(line).Tokens();
  const ScriptToken word = tokens.takeFirst();
  if (word.quoted || word.byReference) {
    throw EScriptSyntaxError(QStringLiteral("the line does not begin with a command word"));
  }
  return ScriptCommand{word.text, tokens};
}

ScriptValue ParseScriptValue(const ScriptToken& token) {
  if (token.quoted) return token.text;
  if (token.text == u"true") return true;
  if (token.text == u"false") return false;
  qint32 integer = 0;
  if (text::TryReadInt(token.text, integer)) return integer;
  double real = 0;
  // Integers are tried first, and a real must contain a '.', so 1e5 is no value while -0.25e1 is
  // read as a real.
  if (token.text.contains(u'.') && text::TryReadReal(token.text, real)) return real;
  throw EScriptSyntaxError(
      QStringLiteral("'%1' is not a value (an integer, a real with '.', true, false or a quoted text)")
          .arg(token.text));
}

}  // namespace tallyfox::host
