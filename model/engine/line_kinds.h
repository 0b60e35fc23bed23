#pragma once
// Groups of point-line actions that the engine treats alike.

#include "model/records/draw_action.h"

namespace tallyfox {

// Lines of comments and highlighter strokes: they are neither counted nor
// measured, and deleting the last point refuses them.
constexpr bool IsCommentOrHighlightLine(TDrawAction a) {
  return (a >= daAnnotateStart && a <= daHighlightEnd) || a == daAnnotateFont;
}

// Every line the cell's annotation draws: comments, highlighter strokes,
// arrows and circles by centre, on the screen and on the page alike.
constexpr bool IsAnnotationLine(TDrawAction a) {
  return IsCommentOrHighlightLine(a) || (a >= daArrowStart && a <= daCircleRad);
}

// The lines of one comment.
constexpr bool IsCommentLine(TDrawAction a) {
  return a == daAnnotateStart || a == daAnnotateLine || a == daAnnotateEnd || a == daAnnotateFont;
}

}  // namespace tallyfox
