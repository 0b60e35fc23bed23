#pragma once
// The style-set file in memory: one line per group and style, in file order,
// duplicates and leading blanks kept. In memory the custom-text symbol is
// PointStyle 12; the file writes it as -1. Loading maps -1 to 12; saving
// writes a mapped copy and leaves the lines themselves as they are.
//
// The file keeps the encoding it was read in (see text_file.h); a list that
// was never loaded writes UTF-8. Lines end in CR LF; saves are atomic. A file
// in the public documents folder is read and written as a shared file: a
// link or another user's file there is refused (style_file_place.h).

#include <QString>

#include "platform/text/string_list.h"
#include "platform/text/text_file.h"

namespace tallyfox {

class TStyleStringList : public text::StringList {
 public:
  // Raises text::EFOpenError when the file cannot be read; the list is
  // unchanged then.
  void LoadFromFile(const QString& FileName);
  // Raises text::EFCreateError when the file cannot be written; the old file
  // is unchanged then.
  void SaveToFile(const QString& FileName) const;

  text::TextEncoding Encoding() const { return fEncoding; }
  void SetEncoding(text::TextEncoding value) { fEncoding = value; }

  // The file text of the lines: CR LF after each, the custom symbol as -1.
  QString FileText() const;
  // Sets the lines from a file text, the custom symbol mapped to 12.
  void SetFileText(QStringView text);

 private:
  text::TextEncoding fEncoding = text::TextEncoding::Utf8;
};

}  // namespace tallyfox
