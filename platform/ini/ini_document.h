#pragma once
// The text of one INI file with the Windows profile semantics, in memory.
//
// Lines are kept as the bytes they were read as, so that every section, key
// and comment a change does not touch is written back byte for byte; only a
// written key's own line is rebuilt, as "Key=Value".
//
// Reading: UTF-8 (an optional UTF-8 BOM is kept) or, after a UTF-16LE BOM,
// UTF-16LE; lines end at CR LF, LF or CR, and new lines take the first line
// break of the file (CR LF in a new file).
//  - "[Name]" (leading blanks allowed) opens a section; the name is the text up
//    to the first "]" (or the line's end), without surrounding blanks.
//  - A line whose first non-blank character is ";" is a comment.
//  - "Key=Value" is a key: the name is the text before the first "=" and the
//    value the text after it, both without surrounding blanks and tabs; a
//    value enclosed in one pair of double or single quotes loses them.
//  - Any other line (blank, no "=", empty name, before the first section)
//    belongs to no key and is only carried along.
// Names compare without regard to case and keep the case they were written
// with. When a section or key occurs twice, the first one counts.
//
// Writing: a key that exists is rewritten in place; a new key follows the
// last non-blank line of its section; a new section goes at the file's end.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace tallyfox::ini {

class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument Parse(const QByteArray& bytes);
  QByteArray Bytes() const;

  QStringList SectionNames() const;
  // Key names of the section in file order, each name once.
  QStringList KeyNames(QStringView section) const;
  bool SectionExists(QStringView section) const;
  // The key's value; nothing when the key is absent ("Key=" gives "").
  std::optional<QString> Value(QStringView section, QStringView key) const;

  // The caller has checked that section, key and value are single lines and
  // that the key is a valid key name (see IsStorableKey).
  void SetValue(QStringView section, QStringView key, QStringView value);
  // Removes every section of that name with all its lines.
  void EraseSection(QStringView section);
  // Removes the key (every line of that name) from the section.
  void DeleteKey(QStringView section, QStringView key);

  // A name and value that read back as written: one line each, a key name
  // that is not empty, holds no "=" and does not start like a section or
  // comment, a section name without "]".
  static bool IsStorableSection(QStringView section);
  static bool IsStorableKey(QStringView key);
  static bool IsStorableValue(QStringView value);

 private:
  enum class Kind { Blank, Other, Section, Key };
  struct Line {
    QByteArray raw;  // the line's bytes without its line break
    QByteArray eol;  // its line break as read ("" for a last line without one)
    Kind kind = Kind::Other;
    QString name;    // section or key name
    QString value;   // key value
  };
  struct Range {
    int header = -1;  // index of the section line, -1 when missing
    int end = 0;      // one past the section's last line
  };

  Line MakeLine(QStringView text, QByteArray eol) const;
  void Classify(Line& line) const;
  QString Decode(const QByteArray& raw) const;
  QByteArray Encode(QStringView text) const;
  Range FindSection(QStringView section) const;
  int FindKey(const Range& range, QStringView key) const;
  void InsertAfter(int index, Line line);

  bool utf16_ = false;
  QByteArray bom_;
  QByteArray newline_ = QByteArrayLiteral("\r\n");
  std::vector<Line> lines_;
};

}  // namespace tallyfox::ini
