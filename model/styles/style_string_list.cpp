#include "model/styles/style_string_list.h"

#include <QStringList>

#include "model/styles/style_file_place.h"
#include "model/styles/style_line.h"
#include "platform/base/folder_access.h"

namespace tallyfox {
namespace {

// The line with its PointStyle text `from` replaced by `to`; any other line,
// and every group line, as it stands. Matching the text exactly keeps every
// line of a load, save and load the same.
QString MapPointStyle(const QString& line, QStringView from, QStringView to) {
  if (IsGroupLine(line) || StyleLineField(line, sfPointStyle) != from) return line;
  QStringList values = StyleLineValues(line).toString().split(u',');
  values[sfPointStyle] = to.toString();
  return StyleLineName(line).toString() + u'=' + values.join(u',');
}

const QString kMemoryCustom = QString::number(orskpsCustom);
const QString kFileCustom = QString::number(kFilePointStyleCustom);

}  // namespace

void TStyleStringList::LoadFromFile(const QString& FileName) {
  // A set that another user may have put in place is read only when it is
  // the administrator's or this user's.
  const bool plantable = IsInPublicFolder(FileName) || OthersMayWriteFolderOf(FileName);
  const text::DecodedText file = plantable ? text::ReadSharedTextFile(FileName) : text::ReadTextFile(FileName);
  SetFileText(file.text);
  fEncoding = file.encoding;
}

void TStyleStringList::SaveToFile(const QString& FileName) const {
  if (IsInPublicFolder(FileName)) {
    text::WriteSharedTextFile(FileName, FileText(), fEncoding);
  } else {
    text::WriteTextFile(FileName, FileText(), fEncoding);
  }
}

QString TStyleStringList::FileText() const {
  QString text;
  for (int i = 0; i < Count(); ++i) {
    text += MapPointStyle(Strings(i), kMemoryCustom, kFileCustom);
    text += u"\r\n";
  }
  return text;
}

void TStyleStringList::SetFileText(QStringView text) {
  SetText(text);
  for (int i = 0; i < Count(); ++i) SetStrings(i, MapPointStyle(Strings(i), kFileCustom, kMemoryCustom));
}

}  // namespace tallyfox
