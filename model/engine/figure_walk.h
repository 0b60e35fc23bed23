#pragma once
// The one decoder of a cell's point lines: walks the lines in order and hands
// back each line as a piece of a figure (a figure's start, a straight
// segment, an arc's middle or end, a circle's or rectangle's points, a close,
// a counted point, an annotation line), with the middle point the pieces
// after it bend through. The screen, the page and the calculations choose
// from the pieces what they draw or measure.

#include "model/engine/line_kinds.h"
#include "model/records/draw_action.h"
#include "model/records/point_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tallyfox {

enum class FigurePieceKind : std::uint8_t {
  kStart,        // a move: a run of segments starts (deducted for daNegMove)
  kSegment,      // a straight segment to this line
  kClose,        // the segment that closes the figure
  kArcMiddle,    // the middle point of a three-point arc
  kArc,          // the end of a three-point arc
  kShapeStart,   // a circle's or rectangle's first point (deducted for the negative ones)
  kShapeMiddle,  // a circle's or rectangle's second point
  kCircle,       // a circle's third point: the circle through its three points
  kRectangle,    // a rectangle's third point: the rectangle from its three points
  kCount,        // a counted point
  kComment,      // a line of a comment or a highlighter stroke
  kMark,         // a line of an arrow or a circle by centre
  kOther,        // a line with no figure role
};

namespace figure_walk_detail {

constexpr FigurePieceKind KindOf(TDrawAction a) {
  switch (a) {
    case daMove:
    case daNegMove:
      return FigurePieceKind::kStart;
    case daLine:
      return FigurePieceKind::kSegment;
    case daClose:
      return FigurePieceKind::kClose;
    case daArc2:
      return FigurePieceKind::kArcMiddle;
    case daArc3:
      return FigurePieceKind::kArc;
    case daCircle1:
    case daRect1:
    case daNegCircle1:
    case daNegRect1:
      return FigurePieceKind::kShapeStart;
    case daCircle2:
    case daRect2:
      return FigurePieceKind::kShapeMiddle;
    case daCircle3:
      return FigurePieceKind::kCircle;
    case daRect3:
      return FigurePieceKind::kRectangle;
    case daPoint:
    case daNegPoint:
      return FigurePieceKind::kCount;
    default:
      if (IsCommentOrHighlightLine(a)) return FigurePieceKind::kComment;
      if (IsAnnotationLine(a)) return FigurePieceKind::kMark;
      return FigurePieceKind::kOther;
  }
}

// Every action's kind, looked up once per line.
inline constexpr std::array<FigurePieceKind, 256> kKinds = [] {
  std::array<FigurePieceKind, 256> kinds{};
  for (std::size_t a = 0; a < kinds.size(); ++a) kinds[a] = KindOf(static_cast<TDrawAction>(a));
  return kinds;
}();

}  // namespace figure_walk_detail

// The kind of piece a line of this action is.
constexpr FigurePieceKind PieceKindOf(TDrawAction a) { return figure_walk_detail::kKinds[a]; }

// Whether a piece of this kind is a line of the cell's annotation.
constexpr bool IsAnnotationPiece(FigurePieceKind k) { return k == FigurePieceKind::kComment || k == FigurePieceKind::kMark; }

// Whether a start of this action starts a deducted figure.
constexpr bool IsDeductedStart(TDrawAction a) {
  return a == daNegMove || a == daNegCircle1 || a == daNegRect1;
}

// One line as a piece of its figure.
struct FigurePiece {
  FigurePieceKind kind = FigurePieceKind::kOther;
  TDrawAction action = daNone;
  int line = -1;
  // The last line before this one, since the walk began, that set a middle
  // point: an arc's middle, or a circle's or rectangle's second point; -1
  // while there is none. `arcMiddle` is the last arc's middle alone.
  int middle = -1;
  int arcMiddle = -1;

  // For a start: whether the figure it starts is deducted.
  bool Deducted() const { return IsDeductedStart(action); }
};

// The action of a line, whether the lines are decoded or their actions only.
constexpr TDrawAction ActionOf(TDrawAction a) { return a; }
constexpr TDrawAction ActionOf(const TPointLine& line) { return line.Action; }

// Walks lines from `first` in order, one piece per line.
template <class Line>
class FigureWalk {
 public:
  explicit FigureWalk(std::span<const Line> lines, int first = 0) : fLines(lines), fNext(first) {}

  // The next line's piece; false after the last line.
  bool Next(FigurePiece& piece) {
    if (fNext >= static_cast<int>(fLines.size())) return false;
    const TDrawAction action = ActionOf(fLines[static_cast<std::size_t>(fNext)]);
    piece.kind = PieceKindOf(action);
    piece.action = action;
    piece.line = fNext;
    piece.middle = fMiddle;
    piece.arcMiddle = fArcMiddle;
    if (piece.kind == FigurePieceKind::kArcMiddle) fArcMiddle = fMiddle = fNext;
    if (piece.kind == FigurePieceKind::kShapeMiddle) fMiddle = fNext;
    ++fNext;
    return true;
  }

  // Goes on after `line`; the lines skipped set no middle point.
  void ContinueAfter(int line) { fNext = line + 1; }

 private:
  std::span<const Line> fLines;
  int fNext;
  int fMiddle = -1;
  int fArcMiddle = -1;
};

template <class Line>
FigureWalk(std::span<const Line>, int) -> FigureWalk<Line>;
template <class Line>
FigureWalk(const std::vector<Line>&, int = 0) -> FigureWalk<Line>;

}  // namespace tallyfox
