/*
 * Holds an INI file as a list of lines, each keeping its raw bytes and line break beside a decoded
 * kind, name and value. Parse strips a UTF-8 or UTF-16LE byte-order mark, splits the rest at CR
 * LF, LF or CR, and classifies each line once. Bytes joins the mark and every raw+eol back
 * unchanged. Lookups use FindSection for the line range of the first matching section and FindKey
 * inside it. Edits rebuild only the lines they touch through MakeLine.
 */
#include "platform/ini/ini_document.h"

#include <cstring>
#include <utility>

namespace tallyfox::ini {
namespace {

// Only these two marks are recognised; any other leading bytes are read as UTF-8 text.
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom = QByteArrayLiteral("\xFF\xFE");

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Only spaces and tabs count as blanks, so other whitespace stays part of a name or value;
// all-blank input yields an empty view.
QStringView TrimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

// Both ends must be the same quote character, so "x' or a lone " does not count as quoted.
bool IsQuoted(QStringView text) {
  return text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
}

// Drops exactly one pair, so ""q"" becomes "q".
QStringView Unquote(QStringView text) { return IsQuoted(text) ? text.mid(1, text.size() - 2) : text; }

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasLineBreak(QStringView text) { return text.contains(u'\r') || text.contains(u'\n'); }

// Reading trims blanks and drops one pair of enclosing quotes, so a value that
// starts or ends with a blank or is itself quoted is written inside quotes
// to read back exactly as it was written.
QString StoredValue(QStringView value) {
  const bool needsQuotes =
      !value.isEmpty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
  return needsQuotes ? u'"' + value.toString() + u'"' : value.toString();
}

}  // namespace

// Scans in code units of one byte (UTF-8) or two (UTF-16LE), so in a UTF-16 file only a whole unit
// of 0x000A or 0x000D breaks a line, never such a byte inside another character.
IniDocument IniDocument::Parse(const QByteArray& bytes) {
  IniDocument doc;
  qsizetype pos = 0;
  if (bytes.startsWith(kUtf8Bom)) {
    doc.bom_ = kUtf8Bom;
  } else if (bytes.startsWith(kUtf16LeBom)) {
    doc.bom_ = kUtf16LeBom;
    doc.utf16_ = true;
  }
  pos = doc.bom_.size();
  const qsizetype unit = doc.utf16_ ? 2 : 1;
  const qsizetype size = bytes.size();
  // The code unit at a byte offset; a trailing half unit is no line break.
  const auto codeAt = [&](qsizetype at) -> char16_t {
    if (unit == 1) return static_cast<unsigned char>(bytes[at]);
    if (at + 1 >= size) return 0;
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  bool newlineSeen = false;
  qsizetype start = pos;
  while (pos < size) {
    const char16_t c = codeAt(pos);
    if (c != u'\n' && c != u'\r') {
      pos += unit;
      continue;
    }
    qsizetype eolSize = unit;
    // A CR directly followed by LF is one break of two units; a CR followed by anything else ends
    // the line by itself.
    if (c == u'\r' && pos + unit < size && codeAt(pos + unit) == u'\n') eolSize += unit;
    Line line;
    line.raw = bytes.mid(start, pos - start);
    line.eol = bytes.mid(pos, eolSize);
    doc.Classify(line);
    // The first break read becomes the break of every line added later.
    if (!newlineSeen) doc.newline_ = line.eol;
    newlineSeen = true;
    doc.lines_.push_back(std::move(line));
    pos += eolSize;
    start = pos;
  }
  // Text after the last break becomes a final line with an empty eol, which Bytes writes back
  // without a break.
  if (start < size) {
    Line line;
    line.raw = bytes.mid(start);
    doc.Classify(line);
    doc.lines_.push_back(std::move(line));
  }
  // A UTF-16 file without any break needs CR LF encoded as two-byte units; a UTF-8 file keeps the
  // default.
  if (doc.utf16_ && !newlineSeen) doc.newline_ = doc.Encode(u"\r\n");
  return doc;
}

QByteArray IniDocument::Bytes() const {
  QByteArray bytes = bom_;
  for (const Line& line : lines_) bytes += line.raw + line.eol;
  return bytes;
}

QString IniDocument::Decode(const QByteArray& raw) const {
  if (!utf16_) return QString::fromUtf8(raw);
  // Takes raw.size()/2 code units byte for byte, so an odd trailing byte is left out.
  QString text(raw.size() / 2, Qt::Uninitialized);
  std::memcpy(text.data(), raw.constData(), static_cast<std::size_t>(text.size()) * 2);
  return text;
}

QByteArray IniDocument::Encode(QStringView text) const {
  if (!utf16_) return text.toUtf8();
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Blank-after-trimming lines become Blank; lines starting with ';', lacking '=' or with nothing
// before it keep the default Other and are never found as keys.
void IniDocument::Classify(Line& line) const {
  const QString decoded = Decode(line.raw);
  const QStringView text = TrimBlanks(decoded);
  if (text.isEmpty()) {
    line.kind = Kind::Blank;
  } else if (text.front() == u'[') {
    const qsizetype close = text.indexOf(u']');
    line.kind = Kind::Section;
    // With no ']' the length is -1, taking the rest of the line; "[ Spaced ]" has ']' at 9, so
    // mid(1, 8) gives " Spaced ", trimmed to "Spaced".
    line.name = TrimBlanks(text.mid(1, close < 0 ? -1 : close - 1)).toString();
  } else if (text.front() != u';') {
    const qsizetype equals = text.indexOf(u'=');
    const QStringView name = equals < 0 ? QStringView() : TrimBlanks(text.left(equals));
    if (!name.isEmpty()) {
      line.kind = Kind::Key;
      line.name = name.toString();
      // Only the first '=' splits, so "a=b=c" gives "b=c"; trimming comes before unquoting, so
      // blanks inside the quotes stay.
      line.value = Unquote(TrimBlanks(text.mid(equals + 1))).toString();
    }
  }
}

// Encodes in the file's own encoding and reclassifies, so a written line is read exactly as one
// parsed from disk.
IniDocument::Line IniDocument::MakeLine(QStringView text, QByteArray eol) const {
  Line line;
  line.raw = Encode(text);
  line.eol = std::move(eol);
  Classify(line);
  return line;
}

// header is the first section line whose name matches; end is the next section line of any name,
// or the line count. A later section of the same name is never reached, which is why the first one
// counts.
IniDocument::Range IniDocument::FindSection(QStringView section) const {
  Range range;
  const QStringView name = TrimBlanks(section);
  const int count = static_cast<int>(lines_.size());
  for (int i = 0; i < count; ++i) {
    const Line& line = lines_[static_cast<std::size_t>(i)];
    if (line.kind != Kind::Section) continue;
    if (range.header >= 0) {
      range.end = i;
      return range;
    }
    if (SameName(line.name, name)) range.header = i;
  }
  range.end = count;
  return range;
}

// Looks only between header and end, so keys before the first section or in other sections are
// never returned.
int IniDocument::FindKey(const Range& range, QStringView key) const {
  if (range.header < 0) return -1;
  const QStringView name = TrimBlanks(key);
  for (int i = range.header + 1; i < range.end; ++i) {
    const Line& line = lines_[static_cast<std::size_t>(i)];
    if (line.kind == Kind::Key && SameName(line.name, name)) return i;
  }
  return -1;
}

// Names differing only in case are listed once, spelled as first seen.
QStringList IniDocument::SectionNames() const {
  QStringList names;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section && !names.contains(line.name, Qt::CaseInsensitive)) names << line.name;
  }
  return names;
}

QStringList IniDocument::KeyNames(QStringView section) const {
  QStringList names;
  const Range range = FindSection(section);
  if (range.header < 0) return names;
  for (int i = range.header + 1; i < range.end; ++i) {
    const Line& line = lines_[static_cast<std::size_t>(i)];
    if (line.kind == Kind::Key && !names.contains(line.name, Qt::CaseInsensitive)) names << line.name;
  }
  return names;
}

bool IniDocument::SectionExists(QStringView section) const { return FindSection(section).header >= 0; }

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const {
  const int index = FindKey(FindSection(section), key);
  if (index < 0) return std::nullopt;
  return lines_[static_cast<std::size_t>(index)].value;
}

// index must be an existing line; the new line goes right after it.
void IniDocument::InsertAfter(int index, Line line) {
  Line& before = lines_[static_cast<std::size_t>(index)];
  // A UTF-16 file may end in half a code unit, which no reader sees; text
  // after it must start on a whole unit.
  if (utf16_ && before.raw.size() % 2 != 0) before.raw.chop(1);
  if (before.eol.isEmpty()) {
    // The file ended without a line break: it still does, after the new line.
    before.eol = newline_;
    line.eol.clear();
  }
  lines_.insert(lines_.begin() + index + 1, std::move(line));
}

// An existing key is rebuilt in place, keeping its name's case and its line break; a new key joins
// an existing section; otherwise a header and the key are appended at the end.
void IniDocument::SetValue(QStringView section, QStringView key, QStringView value) {
  const Range range = FindSection(section);
  const int existing = FindKey(range, key);
  if (existing >= 0) {
    Line& line = lines_[static_cast<std::size_t>(existing)];
    line = MakeLine(line.name + u'=' + StoredValue(value), line.eol);
    return;
  }
  Line keyLine = MakeLine(TrimBlanks(key).toString() + u'=' + StoredValue(value), newline_);
  if (range.header >= 0) {
    int last = range.end - 1;
    while (last > range.header && lines_[static_cast<std::size_t>(last)].kind == Kind::Blank) --last;
    InsertAfter(last, std::move(keyLine));
    return;
  }
  Line header = MakeLine(u'[' + TrimBlanks(section).toString() + u']', newline_);
  if (lines_.empty()) {
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(keyLine));
    return;
  }
  // The header goes first, so the key then follows it as the new last line; each InsertAfter moves
  // a missing final break down onto the line it adds.
  InsertAfter(static_cast<int>(lines_.size()) - 1, std::move(header));
  InsertAfter(static_cast<int>(lines_.size()) - 1, std::move(keyLine));
}

void IniDocument::EraseSection(QStringView section) {
  // Searches again after each erase, since indices shift and a later section of that name only
  // becomes the first once the earlier one is gone.
  for (Range range = FindSection(section); range.header >= 0; range = FindSection(section)) {
    lines_.erase(lines_.begin() + range.header, lines_.begin() + range.end);
  }
}

void IniDocument::DeleteKey(QStringView section, QStringView key) {
  Range range = FindSection(section);
  for (int index = FindKey(range, key); index >= 0; index = FindKey(range, key)) {
    lines_.erase(lines_.begin() + index);
    // Each erased line shrinks the section by one, so end is kept in step for the next search.
    --range.end;
  }
}

bool IniDocument::IsStorableSection(QStringView section) {
  return !HasLineBreak(section) && !section.contains(u']');
}

// Line breaks are checked in the whole key, the other rules on the trimmed name that SetValue
// writes and Classify reads back.
bool IniDocument::IsStorableKey(QStringView key) {
  const QStringView name = TrimBlanks(key);
  return !HasLineBreak(key) && !name.isEmpty() && !name.contains(u'=') && name.front() != u'[' &&
         name.front() != u';';
}

bool IniDocument::IsStorableValue(QStringView value) { return !HasLineBreak(value); }

}  // namespace tallyfox::ini
