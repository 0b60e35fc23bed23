#pragma once
// Splitting a text into its lines the way a string list reads text: at
// CR LF, LF or CR, with no empty line after a final break.

#include <QStringView>

#include <algorithm>
#include <vector>

namespace tallyfox::text {

// Calls `line` with a view of each line of the text, in order.
template <typename OnLine>
void ForEachLine(QStringView text, OnLine line) {
  const auto* start = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const n = start + text.size();
  while (start != n) {
    // Nearly every character lies above both breaks: one comparison each.
    const char16_t* const end =
        std::find_if(start, n, [](char16_t c) { return c <= u'\r' && (c == u'\r' || c == u'\n'); });
    line(QStringView(start, end));
    if (end == n) return;
    start = end + (*end == u'\r' && end + 1 != n && end[1] == u'\n' ? 2 : 1);
  }
}

// Views of the text's lines.
inline std::vector<QStringView> SplitLines(QStringView text) {
  std::vector<QStringView> lines;
  // Room for lines of kShortestExpectedLine characters and their breaks:
  // rarely moved again, and made before any line is read, since a large
  // allocation among the many small ones of a reader costs the allocator
  // far more than one ahead of them.
  constexpr qsizetype kShortestExpectedLine = 8;
  lines.reserve(static_cast<std::size_t>(text.size() / kShortestExpectedLine) + 1);
  ForEachLine(text, [&lines](QStringView line) { lines.push_back(line); });
  return lines;
}

}  // namespace tallyfox::text
