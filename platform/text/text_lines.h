#pragma once
// Splitting a text into its lines the way a string list reads text: at
// CR LF, LF or CR, with no empty line after a final break.

#include <QStringView>

#include <vector>

namespace tallyfox::text {

// Calls `line` with a view of each line of the text, in order.
template <typename OnLine>
void ForEachLine(QStringView text, OnLine line) {
  qsizetype start = 0;
  const qsizetype n = text.size();
  while (start < n) {
    qsizetype end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    line(text.sliced(start, end - start));
    if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
}

// Views of the text's lines.
inline std::vector<QStringView> SplitLines(QStringView text) {
  std::vector<QStringView> lines;
  ForEachLine(text, [&lines](QStringView line) { lines.push_back(line); });
  return lines;
}

}  // namespace tallyfox::text
