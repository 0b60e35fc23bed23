// The calculations keep each line's converted point and traced arc and each
// closed figure's area from one calculation to the next, and an edit
// measures again only what its lines changed. After every kind of edit the
// results must be those of an engine that reads the edited cell afresh, bit
// for bit.
#include "model/engine/tests/benchmark_cells.h"
#include "model/engine/tests/takeoff_fixture.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using benchmark_cells::Line;
using testing::Takeoff;

struct Results {
  std::uint64_t area, contLength, secLength;
  QStringList warnings;
  bool operator==(const Results&) const = default;
};

Results Calculate(Takeoff& t) {
  t.warnings.messages.clear();
  Results r{};
  t.engine.CalcArea(true);
  r.area = std::bit_cast<std::uint64_t>(t.engine.digArea());
  t.engine.CalcContLength();
  r.contLength = std::bit_cast<std::uint64_t>(t.engine.digLength());
  t.engine.CalcSecLength();
  r.secLength = std::bit_cast<std::uint64_t>(t.engine.digLength());
  r.warnings = t.WarningTexts();
  return r;
}

// Lines 0-5 an outline with an arc (arc middle 2, end 3), 6-10 a deducted
// square, 11-16 a pentagon, 17-22 another outline, 23-25 a circle, 26-31
// an arc whose middle is the last of three middle points, so that it starts
// at the move four lines before its end.
QStringList Cell() {
  QStringList lines;
  const auto add = [&lines](const benchmark_cells::FigureLines& figure) {
    for (const QString& line : figure) lines << line;
  };
  add(benchmark_cells::Outline(0, 0));
  add(benchmark_cells::Deduction(0, 0));
  add(benchmark_cells::Pentagon(2000, 0));
  add(benchmark_cells::Outline(4000, 0));
  lines << Line(daCircle1, 8000, 0) << Line(daCircle2, 9000, 1000) << Line(daCircle3, 8000, 2000);
  lines << Line(daMove, 10000, 0) << Line(daArc2, 10100, 100) << Line(daArc2, 10200, 200)
        << Line(daArc2, 10500, 500) << Line(daArc3, 10000, 1000) << Line(daClose, 10000, 0);
  return lines;
}

struct Edit {
  const char* name;
  std::function<void(TJebPointList&)> edit;
};

TEST(CalculationAfterEdit, EveryEditGivesTheResultsOfAFreshEngine) {
  const Edit edits[] = {
      {"same text set again", [](TJebPointList& l) { l.SetStrings(5, l.Strings(5)); }},
      {"arc's middle moved", [](TJebPointList& l) { l.SetStrings(2, Line(daArc2, 1700, 500)); }},
      {"point the arc starts from moved", [](TJebPointList& l) { l.SetStrings(1, Line(daLine, 900, 0)); }},
      {"arc's end moved", [](TJebPointList& l) { l.SetStrings(3, Line(daArc3, 1000, 1100)); }},
      {"point moved within the figure's least coordinates", [](TJebPointList& l) { l.SetStrings(4, Line(daLine, 100, 1000)); }},
      {"point moved past the figure's least coordinates", [](TJebPointList& l) { l.SetStrings(4, Line(daLine, -300, 1000)); }},
      {"point that gives the least coordinates moved along them", [](TJebPointList& l) { l.SetStrings(4, Line(daLine, -300, 900)); }},
      {"point that gave the least coordinates moved back", [](TJebPointList& l) { l.SetStrings(4, Line(daLine, 0, 1000)); }},
      {"arc's end after three middles moved", [](TJebPointList& l) { l.SetStrings(30, Line(daArc3, 10100, 1000)); }},
      {"close after an arc moved along", [](TJebPointList& l) { l.SetStrings(31, Line(daClose, 10000, 0.0001)); }},
      {"points of two figures moved before one calculation", [](TJebPointList& l) {
         l.SetStrings(15, Line(daLine, 1900, 700));
         l.SetStrings(4, Line(daLine, 50, 1000));
       }},
      {"points two arcs start from moved before one calculation", [](TJebPointList& l) {
         l.SetStrings(1, Line(daLine, 900, 0));
         l.SetStrings(18, Line(daLine, 4900, 0));
       }},
      {"point of a figure of straight sides moved", [](TJebPointList& l) { l.SetStrings(13, Line(daLine, 3100, 650)); }},
      {"point moved past a deducted square's least coordinates",
       [](TJebPointList& l) { l.SetStrings(8, Line(daLine, 50, 50)); }},
      {"close of straight sides moved off its move", [](TJebPointList& l) { l.SetStrings(16, Line(daClose, 2000, 1)); }},
      {"close of straight sides moved back", [](TJebPointList& l) { l.SetStrings(16, Line(daClose, 2000, 0)); }},
      {"figure left open", [](TJebPointList& l) { l.SetStrings(31, Line(daClose, 9900, 0)); }},
      {"move an arc starts from moved", [](TJebPointList& l) { l.SetStrings(26, Line(daMove, 9900, 0)); }},
      {"close made a line: two figures run into one", [](TJebPointList& l) { l.SetStrings(16, Line(daLine, 2000, 0)); }},
      {"line made a move: a figure splits", [](TJebPointList& l) { l.SetStrings(13, Line(daMove, 3000, 700)); }},
      {"outline left open", [](TJebPointList& l) { l.SetStrings(22, Line(daLine, 4000, 0)); }},
      {"outline closed again", [](TJebPointList& l) { l.SetStrings(22, Line(daClose, 4000, 0)); }},
      {"move made a comment", [](TJebPointList& l) { l.SetStrings(6, Line(daAnnotateStart, 100, 100)); }},
      {"line appended", [](TJebPointList& l) { l.Add(Line(daMove, 12000, 0)); }},
      {"appended figure grows", [](TJebPointList& l) {
         l.Add(Line(daLine, 13000, 0));
         l.Add(Line(daArc2, 13500, 500));
         l.Add(Line(daArc3, 13000, 1000));
         l.Add(Line(daClose, 12000, 0));
       }},
      {"line deleted in the middle", [](TJebPointList& l) { l.Delete(12); }},
      {"line inserted in the middle", [](TJebPointList& l) { l.Insert(1, Line(daLine, 500, -200)); }},
      {"last line deleted", [](TJebPointList& l) { l.Delete(l.Count() - 1); }},
      {"cell cleared", [](TJebPointList& l) { l.Clear(); }},
      {"cell filled again", [](TJebPointList& l) {
         for (const QString& line : Cell()) l.Add(line);
       }},
  };
  Takeoff kept(taArea, Cell());
  Calculate(kept);
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    e.edit(*kept.engine.CurrentList());
    QStringList lines;
    for (int i = 0; i < kept.engine.CurrentList()->Count(); ++i) lines << kept.engine.CurrentList()->Strings(i);
    Takeoff fresh(taArea, lines);
    EXPECT_EQ(Calculate(kept), Calculate(fresh));
  }
}

// Edits one after another anywhere in the cell, each calculated before the
// next: points moved a little or far, onto another line's point, lines
// given another action, so that figures open, close, split and join and
// their least coordinates move in and out of the edited lines.
TEST(CalculationAfterEdit, EditsInTurnGiveTheResultsOfAFreshEngine) {
  const TDrawAction actions[] = {daMove, daLine, daClose, daArc2, daArc3, daNegMove};
  std::mt19937 random(20261217);
  const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  Takeoff kept(taArea, Cell());
  Calculate(kept);
  TJebPointList& list = *kept.engine.CurrentList();
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const int line = pick(list.Count());
    const TPointLine old = ReadPointLineText(list.Strings(line));
    TDrawAction action = old.Action;
    TJebRealPoint point = old.Point;
    switch (pick(4)) {
      case 0:
        point.X += pick(201) - 100;
        point.Y += pick(201) - 100;
        break;
      case 1:
        point = ReadPointLineText(list.Strings(pick(list.Count()))).Point;
        break;
      case 2:
        action = actions[pick(std::size(actions))];
        break;
      default:
        point.X += (pick(2) ? 1 : -1) * 5000;
        break;
    }
    list.SetStrings(line, MakePointLineText(action, point));
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i) lines << list.Strings(i);
    Takeoff fresh(taArea, lines);
    ASSERT_EQ(Calculate(kept), Calculate(fresh));
  }
}

// The arcs are traced again when what they are traced in changes: the
// conversion with the resolution, the arcs' density with the units, also
// where axes of no units leave the conversion as it was.
// Another cell made current: nothing kept from the cell before is measured
// again, also when the new cell holds no line or the conversion changed
// with it.
TEST(CalculationAfterEdit, AnotherCellMeasuresOnlyItsOwnLines) {
  const QStringList others[] = {{}, {Line(daMove, 0, 0), Line(daLine, 500, 0)}};
  for (const bool newUnits : {false, true}) {
    for (const QStringList& other : others) {
      SCOPED_TRACE(QString("%1 lines%2").arg(other.size()).arg(newUnits ? ", new units" : "").toStdString());
      Takeoff kept(taArea, Cell());
      Calculate(kept);
      kept.engine.SetSRC(QStringLiteral("B9"));
      kept.Add(other);
      if (newUnits) kept.engine.SetUnits(2);
      Takeoff fresh(taArea, other);
      if (newUnits) fresh.engine.SetUnits(2);
      EXPECT_EQ(Calculate(kept), Calculate(fresh));
    }
  }
}

TEST(CalculationAfterEdit, ConversionOrUnitsChangeMeasuresEveryLineAgain) {
  using Setting = std::function<void(THeadlessDrawList&)>;
  const Setting settings[] = {
      [](THeadlessDrawList& e) { e.SetXRes(500); },
      [](THeadlessDrawList& e) { e.SetUnits(2); },
      [](THeadlessDrawList& e) { e.SetUnits(1); },
      [](THeadlessDrawList& e) {
        e.XAxis()->axUnits = 0;
        e.YAxis()->axUnits = 0;
      },
      [](THeadlessDrawList& e) { e.SetUnits(2); },
  };
  Takeoff kept(taArea, Cell());
  Calculate(kept);
  for (std::size_t step = 0; step < std::size(settings); ++step) {
    SCOPED_TRACE(step);
    settings[step](kept.engine);
    Takeoff fresh(taArea, Cell());
    for (std::size_t k = 0; k <= step; ++k) settings[k](fresh.engine);
    EXPECT_EQ(Calculate(kept), Calculate(fresh));
  }
}

}  // namespace
}  // namespace tallyfox
