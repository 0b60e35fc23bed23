#pragma once
// Splitting a text into its lines the way a string list reads text: at
// CR LF, LF or CR, with no empty line after a final break.

#include <QStringView>

#include <algorithm>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallyfox::text {

// The first CR or LF from `p` on; `end` when there is none.
inline const char16_t* FindLineBreak(const char16_t* p, const char16_t* const end) {
#if defined(__SSE2__)
  // Eight characters at a time: a line of a stored list is a dozen or so.
  const __m128i cr = _mm_set1_epi16(u'\r');
  const __m128i lf = _mm_set1_epi16(u'\n');
  for (; end - p >= 8; p += 8) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto breaks = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf))));
    // Two mask bits a character.
    if (breaks != 0) return p + std::countr_zero(breaks) / 2;
  }
#endif
  // Nearly every character lies above both breaks: one comparison each.
  return std::find_if(p, end, [](char16_t c) { return c <= u'\r' && (c == u'\r' || c == u'\n'); });
}

// Calls `line` with a view of each line of the text, in order.
template <typename OnLine>
void ForEachLine(QStringView text, OnLine line) {
  const auto* start = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const n = start + text.size();
  while (start != n) {
    const char16_t* const end = FindLineBreak(start, n);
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
