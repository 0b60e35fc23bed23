/*
 * Finds the marker line in a kept text and the data after it. It also splits that data into
 * non-blank line views, joins such views with CR LF, and builds or cleans texts of this form.
 * DataLines returns views into the caller's string, so that string must outlive them.
 * JoinDataLines reads the gaps between the views, so its lines must come from one DataLines call
 * on one text.
 */
#include "control/project/drawing_data_text.h"

#include "platform/text/text_lines.h"

#include <algorithm>

namespace tallyfox {
namespace {
constexpr QStringView kLineEnd = u"\r\n";

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Where the data after the marker line starts; -1 without a marker.
qsizetype DataStart(QStringView text) {
  const qsizetype marker = text.indexOf(kDrawingDataMarker);
  if (marker < 0) return -1;
  // Anything after the marker on its own line is skipped along with the marker.
  qsizetype i = marker + kDrawingDataMarker.size();
  while (i < text.size() && !IsLineBreak(text[i])) ++i;
  if (i < text.size()) {
    // CR LF counts as one break. For "//Drawing Data//\r\nX", i stops at 16 and the data starts at
    // 18.
    const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    i += crlf ? 2 : 1;
  }
  // A marker on the last line with no break returns text.size(), so the data is empty.
  return i;
}
}  // namespace

std::optional<QString> TextAfterMarkerLine(const QString& text) {
  const qsizetype start = DataStart(text);
  if (start < 0) return std::nullopt;
  return text.mid(start);
}

std::optional<std::vector<QStringView>> DataLines(const QString& text) {
  const qsizetype start = DataStart(text);
  if (start < 0) return std::nullopt;
  std::vector<QStringView> kept;
  text::ForEachLine(QStringView(text).sliced(start), [&](QStringView line) {
    // Lines of white space only are dropped.
    if (std::any_of(line.begin(), line.end(), [](QChar c) { return !c.isSpace(); })) kept.push_back(line);
  });
  return kept;
}

QString JoinDataLines(const std::vector<QStringView>& lines) {
  if (lines.empty()) return QString();
  // Lines one CR LF apart in their text are copied as one piece of it.
  bool adjacent = true;
  for (std::size_t i = 1; adjacent && i < lines.size(); ++i)
    adjacent = QStringView(lines[i - 1].end(), lines[i].begin()) == kLineEnd;
  // With every gap being CR LF, one slice of the source equals the join, so a single copy is made.
  if (adjacent) return QStringView(lines.front().begin(), lines.back().end()).toString();
  qsizetype size = 0;
  // Counts one CR LF per line, one more than the join needs, so the appends never reallocate.
  for (const QStringView line : lines) size += line.size() + kLineEnd.size();
  QString joined;
  joined.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += kLineEnd;
    joined += lines[i];
  }
  return joined;
}

QString StripDataHeader(const QString& text) {
  const std::optional<std::vector<QStringView>> lines = DataLines(text);
  return lines ? JoinDataLines(*lines) : QString();
}

QString MakeDrawingData(const QString& cellData) {
  // DataStart on the result skips the marker and this CR LF, so the data read back is cellData.
  return kDrawingDataMarker.toString() + kLineEnd.toString() + cellData;
}

QString StripLineBreaks(QString text) {
  text.remove(u'\r');
  text.remove(u'\n');
  return text;
}

}  // namespace tallyfox
