/*
 * Implements the token splitters and tag helpers for three string kinds by routing each to one
 * template or overload. Byte arrays are viewed as std::string_view so the tag search is written
 * once for bytes and UTF-16. SplitAt does every split from the delimiter index that indexOf or
 * LastIndex finds, and leaves the tail in the caller's string.
 */
#include "foundation/strings/jeb_strings.h"

#include "platform/text/number_text.h"

#include <utility>

namespace tallyfox {
namespace {

std::string_view Bytes(QByteArrayView v) { return {v.data(), static_cast<std::size_t>(v.size())}; }
QByteArray ToByteArray(std::string_view v) { return QByteArray(v.data(), static_cast<qsizetype>(v.size())); }

template <typename Char>
std::basic_string<Char> Tag(std::basic_string_view<Char> name, bool closing) {
  std::basic_string<Char> tag(1, Char('<'));
  if (closing) tag += Char('/');
  tag += name;
  tag += Char('>');
  return tag;
}

template <typename Char>
std::basic_string_view<Char> TagValue(std::basic_string_view<Char> name, std::basic_string_view<Char> s) {
  const auto openTag = Tag(name, false);
  const auto open = s.find(openTag);
  const auto close = s.find(Tag(name, true));
  if (open == s.npos || close == s.npos) return {};
  const auto start = open + openTag.size();
  // Both tags are searched from the start independently, so a closing tag before the opening one
  // gives close <= start and an empty result rather than a reversed range.
  if (close <= start) return {};
  return s.substr(start, close - start);
}

qsizetype LastIndex(const QString& s, QChar d) { return s.lastIndexOf(d); }
qsizetype LastIndex(const QByteArray& s, char d) { return s.lastIndexOf(d); }
// std::u16string reports a miss as npos; mapping it to -1 lets SplitAt treat all three kinds
// alike.
qsizetype LastIndex(const std::u16string& s, char16_t d) {
  const auto p = s.rfind(d);
  return p == s.npos ? -1 : static_cast<qsizetype>(p);
}

// Returns the characters before the delimiter at index p and leaves those
// after it in s; with p < 0 returns all of s and leaves it empty.
template <typename Str>
Str SplitAt(Str& s, qsizetype p) {
  if (p < 0) return std::exchange(s, Str());
  // Copies the p characters before the delimiter, then erases them together with the delimiter:
  // for "a.b.c" at p 3 the head is "a.b" and s becomes "c".
  Str head(std::as_const(s).data(), p);
  s.erase(s.cbegin(), s.cbegin() + p + 1);
  return head;
}

QStringView SplitAt(QStringView& s, qsizetype p) {
  if (p < 0) return std::exchange(s, QStringView());
  // Only the views are narrowed, so the head and the remaining S both point into the caller's
  // text, which must outlive them.
  const QStringView head = s.first(p);
  s = s.sliced(p + 1);
  return head;
}

}  // namespace

int PosA(QByteArrayView Sub, QByteArrayView S) {
  // A miss gives -1 from indexOf and so 0 here; an empty Sub would match at 0 and give 1, hence
  // the early return.
  if (Sub.isEmpty()) return 0;
  return static_cast<int>(S.indexOf(Sub) + 1);
}

QByteArray ExtractTag(QByteArrayView Name, QByteArrayView S) {
  return ToByteArray(TagValue(Bytes(Name), Bytes(S)));
}

std::u16string ExtractTagW(std::u16string_view Name, std::u16string_view S) {
  return std::u16string(TagValue(Name, S));
}

QByteArray DropFirstTag(QByteArrayView Name, QByteArrayView S) {
  const std::string_view s = Bytes(S);
  const std::string close = Tag(Bytes(Name), true);
  const auto p = s.find(close);
  if (p == s.npos) return {};
  return ToByteArray(s.substr(p + close.size()));
}

QString NextToken(QString& S, QChar Delim) { return SplitAt(S, S.indexOf(Delim)); }
QString LastToken(QString& S, QChar Delim) { return SplitAt(S, LastIndex(S, Delim)); }
std::u16string LastTokenW(std::u16string& S, char16_t Delim) { return SplitAt(S, LastIndex(S, Delim)); }
QByteArray LastTokenA(QByteArray& S, char Delim) { return SplitAt(S, LastIndex(S, Delim)); }

QString NextComma(QString& S) { return NextToken(S, u','); }
QString NextEquals(QString& S) { return NextToken(S, u'='); }
QStringView NextToken(QStringView& S, QChar Delim) { return SplitAt(S, S.indexOf(Delim)); }
QStringView NextComma(QStringView& S) { return NextToken(S, u','); }
QStringView NextEquals(QStringView& S) { return NextToken(S, u'='); }
QString NextBar(QString& S) { return NextToken(S, u'|'); }
QString NextDot(QString& S) { return NextToken(S, u'.'); }
QString LastCommaSplit(QString& S) { return LastToken(S, u','); }
QByteArray LastDotSplitA(QByteArray& S) { return LastTokenA(S, '.'); }

void ParseNameNumbers(const QString& Line, QString& Name, QString& Rest, int& A, int& B) {
  Rest = Line;
  // For "A,B,C,1,2=y=z", Rest becomes "y=z"; the first last-comma split leaves "2" in fields for
  // B, the second leaves "1" for A and gives Name "A,B,C". With no comma, the field read for B is
  // empty and gives -1.
  QString fields = NextEquals(Rest);
  QString nameAndA = LastCommaSplit(fields);
  B = text::ReadInt(fields, -1);
  Name = LastCommaSplit(nameAndA);
  A = text::ReadInt(nameAndA, 0);
}

QString TrimCRLF(const QString& S) {
  if (S.endsWith(u"\r\n")) return S.chopped(2);
  return S;
}

}  // namespace tallyfox
