#pragma once
// Splitting a text into its lines the way a string list reads text: at
// CR LF, LF or CR, with no empty line after a final break.

#include <QStringView>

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

}  // namespace tallyfox::text
