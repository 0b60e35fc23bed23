/*
 * Checks two helpers applied to tablet points. TabletToDrawing converts a registered point to
 * coordinates relative to an origin under a skew and passes unregistered points through.
 * DecidePuckStep maps a puck input to the step the window takes. Its input is given in the order
 * button action, previous action, moved, takeoff mode and whether a figure starts, as the cases'
 * fields show.
 */
#include "takeoff/excel/puck_dispatch.h"
#include "takeoff/excel/registration.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tallyfox {
namespace {

TEST(RegistrationTest, TabletToDrawing) {
  constexpr double kQuarter = std::numbers::pi / 2;
  const TJebRealPoint origin{1000, 1000};
  // The offset from the origin is turned clockwise by the skew in radians. (2000,1000) is offset
  // (1000,0), which a quarter turn makes (0,-1000), and (1000,2000), offset (0,1000), becomes
  // (1000,0). The origin itself gives (0,0) at any skew.
  const struct {
    TJebRealPoint point;
    double skew;
    TJebRealPoint expected;
  } cases[] = {
      {{1000, 2000}, 0, {0, 1000}},
      {{1000, 0}, 0, {0, -1000}},
      {{2000, 1000}, kQuarter, {0, -1000}},
      {{1000, 2000}, kQuarter, {1000, 0}},
      {{1000, 1000}, 0.3, {0, 0}},
      // Halves round to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
      {{1000.5, 1001.5}, 0, {0, 2}},
      {{1002.5, 999.5}, 0, {2, 0}},
  };
  // The offset (0.5,1.5) rounds to (0,2), and (2.5,-0.5) rounds to (2,-0), which compares equal to
  // 0.
  for (const auto& c : cases) {
    const TJebRealPoint p = TabletToDrawing(c.point, true, origin, c.skew);
    EXPECT_EQ(p.X, c.expected.X) << c.point.X << "," << c.point.Y << " skew " << c.skew;
    EXPECT_EQ(p.Y, c.expected.Y) << c.point.X << "," << c.point.Y << " skew " << c.skew;
  }
}

TEST(RegistrationTest, UnregisteredPointsPassUnchanged) {
  // With registration off, the origin and skew are ignored and fractions are kept unrounded.
  const TJebRealPoint p = TabletToDrawing({1234.5, -7.25}, false, {1000, 1000}, 1.0);
  EXPECT_EQ(p.X, 1234.5);
  EXPECT_EQ(p.Y, -7.25);
}

TEST(PuckDispatchTest, PointOnAFreshPressInClickModesAndWhenMovedInTraceModes) {
  const int point = static_cast<int>(TPuckAction::Point);
  // held repeats Point as the previous action, and released is NoButton.
  const int held = point;
  const int released = static_cast<int>(TPuckAction::NoButton);
  // In click modes a Point press after a release adds a point whether or not the puck moved, while
  // a held button that moves adds nothing.
  for (TTabletAction mode : {taScale, taCount, taSecLine, taPrint}) {
    EXPECT_EQ(DecidePuckStep({point, released, false, mode, false}), TPuckStep::AddPointOnly) << int(mode);
    EXPECT_EQ(DecidePuckStep({point, released, true, mode, false}), TPuckStep::AddPointOnly) << int(mode);
    EXPECT_EQ(DecidePuckStep({point, held, true, mode, false}), TPuckStep::Nothing) << int(mode);
  }
  // In trace modes a moved puck with Point down takes a point, held or fresh, while an unmoved
  // fresh press takes none.
  for (TTabletAction mode : {taContLine, taArea}) {
    EXPECT_EQ(DecidePuckStep({point, held, true, mode, false}), TPuckStep::TakePoint) << int(mode);
    EXPECT_EQ(DecidePuckStep({point, released, true, mode, false}), TPuckStep::TakePoint) << int(mode);
    EXPECT_EQ(DecidePuckStep({point, released, false, mode, false}), TPuckStep::Nothing) << int(mode);
  }
}

TEST(PuckDispatchTest, FigureButtons) {
  // Circle, Rectangle and Annotate lead a figure only as it starts; otherwise Circle and Rectangle
  // take a plain point and Annotate does nothing. Arc works only with a moved puck past the first
  // point of a continuous line.
  const struct {
    TPuckAction action;
    TTabletAction mode;
    bool moved;
    bool figureStarts;
    TPuckStep step;
  } cases[] = {
      {TPuckAction::Arc, taContLine, true, false, TPuckStep::ArcThenPoint},
      {TPuckAction::Arc, taArea, true, true, TPuckStep::Nothing},  // no arc as the first point
      {TPuckAction::Arc, taCount, true, false, TPuckStep::Nothing},
      {TPuckAction::Arc, taArea, false, false, TPuckStep::Nothing},
      {TPuckAction::Circle, taArea, true, true, TPuckStep::CircleThenPoint},
      {TPuckAction::Circle, taArea, true, false, TPuckStep::TakePoint},
      {TPuckAction::Circle, taSecLine, true, true, TPuckStep::Nothing},
      {TPuckAction::Rectangle, taArea, true, true, TPuckStep::RectangleThenPoint},
      {TPuckAction::Rectangle, taContLine, true, false, TPuckStep::TakePoint},
      {TPuckAction::Annotate, taArea, true, true, TPuckStep::AnnotateThenPoint},
      {TPuckAction::Annotate, taArea, true, false, TPuckStep::Nothing},
      {TPuckAction::StopDigitizing, taCount, false, false, TPuckStep::Close},
      {TPuckAction::CloseAreaEndLine, taArea, false, false, TPuckStep::CloseAreaEndLine},
      {TPuckAction::DeleteLastPoint, taArea, false, false, TPuckStep::DeleteLast},
      {TPuckAction::SuspendTakeoff, taArea, false, false, TPuckStep::Suspend},
      {TPuckAction::PositiveNegativeArea, taArea, false, false, TPuckStep::ToggleNegative},
      {TPuckAction::PopupMenu, taCount, false, false, TPuckStep::Popup},
      {TPuckAction::NoButton, taArea, true, false, TPuckStep::ResetOld},
      {TPuckAction::NoButton, taArea, false, false, TPuckStep::Nothing},
      {TPuckAction::NoAction, taArea, true, false, TPuckStep::Nothing},
  };
  // The previous action is the same in every case, so only the listed fields decide the step.
  for (const auto& c : cases) {
    EXPECT_EQ(DecidePuckStep({static_cast<int>(c.action), 12, c.moved, c.mode, c.figureStarts}), c.step)
        << int(c.action) << " in mode " << int(c.mode);
  }
  // An action value that none of the cases uses gives Nothing.
  EXPECT_EQ(DecidePuckStep({99, 12, true, taArea, false}), TPuckStep::Nothing);
}

}  // namespace
}  // namespace tallyfox
