/*
 * Counts a point list's lines that are neither comment nor highlighter lines. It remembers which
 * list it counted, that list's revision and how many lines it has seen, so a count after appends
 * scans only the new lines.
 */
#include "model/engine/counted_lines.h"

#include "model/engine/line_kinds.h"

namespace tallyfox {

int CountedLines::Of(const TJebPointList& list) {
  // Decoded first: the list then tells which lines changed since the count.
  const std::vector<TPointLine>& lines = list.PointLines();
  const int count = static_cast<int>(lines.size());
  bool appended = &list == list_ && count >= lines_;
  if (appended) {
    const auto changed = list.LinesChangedSince(revision_);
    appended = changed && changed->first >= lines_;
  }
  if (!appended) lines_ = count_ = 0;
  for (int i = lines_; i < count; ++i)
    if (!IsCommentOrHighlightLine(lines[static_cast<std::size_t>(i)].Action)) ++count_;
  list_ = &list;
  revision_ = list.Revision();
  lines_ = count;
  return count_;
}

}  // namespace tallyfox
