#include "control/project/drawing_data_text.h"

#include "platform/text/string_list.h"

#include <QStringView>

#include <algorithm>

namespace tallyfox {
namespace {
const QString kLineEnd = QStringLiteral("\r\n");
}

std::optional<QString> TextAfterMarkerLine(const QString& text) {
  const qsizetype marker = text.indexOf(kDrawingDataMarker);
  if (marker < 0) return std::nullopt;
  qsizetype i = marker + kDrawingDataMarker.size();
  while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
  if (i < text.size()) {
    const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    i += crlf ? 2 : 1;
  }
  return text.mid(i);
}

std::optional<QStringList> DataLines(const QString& text) {
  const std::optional<QString> data = TextAfterMarkerLine(text);
  if (!data) return std::nullopt;
  text::StringList lines;
  lines.SetText(*data);
  QStringList kept;
  for (int i = 0; i < lines.Count(); ++i) {
    const QString& line = lines.Strings(i);
    // Lines of white space only are dropped; the test allocates nothing.
    if (std::any_of(line.begin(), line.end(), [](QChar c) { return !c.isSpace(); })) kept << line;
  }
  return kept;
}

QString StripDataHeader(const QString& text) { return DataLines(text).value_or(QStringList()).join(kLineEnd); }

QString MakeDrawingData(const QString& cellData) {
  return kDrawingDataMarker.toString() + kLineEnd + cellData;
}

QString StripLineBreaks(QString text) {
  text.remove(u'\r');
  text.remove(u'\n');
  return text;
}

}  // namespace tallyfox
