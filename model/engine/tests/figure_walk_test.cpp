// The walk over a cell's lines: each line's piece, in order, with the middle
// point an arc, circle or rectangle after it bends through.
#include "model/engine/figure_walk.h"

#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using K = FigurePieceKind;

// One piece as these tests compare it; middle and arcMiddle are line indices, and -1 until such a
// line has been walked.
struct Expected {
  K kind;
  bool deducted;
  int middle;
  int arcMiddle;
};

// Walks from `first` to the end and checks two things for each piece: the pieces come one per
// line, numbered upward from `first` with no gap or repeat, and each carries the action stored at
// its own line.
std::vector<Expected> Walk(const std::vector<TDrawAction>& actions, int first = 0) {
  std::vector<Expected> pieces;
  FigureWalk walk(actions, first);
  int line = first;
  for (FigurePiece piece; walk.Next(piece); ++line) {
    EXPECT_EQ(piece.line, line);
    EXPECT_EQ(piece.action, actions[static_cast<std::size_t>(line)]);
    pieces.push_back({piece.kind, piece.Deducted(), piece.middle, piece.arcMiddle});
  }
  return pieces;
}

// The size is asserted before the loop so that a short result is never indexed past its end;
// SCOPED_TRACE names the index of a failing piece.
void ExpectPieces(const std::vector<Expected>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].deducted, want[i].deducted);
    EXPECT_EQ(got[i].middle, want[i].middle);
    EXPECT_EQ(got[i].arcMiddle, want[i].arcMiddle);
  }
}

TEST(FigureWalk, EveryLineIsOnePieceAndTheMiddleIsTheLastMiddleLineBeforeIt) {
  // An outline with an arc, a deducted circle, a rectangle, a deducted run,
  // a count and a comment.
  const std::vector<TDrawAction> actions = {
      daMove,    daLine,      daArc2,  daArc3,     daClose,         // 0-4
      daNegCircle1, daCircle2, daCircle3,                          // 5-7
      daRect1,   daRect2,     daRect3,                              // 8-10
      daNegMove, daArc3,      daLine,                               // 11-13
      daPoint,   daAnnotateStart, daAnnotateLine, daArrowStart, daNone,  // 14-18
  };
  ExpectPieces(Walk(actions), {
                                  {K::kStart, false, -1, -1},
                                  {K::kSegment, false, -1, -1},
                                  {K::kArcMiddle, false, -1, -1},
                                  {K::kArc, false, 2, 2},
                                  {K::kClose, false, 2, 2},
                                  {K::kShapeStart, true, 2, 2},
                                  {K::kShapeMiddle, false, 2, 2},
                                  // A circle's second point is the middle of
                                  // what follows, but no arc's middle.
                                  {K::kCircle, false, 6, 2},
                                  {K::kShapeStart, false, 6, 2},
                                  {K::kShapeMiddle, false, 6, 2},
                                  {K::kRectangle, false, 9, 2},
                                  {K::kStart, true, 9, 2},
                                  {K::kArc, false, 9, 2},
                                  {K::kSegment, false, 9, 2},
                                  {K::kCount, false, 9, 2},
                                  {K::kComment, false, 9, 2},
                                  {K::kComment, false, 9, 2},
                                  {K::kMark, false, 9, 2},
                                  {K::kOther, false, 9, 2},
                              });
}

TEST(FigureWalk, AWalkFromALineKnowsNoMiddleBeforeItAndSkippedLinesSetNone) {
  const std::vector<TDrawAction> actions = {daMove, daArc2, daArc3, daMove, daArc2, daArc3, daLine};
  ExpectPieces(Walk(actions, 3), {{K::kStart, false, -1, -1}, {K::kArcMiddle, false, -1, -1},
                                  {K::kArc, false, 4, 4}, {K::kSegment, false, 4, 4}});

  FigureWalk walk(actions);
  FigurePiece piece;
  ASSERT_TRUE(walk.Next(piece));
  walk.ContinueAfter(4);
  ASSERT_TRUE(walk.Next(piece));
  EXPECT_EQ(piece.line, 5);
  EXPECT_EQ(piece.kind, K::kArc);
  EXPECT_EQ(piece.middle, -1);
  ASSERT_TRUE(walk.Next(piece));
  EXPECT_FALSE(walk.Next(piece));
  EXPECT_FALSE(walk.Next(piece));
}

TEST(FigureWalk, DecodedLinesWalkAsTheirActions) {
  // Decoded lines walk by their actions alone, and their points play no part in the pieces.
  const std::vector<TPointLine> lines = {{daNegMove, {1, 2}}, {daRect2, {3, 4}}, {daArc3, {5, 6}}};
  FigureWalk walk(lines);
  FigurePiece piece;
  ASSERT_TRUE(walk.Next(piece));
  EXPECT_TRUE(piece.kind == K::kStart && piece.Deducted());
  ASSERT_TRUE(walk.Next(piece));
  ASSERT_TRUE(walk.Next(piece));
  EXPECT_EQ(piece.kind, K::kArc);
  EXPECT_EQ(piece.middle, 1);
  EXPECT_EQ(piece.arcMiddle, -1);
}

}  // namespace
}  // namespace tallyfox
