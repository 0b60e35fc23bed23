// The calculations of the draw list: counts, section and continuous lengths
// and areas of the current cell in real-world units, with dual scales, skew,
// arcs, circles, rectangles, deductions and length rounding.
#include "model/engine/jeb_draw_list_base.h"
#include "model/engine/figure_walk.h"
#include "model/engine/length_rounding.h"
#include "model/engine/line_kinds.h"
#include "model/geometry/g2d.h"
#include "model/geometry/gareavol.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <span>

namespace tallyfox {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kCircumcircle = 1;
// Chords of a circle or an arc measured under dual scales: 2 degrees each.
constexpr int kCircleChords = 180;
constexpr double kChordAngle = std::numbers::pi / 90;
// A figure with more traced points than this is refused.
constexpr int kMaxAreaPoints = 10000;
// A closed figure counts its lines in 16 bits.
static_assert(kMaxAreaPoints <= UINT16_MAX);

// A piece of a figure that neither starts, closes nor ends it: the area
// counts it as one of the figure's points, or as an arc's.
constexpr bool IsFigureBody(FigurePieceKind k) {
  constexpr auto bit = [](FigurePieceKind kind) { return 1U << static_cast<unsigned>(kind); };
  constexpr unsigned kNotBody = bit(FigurePieceKind::kStart) | bit(FigurePieceKind::kClose) |
                                bit(FigurePieceKind::kCircle) | bit(FigurePieceKind::kRectangle) |
                                bit(FigurePieceKind::kComment);
  return (kNotBody & bit(k)) == 0;
}
// Traced arc points closer than this to the previous one are dropped.
constexpr double kArcPointSpacing = 0.001;

// The lines of no list.
const std::vector<TPointLine> kNoLines;

// The decoded lines of a cell larger than the cache are asked for well
// before the conversion reaches them, so that a large cell converts as fast
// per line as a small one: every eight lines, the three cache lines that
// hold the eight lines this far ahead. Only the address is formed, never
// read, so that it may lie past the last line.
constexpr std::size_t kLinesPerPrefetch = 8;
constexpr std::size_t kPrefetchDistance = 48;
static_assert(kLinesPerPrefetch * sizeof(TPointLine) <= 3 * 64);
inline void PrefetchLines(const TPointLine* lines, std::size_t at) {
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(lines) + at * sizeof(TPointLine);
  for (std::uintptr_t offset = 0; offset < 3 * 64; offset += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(address + offset));
}

}  // namespace

// A run of continuous length: the running sub-total, the run counter and
// whether the run is deducted.
struct TJebCustomDrawList::LengthRun {
  double sub = 0;
  int r = 1;
  bool negative = false;
};

// ---- Points of the current cell

// Inlined into ConvertLines, its one caller, which an edit reaches once per
// calculation.
[[gnu::always_inline]] inline void TJebCustomDrawList::ConvertChangedLines(int first, int last) {
  ConvertedLines& c = fConverted;
  const std::size_t lines = fLines->size();
  // The arcs are forgotten apart from the rest, and a list that emptied
  // leaves the arcs as many as its lines: all are sized as either is.
  if (c.actions.size() != lines || c.arcs.size() != lines) {
    c.figureActionsChanged = true;
    c.actions.resize(lines);
    c.points.resize(lines);
    c.arcs.resize(lines);
    c.prefixes.resize(lines);
  }
  last = std::min(last, static_cast<int>(lines) - 1);
  if (first > last) return;
  // Held apart from the members, which the stored points could otherwise
  // alias, so that nothing is read again for every line.
  const CountConversion convert = fConversion;
  const TPointLine* from = fLines->data();
  TDrawAction* actions = c.actions.data();
  RXYCoord* points = c.points.data();
  bool actionChanged = false;
  for (auto k = static_cast<std::size_t>(first); k <= static_cast<std::size_t>(last); ++k) {
    if (k % kLinesPerPrefetch == 0) PrefetchLines(from, k + kPrefetchDistance);
    const TDrawAction action = from[k].Action;
    actionChanged |= actions[k] != action;
    actions[k] = action;
    points[k] = convert(from[k].Point);
  }
  // The arcs that pass through the changed points end up to two lines
  // after them; most lines end none, and the loop that looks makes no call.
  const auto arcs = std::span(c.arcs).subspan(static_cast<std::size_t>(first),
                                              static_cast<std::size_t>(LastArcThrough(last) - first + 1));
  if (const auto kept = std::ranges::find_if(arcs, [](const auto& arc) { return arc != nullptr; }); kept != arcs.end())
    [[unlikely]] std::for_each(kept, arcs.end(), [](auto& arc) { arc.reset(); });
  c.figuresStale = {std::min(c.figuresStale.first, first), std::max(c.figuresStale.last, last)};
  c.figureActionsChanged |= actionChanged;
}

// Inlined into DecodeLines, its one caller.
[[gnu::always_inline]] inline void TJebCustomDrawList::ConvertLines(const TJebPointList* list) {
  ConvertedLines& c = fConverted;
  const std::uint64_t revision = list ? list->Revision() : 0;
  const bool sameBasis = list == c.list && fConversion == c.conversion && fArcDensity == c.arcDensity;
  if (sameBasis && revision == c.revision) return;
  const std::optional<TJebPointList::LineRange> changed =
      sameBasis && list ? list->LinesChangedSince(c.revision) : std::nullopt;
  if (!changed) {
    c.arcs.clear();
    c.figures.clear();
  }
  c.revision = revision;
  // Only a new basis is copied: the conversion was written just now, and
  // reading it back whole would wait for those stores.
  if (!sameBasis) {
    c.list = list;
    c.conversion = fConversion;
    c.arcDensity = fArcDensity;
  }
  const TJebPointList::LineRange lines = changed ? *changed : TJebPointList::LineRange{0, INT_MAX};
  ConvertChangedLines(lines.first, lines.last);
}

// Inlined into the calculations, each of which the takeoff window makes at
// every point.
[[gnu::always_inline]] inline void TJebCustomDrawList::DecodeLines(bool lengths) {
  fResultLocaleChecked = false;
  const TJebPointList* list = CurrentList();
  fLines = list ? &list->PointLines() : &kNoLines;
  // The units, axes and rounding are looked up once, not for every point.
  const int units = Units();
  fConversion = Conversion(units);
  fArcDensity = ArcPointsPerUnit(units);
  ConvertLines(list);
  if (lengths) fSegmentRounding = {units, Rounding(), RoundUp()};
}

void TJebCustomDrawList::FindClosedFigures(int first, int last) {
  last = std::min(last, LineCount() - 1);
  if (first > last) return;
  // An arc ends up to two lines after a point it passes through, and the
  // figure that holds it counts its points.
  last = LastArcThrough(last);
  std::vector<ClosedFigure>& figures = fConverted.figures;
  auto from = std::partition_point(figures.begin(), figures.end(),
                                   [first](const ClosedFigure& f) { return f.Last() < first; });
  // The figure a changed line belongs to starts at the move before it. A
  // figure measured before that holds the line still starts at its move,
  // and its sides before the line are summed as they still stand.
  int start = first;
  int unchanged = first;
  if (from != figures.end() && from->first < first) {
    start = from->first;
  } else {
    for (int k = first - 1; k >= 0; --k) {
      const FigurePieceKind kind = PieceKindOf(LineAction(k));
      if (kind == FigurePieceKind::kStart) start = k;
      if (!IsFigureBody(kind)) break;
    }
    unchanged = start;
    from = std::partition_point(figures.begin(), from, [start](const ClosedFigure& f) { return f.Last() < start; });
  }
  // From there every figure up to the first line after the changed ones
  // that no figure holds; `move` is the move of the figure that may be
  // closed, -1 while there is none, and `points` the points CalcArea
  // estimates for it so far.
  // A figure's lines before `unchanged` are passed as they were: the
  // estimate is taken up from its prefix there.
  std::vector<FigurePrefix>& prefixes = fConverted.prefixes;
  std::vector<ClosedFigure>& found = fFoundFigures;
  found.clear();
  int move = unchanged > start ? start : -1;
  int points = unchanged > start ? prefixes[static_cast<std::size_t>(unchanged)].estimate : 0;
  // Whether the figure holds arc lines; those of its lines before
  // `unchanged` are taken from the figure kept, which may have had more.
  bool arcs = unchanged > start && from->arcs;
  int k = unchanged;
  FigureWalk walk(ConvertedActions(), unchanged);
  for (FigurePiece piece; (k <= last || move >= 0) && walk.Next(piece); k = piece.line + 1) {
    if (piece.kind == FigurePieceKind::kStart) {
      move = k;
      points = 0;
      arcs = false;
      continue;
    }
    if (move < 0) continue;
    prefixes[static_cast<std::size_t>(k)].estimate = points;
    if (IsFigureBody(piece.kind)) {
      arcs |= piece.kind == FigurePieceKind::kArc || piece.kind == FigurePieceKind::kArcMiddle;
      if (piece.kind != FigurePieceKind::kArc)
        ++points;
      else if (k >= 2)
        // Past the limit the estimate only has to stay past it.
        points = std::min(points + LineArcAt(k).arc.count, 2 * kMaxAreaPoints);
    } else {
      if (piece.kind == FigurePieceKind::kClose)
        if (double area; ClosedFigureArea<FigureSides>(move, k, move == start ? unchanged : move, points, area))
          found.push_back({move, static_cast<std::uint16_t>(k - move), LineAction(move) == daNegMove, arcs, area});
      move = -1;
    }
  }
  // The figures kept that share a line with those lines are found again;
  // most edits find as many as they replace.
  auto to = from;
  while (to != figures.end() && to->first < k) ++to;
  if (to - from == std::ssize(found))
    // Field by field: a figure just found is read back as it was written,
    // not as one wide load of narrower stores, which would wait for them.
    for (const ClosedFigure& f : found) {
      from->first = f.first;
      from->lines = f.lines;
      from->deducted = f.deducted;
      from->arcs = f.arcs;
      from->area = f.area;
      ++from;
    }
  else
    figures.insert(figures.erase(from, to), found.begin(), found.end());
}

// The sides of a closed figure's lines, from line `lo` of the figure that
// starts at line s on: for each line the point before its points, then its
// points; none for an arc's middle.
class TJebCustomDrawList::FigureSides {
 public:
  FigureSides(TJebCustomDrawList& engine, int s, int lo) : fEngine(engine), fStart(s), fLo(lo) {
    // The point before line `lo`: an arc's middle gives none, the move one.
    int last = lo - 1;
    while (PieceKindOf(engine.LineAction(last)) == FigurePieceKind::kArcMiddle) --last;
    fPrevious = engine.LineRXY(last);
  }
  // Line k's sides, for each line from `lo` on in turn.
  std::span<const RXYCoord> Of(int k) {
    const FigurePieceKind kind = PieceKindOf(fEngine.LineAction(k));
    if (kind == FigurePieceKind::kArcMiddle) {
      fMiddle = k;
      return {};
    }
    if (kind == FigurePieceKind::kArc) {
      if (fMiddle == kNotLooked) fMiddle = fEngine.ArcMiddleBefore(fStart, fLo);
      if (fMiddle >= 0) {
        const std::vector<RXYCoord>& arc = fEngine.TracedArc(k, fPrevious, fEngine.LineRXY(fMiddle));
        fPrevious = arc.back();
        return arc;
      }
    }
    fSide = {fPrevious, fEngine.LineRXY(k)};
    fPrevious = fSide[1];
    return fSide;
  }

 private:
  static constexpr int kNotLooked = -2;
  TJebCustomDrawList& fEngine;
  int fStart, fLo;
  RXYCoord fPrevious;
  // The figure's last arc middle so far; one before `lo` is looked for only
  // when an arc has none after it.
  int fMiddle = kNotLooked;
  std::array<RXYCoord, 2> fSide;
};

// The sides of a closed figure that holds no arc line: each line's side runs
// from the line before it.
class TJebCustomDrawList::PlainSides {
 public:
  PlainSides(const TJebCustomDrawList& engine, int, int) : fEngine(engine) {}
  std::array<RXYCoord, 2> Of(int k) const { return {fEngine.LineRXY(k - 1), fEngine.LineRXY(k)}; }

 private:
  const TJebCustomDrawList& fEngine;
};

// Inlined into ClosedFigureArea, which passes an edited figure's last lines
// with it once per calculation.
template <class Sides>
[[gnu::always_inline]] inline TJebCustomDrawList::FigurePrefix TJebCustomDrawList::PassFigureLines(
    int s, int lo, int e, FigurePrefix before, RXYCoord relative) {
  FigurePrefix* const prefixes = fConverted.prefixes.data();
  RXYCoord least = before.least;
  int count = before.points;
  double sum = before.sides;
  Sides lineSides(*this, s, lo);
  for (int k = lo; k <= e; ++k) {
    // Field by field: the walk has just written the estimates beside them.
    prefixes[k].least = least;
    prefixes[k].sides = sum;
    prefixes[k].points = count;
    // Held here while the span reads it: plain sides come by value.
    const auto held = lineSides.Of(k);
    const std::span<const RXYCoord> sides = held;
    if (sides.empty()) continue;
    least = LeastCoordinates(sides.subspan(1), least);
    count += static_cast<int>(sides.size()) - 1;
    sum = SideTermSum(sides, relative, sum);
  }
  return {least, sum, 0, count};
}

// Inlined into its callers, one for each kind of sides, which a moved point
// reaches once per calculation.
template <class Sides>
[[gnu::always_inline]] inline bool TJebCustomDrawList::ClosedFigureArea(int s, int e, int unchanged, int estimate,
                                                                        double& area) {
  if (estimate == 0 || estimate + 1 > kMaxAreaPoints) return false;
  FigurePrefix* const prefixes = fConverted.prefixes.data();
  const RXYCoord first = LineRXY(s);
  const RXYCoord last = LineRXY(e);  // the close gives the last point
  if (unchanged > s) {
    // The sides from `unchanged` on are summed relative to the least
    // coordinates the figure had, in the same pass that finds its least
    // coordinates now: they hold while those stay.
    const RXYCoord kept = prefixes[s].least;
    const FigurePrefix before{prefixes[unchanged].least, prefixes[unchanged].sides, 0, prefixes[unchanged].points};
    const FigurePrefix figure = PassFigureLines<Sides>(s, unchanged, e, before, kept);
    if (figure.points < 3 || !SamePoint(first, last)) return false;
    if (SameBits(figure.least, kept)) {
      area = ClosedPolygonArea(figure.sides, first, last, figure.least);
      return true;
    }
  }
  // Every side summed again, once the least coordinates are found.
  const FigurePrefix move{first, 0, 0, 1};
  const RXYCoord least = PassFigureLines<Sides>(s, s + 1, e, move, first).least;
  const FigurePrefix figure = PassFigureLines<Sides>(s, s + 1, e, move, least);
  if (figure.points < 3 || !SamePoint(first, last)) return false;
  prefixes[s].least = least;
  area = ClosedPolygonArea(figure.sides, first, last, least);
  return true;
}

[[gnu::always_inline]] inline bool TJebCustomDrawList::MeasureKeptFigureAgain(int first, int last) {
  if (fConverted.figureActionsChanged) return false;
  std::vector<ClosedFigure>& figures = fConverted.figures;
  const auto f = std::partition_point(figures.begin(), figures.end(),
                                      [first](const ClosedFigure& g) { return g.Last() < first; });
  if (f == figures.end() || f->first >= first || f->Last() < last || f->arcs) return false;
  // An arc of the next figure may pass through the changed points.
  const int e = f->Last();
  for (int k = e + 1, lastArc = LastArcThrough(last); k <= lastArc; ++k)
    if (PieceKindOf(LineAction(k)) == FigurePieceKind::kArc) return false;
  double area;
  if (!ClosedFigureArea<PlainSides>(f->first, e, first, fConverted.prefixes[static_cast<std::size_t>(e)].estimate,
                                    area))
    return false;
  f->area = area;
  return true;
}

int TJebCustomDrawList::ArcMiddleBefore(int s, int line) const {
  for (int k = line - 1; k > s; --k)
    if (PieceKindOf(LineAction(k)) == FigurePieceKind::kArcMiddle) return k;
  return -1;
}

void TJebCustomDrawList::RaiseNoResolution() {
  throw eJebCalcEngineException(QStringLiteral("XRes and/or YRes is 0."));
}

void TJebCustomDrawList::CheckSubTotalIsFinite() const {
  if (std::isfinite(fSubTotal)) return;
  const TJebCellList* cells = WithCurrentCell(CurrentCells());
  throw eJebCalcEngineException(QStringLiteral("A sub-total of cell %1 is not a finite number: its points lie too far "
                                               "apart, or its scale factor is too large, for a result to be computed.")
                                    .arg(cells ? cells->CellRef() : fSRC));
}

QString TJebCustomDrawList::ResultText(double value) const {
  if (!fResultLocaleChecked) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (locale != fResultText.Locale()) fResultText = FixedNumberText(locale);
    fResultLocaleChecked = true;
  }
  const int decimals = fNumDecimals < 0 ? 0 : fNumDecimals;
  // Beyond 16 significant integer digits fixed notation has no meaning.
  if (std::abs(value) >= 1e16 || !std::isfinite(value)) return fResultText.Locale().toString(value, 'E', 15);
  QString text = fResultText.Text(value, decimals);
  // A negative value that rounds to zero shows as zero.
  if (value < 0 && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c != u'0'; }))
    text = fResultText.Text(0.0, decimals);
  return text;
}

void TJebCustomDrawList::FlushSegmentText() {
  if (!fSegmentPending) return;
  fSegmentText.WriteWhenRead(fLastSegment);
  fSegmentPending = false;
}

double TJebCustomDrawList::digCount() const {
  const TJebPointList* list = CurrentList();
  return list ? fCountedLines.Of(*list) : 0;
}

QString TJebCustomDrawList::digCountString() const { return QString::number(static_cast<int>(digCount())); }

// ---- Lengths

double TJebCustomDrawList::SkewedLength(RXYCoord P1, RXYCoord P2) const {
  // Q is where the line through P1 along the drawing's X axis meets the line
  // through P2 along its Y axis.
  RXYCoord Q;
  Q.X = (P2.Y - P1.Y - fSlopeY * P2.X + fSlopeX * P1.X) / (fSlopeX - fSlopeY);
  Q.Y = P1.Y + fSlopeX * (Q.X - P1.X);
  const double a = PointDistance(P1, Q) * fAdjFactor;
  const double b = PointDistance(P2, Q) * fAdjFactorY;
  return std::sqrt(a * a + b * b);
}

double TJebCustomDrawList::RoundValue(double value) { return RoundLength(value, Units(), Rounding(), RoundUp()); }

double TJebCustomDrawList::SegmentLength(int i, bool bNegative) {
  // A segment needs the line before it.
  if (i < 1 || i >= LineCount()) return 0;
  // RoundValue with the cell's rounding as the calculation found it.
  double length = RoundLength(SkewedLength(LineRXY(i - 1), LineRXY(i)), fSegmentRounding.units,
                              fSegmentRounding.rounding, fSegmentRounding.up);
  if (bNegative) length = -length;
  // Its text is made once the calculation needs it.
  fLastSegment = length;
  fSegmentPending = true;
  return length;
}

double TJebCustomDrawList::LineLength(int iIndex, bool bNegative) {
  DecodeLines();
  AddSegment(iIndex, bNegative);
  FlushSegmentText();
  fLengthText.WriteWhenRead(fLength);
  return fLength;
}

void TJebCustomDrawList::AddSegment(int iIndex, bool bNegative) { fLength += SegmentLength(iIndex, bNegative); }

int TJebCustomDrawList::CalcCount() {
  DecodeLines();
  int n = 0;
  for (int i = 0; i < LineCount(); ++i) {
    const TDrawAction a = LineAction(i);
    if (a == daPoint || a == daNegPoint) ++n;
  }
  fCount = n;
  fCountString = QString::number(n);
  return 1;
}

int TJebCustomDrawList::CalcSecLength() {
  CheckResolution();
  fLength = 0;
  fSegmentText.Clear();
  DecodeLines();
  const int lines = LineCount();
  int status = lines == 0 ? 1 : 2;
  if (lines >= 2) {
    status = 1;
    bool negative = false;
    TJebRealPoint start{};
    FigureWalk walk(*fLines);
    for (FigurePiece piece; walk.Next(piece);) {
      const int i = piece.line;
      const TPointLine& line = (*fLines)[static_cast<std::size_t>(i)];
      if (piece.kind == FigurePieceKind::kStart) {
        start = line.Point;
        status = 2;
        negative = piece.Deducted();
      } else if (piece.kind == FigurePieceKind::kSegment) {
        AddSegment(i, negative);
        if (fPrintMeasure) {
          FlushSegmentText();
          fSubTotal = fLastSegment;
          fSubTotalString = digSegmentString();
          fAveCoord = RealPoint((start.X + line.Point.X) / 2, (start.Y + line.Point.Y) / 2);
          Raise(OnSubCalculation, this);
        }
      }
    }
  }
  FlushSegmentText();
  fLengthText.WriteWhenRead(fLength);
  return status;
}

void TJebCustomDrawList::LengthSubTotal(int i, LengthRun& run) {
  fLength += run.sub;
  if (fPrintMeasure) {
    fSubTotal = run.sub;
    fSubTotalString = ResultText(run.sub);
    ResetFigureBounds();
    GrowFigureBounds(i);
    GrowFigureBounds(i - 1);
    fAveCoord = RealPoint((fBounds.MinX + fBounds.MaxX) / 2, (fBounds.MinY + fBounds.MaxY) / 2);
    Raise(OnSubCalculation, this);
  }
  run.sub = 0;
  run.r = 0;
}

double TJebCustomDrawList::CircleSum(const ThreePointArc& arc, double from, double sweep, int chords) const {
  // The chords from the point at `from`, each `sweep / chords` further on.
  double length = 0;
  RXYCoord P = arc.PointAt(from);
  for (int k = 1; k <= chords; ++k) {
    const RXYCoord previous = P;
    P = arc.PointAt(NormalizedAngle(from + k * sweep / chords));
    length += SkewedLength(previous, P);
  }
  return length;
}

void TJebCustomDrawList::CirclePerimeter(int i, LengthRun& run) {
  CircleEq circle;
  CircleEquation(kCircumcircle, LineRXY(i), LineRXY(i + 1), LineRXY(i + 2), circle);
  ThreePointArc arc;
  arc.circle = circle;
  run.sub = DualScale() ? CircleSum(arc, 0, kTwoPi, kCircleChords) : fAdjFactor * kTwoPi * circle.Rad;
  if (run.negative && TabletAction() != taArea) run.sub = -run.sub;
  LengthSubTotal(i + 2, run);
}

double TJebCustomDrawList::ArcLength(int i, LengthRun& run) {
  const ThreePointArc& arc = LineArcAt(i + 2).arc;
  double length = 0;
  if (arc.IsStraight()) {
    // Three points in a line: the straight segment to the end point.
    length = SkewedLength(LineRXY(i), LineRXY(i + 2));
  } else if (!DualScale()) {
    length = fAdjFactor * std::abs(arc.sweep) * arc.circle.Rad;
  } else {
    const double step = arc.sweep < 0 ? -kChordAngle : kChordAngle;
    const int m = static_cast<int>(std::abs(arc.sweep) / kChordAngle);
    length = CircleSum(arc, arc.startAngle, m * step, m);
    const RXYCoord last = arc.PointAt(NormalizedAngle(arc.startAngle + m * step));
    length += SkewedLength(last, arc.PointAt(arc.endAngle));
  }
  if (run.negative && TabletAction() != taArea) length = -length;
  run.r += 3;
  return length;
}

void TJebCustomDrawList::RectanglePerimeter(int i, LengthRun& run) {
  const bool d = run.negative && TabletAction() != taArea;
  run.sub = 2 * SegmentLength(i + 2, d) + 2 * SegmentLength(i + 1, d);
  LengthSubTotal(i + 2, run);
}

int TJebCustomDrawList::CalcContLength() {
  CheckResolution();
  fLength = 0;
  LengthRun run;
  DecodeLines();
  const int lines = LineCount();
  const bool deductInLength = TabletAction() != taArea;
  // The figure's line before the current one: a sub-total stands by the
  // figure, not by a comment's lines between or after its points.
  int previous = -1;
  FigureWalk walk(ConvertedActions());
  for (FigurePiece piece; walk.Next(piece);) {
    const int i = piece.line;
    switch (piece.kind) {
      case FigurePieceKind::kComment:
      case FigurePieceKind::kMark:
        continue;
      case FigurePieceKind::kStart:
        // A move starts a run of its own, also after a figure that booked
        // itself (a closed run, a circle, a rectangle).
        if (run.r >= 2) LengthSubTotal(previous, run);
        run.r = 1;
        run.negative = piece.Deducted() && deductInLength;
        break;
      case FigurePieceKind::kSegment:
        run.sub += SegmentLength(i, run.negative);
        ++run.r;
        break;
      case FigurePieceKind::kClose:
        run.sub += SegmentLength(i, run.negative);
        if (run.r > 1) LengthSubTotal(previous, run);
        break;
      case FigurePieceKind::kArc:
        if (i >= 2) run.sub += ArcLength(i - 2, run);
        break;
      case FigurePieceKind::kCircle:
        if (i >= 2) CirclePerimeter(i - 2, run);
        break;
      case FigurePieceKind::kRectangle:
        if (i >= 2) RectanglePerimeter(i - 2, run);
        break;
      case FigurePieceKind::kShapeStart:
        // A circle or rectangle measures itself from scratch: what the run
        // before it measured is booked first, never dropped.
        if (run.r > 1 || run.sub != 0) LengthSubTotal(previous, run);
        run.negative = piece.Deducted() && deductInLength;
        break;
      default:
        break;
    }
    previous = i;
  }
  if (run.sub != 0) LengthSubTotal(previous, run);
  FlushSegmentText();
  fLengthText.WriteWhenRead(fLength);
  return lines == 0 ? 1 : 2;
}

// ---- Arcs

ThreePointArc TJebCustomDrawList::ArcFromLines(int i) const {
  const TJebPointList* list = CurrentList();
  const auto at = [&](int line) { return PointRXY(list->PointLine(line).Point); };
  return ArcThrough(at(i - 2), at(i - 1), at(i), ArcPointsPerUnit());
}

CircleEq TJebCustomDrawList::ArcSetupCountPoint(int& iCount, double& Angle_P1, double& Angle_P3,
                                                double& Angle_Delta, RXYCoord P1, RXYCoord P2, RXYCoord P3) const {
  const ThreePointArc arc = ArcThrough(P1, P2, P3, ArcPointsPerUnit());
  iCount = arc.count;
  Angle_P1 = arc.startAngle;
  Angle_P3 = arc.endAngle;
  Angle_Delta = arc.sweep;
  return arc.circle;
}

CircleEq TJebCustomDrawList::ArcSetupPoint(int& iCount, double& Angle_P1, double& Angle_Delta, RXYCoord P1,
                                           RXYCoord P2, RXYCoord P3) const {
  const ThreePointArc arc = ArcThrough(P1, P2, P3, ArcPointsPerUnit());
  iCount = arc.count;
  Angle_P1 = arc.startAngle;
  Angle_Delta = arc.Step();
  return arc.circle;
}

// ---- Areas

void TJebCustomDrawList::GrowBoundsTo(TJebRealPoint p) {
  fBounds.MinX = std::min(fBounds.MinX, p.X);
  fBounds.MaxX = std::max(fBounds.MaxX, p.X);
  fBounds.MinY = std::min(fBounds.MinY, p.Y);
  fBounds.MaxY = std::max(fBounds.MaxY, p.Y);
}

void TJebCustomDrawList::AreaSubTotal(double a) {
  fSubTotal = fAdjFactor * fAdjFactorY * a;
  fSubTotalString = ResultText(fSubTotal);
  fAveCoord = RealPoint((fBounds.MinX + fBounds.MaxX) / 2, (fBounds.MinY + fBounds.MaxY) / 2);
  Raise(OnSubCalculation, this);
  ResetFigureBounds();
}

TJebCustomDrawList::LineArc& TJebCustomDrawList::LineArcAt(int i) {
  std::unique_ptr<LineArc>& kept = fConverted.arcs[static_cast<std::size_t>(i)];
  if (!kept) kept.reset(new LineArc{ArcThrough(LineRXY(i - 2), LineRXY(i - 1), LineRXY(i), fArcDensity)});
  return *kept;
}

const std::vector<RXYCoord>& TJebCustomDrawList::TracedArc(int i, RXYCoord from, RXYCoord middle) {
  LineArc& kept = LineArcAt(i);
  if (!kept.traced || !SameBits(from, kept.from) || !SameBits(middle, kept.middle)) {
    // Which points are traced depends on the arc and the point before them.
    const bool lineArc = SameBits(from, LineRXY(i - 2)) && SameBits(middle, LineRXY(i - 1));
    const ThreePointArc arc = lineArc ? kept.arc : ArcThrough(from, middle, LineRXY(i), fArcDensity);
    kept.traced = true;
    kept.from = from;
    kept.middle = middle;
    kept.points.clear();
    kept.points.reserve(static_cast<std::size_t>(arc.count) + 1);
    kept.points.push_back(from);
    AppendTracedPoints(kept.points, arc, LineRXY(i), kArcPointSpacing);
  }
  return kept.points;
}

const std::vector<RXYCoord>& TJebCustomDrawList::TracedFigurePoints(int s, int e) {
  std::vector<RXYCoord>& points = fAreaPoints;
  points.clear();
  // An arc bends through the arc middle before it in the figure; a circle's
  // or rectangle's second point is no arc's middle here.
  FigureWalk walk(ConvertedActions().first(static_cast<std::size_t>(e) + 1), s);
  for (FigurePiece piece; walk.Next(piece);) {
    const int i = piece.line;
    if (piece.kind == FigurePieceKind::kArcMiddle) continue;
    if (piece.kind == FigurePieceKind::kArc && piece.arcMiddle >= 0 && !points.empty()) {
      const std::vector<RXYCoord>& arc = TracedArc(i, points.back(), LineRXY(piece.arcMiddle));
      points.insert(points.end(), arc.begin() + 1, arc.end());
    } else {
      points.push_back(LineRXY(i));
    }
  }
  return points;
}

double TJebCustomDrawList::PolygonArea(int s, int p, int e, bool arcs, bool ShowErrors) {
  if (p > kMaxAreaPoints) {
    WarnTooManyAreaPoints();
    return 0;
  }
  // Without arcs every line is one of the figure's points.
  const std::span<const RXYCoord> points =
      arcs ? std::span<const RXYCoord>(TracedFigurePoints(s, e))
           : std::span<const RXYCoord>(fConverted.points).subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s + 1));
  if (const GeomError error = PolygonError(points); error != geNone) {
    if (ShowErrors) WarnAreaError(error);
    return 0;
  }
  return FigureArea(LineAction(s) == daNegMove, ClosedPolygonArea(points, LeastCoordinates(points)));
}

inline double TJebCustomDrawList::FigureArea(bool deducted, double area) {
  const double a = deducted ? -area : area;
  if (fPrintMeasure) AreaSubTotal(a);
  return a;
}

inline int TJebCustomDrawList::ClosedFigureAreas(int i, double& area) {
  // Every move is asked for, so the next figure never starts before line i.
  const std::vector<ClosedFigure>& closed = fConverted.figures;
  std::size_t next = fNextClosedFigure;
  if (next == closed.size() || closed[next].first != i) return -1;
  int last = 0;
  do {
    const ClosedFigure& f = closed[next++];
    // A figure after the first is started as CalcArea starts one at a move.
    if (f.first != i) GrowFigureBounds(f.first);
    // Its plain points grow the box; the close does not.
    if (fPrintMeasure)
      for (int k = f.first + 1; k < f.first + f.lines; ++k) GrowFigureBounds(k);
    area += FigureArea(f.deducted, f.area);
    last = f.first + f.lines;
  } while (next < closed.size() && closed[next].first == last + 1);
  fNextClosedFigure = next;
  return last;
}

void TJebCustomDrawList::WarnTooManyAreaPoints() {
  fWarnings.Warning(QStringLiteral("Too many points to calculate area. Break area into several sub areas."));
}

void TJebCustomDrawList::WarnShapePoints(TDrawAction last, int points) {
  const QString shape = last == daCircle3 ? QStringLiteral("circle") : QStringLiteral("rectangle");
  fWarnings.Warning(QStringLiteral("Trying to calculate %1 area with %2 points.").arg(shape).arg(points));
}

void TJebCustomDrawList::WarnAreaError(GeomError error) {
  if (error == geTooFewPoints)
    fWarnings.Warning(QStringLiteral("Not enough points to calculate area."));
  else if (error == geNotClosed)
    fWarnings.Warning(QStringLiteral("Polygon not closed - can't calculate area."));
  else
    fWarnings.Warning(QStringLiteral("Unknown error - %1.").arg(static_cast<int>(error)));
}

double TJebCustomDrawList::RectangleArea(int s) {
  const RXYCoord P0 = LineRXY(s);
  const RXYCoord corners[] = {P0, LineRXY(s + 1), LineRXY(s + 2), P0};
  double a = 2 * AreaPoly(corners);
  if (GetGeomError() != geNone) return 0;
  if (LineAction(s) != daRect1) a = -a;
  ResetFigureBounds();
  GrowFigureBounds(s);
  GrowFigureBounds(s + 2);
  if (fPrintMeasure) AreaSubTotal(a);
  return a;
}

double TJebCustomDrawList::CircleArea(int s) {
  CircleEq circle;
  CircleEquation(kCircumcircle, LineRXY(s), LineRXY(s + 1), LineRXY(s + 2), circle);
  double a = circle.Rad * (circle.Rad * std::numbers::pi);
  if (LineAction(s) != daCircle1) a = -a;
  ResetFigureBounds();
  for (int k = s; k <= s + 2; ++k) GrowFigureBounds(k);
  if (fPrintMeasure) AreaSubTotal(a);
  return a;
}

int TJebCustomDrawList::CalcArea(bool ShowErrors) {
  CheckResolution();
  ResetFigureBounds();
  DecodeLines(false);
  if (const auto [first, last] = fConverted.figuresStale; first <= last && !MeasureKeptFigureAgain(first, last))
    FindClosedFigures(first, last);
  fConverted.figuresStale = {INT_MAX, -1};
  fConverted.figureActionsChanged = false;
  fNextClosedFigure = 0;
  const int lines = LineCount();
  // A cell of one or two lines has no area yet; a calculation cut short
  // leaves none. The figures are summed apart from the member, which their
  // areas could alias, so that each addition waits only for the one before,
  // not for a store.
  fArea = 0;
  double area = 0;
  int status = lines == 1 || lines == 2 ? 2 : 1;
  if (lines >= 3) {
    // The figure's first line, its estimated points and whether it holds
    // arc lines.
    int s = 0;
    int p = 0;
    bool arcs = false;
    const auto nextFigure = [&](int first) {
      s = first;
      p = 0;
      arcs = false;
    };
    FigureWalk walk(ConvertedActions());
    for (FigurePiece piece; walk.Next(piece);) {
      const int i = piece.line;
      switch (piece.kind) {
        case FigurePieceKind::kStart:
          if (p != 0) area += PolygonArea(s, p, i, arcs, ShowErrors);
          nextFigure(i);
          GrowFigureBounds(i);
          if (const int last = ClosedFigureAreas(i, area); last >= 0) {
            walk.ContinueAfter(last);
            nextFigure(last + 1);
          }
          break;
        case FigurePieceKind::kClose:
          if (p != 0) {
            area += PolygonArea(s, p + 1, i, arcs, ShowErrors);
            nextFigure(i + 1);
          }
          break;
        case FigurePieceKind::kArcMiddle:
          arcs = true;
          ++p;
          GrowFigureBounds(i);
          break;
        case FigurePieceKind::kArc:
          arcs = true;
          // Past the limit the estimate only has to stay past it.
          if (i >= 2)
            p = std::min(p + LineArcAt(i).arc.count, 2 * kMaxAreaPoints);
          GrowFigureBounds(i);
          break;
        case FigurePieceKind::kCircle:
        case FigurePieceKind::kRectangle:
          if (p == 2) {
            area += piece.kind == FigurePieceKind::kCircle ? CircleArea(s) : RectangleArea(s);
            nextFigure(i + 1);
          } else {
            WarnShapePoints(piece.action, p);
          }
          break;
        case FigurePieceKind::kComment:
          nextFigure(i + 1);
          break;
        default:
          ++p;
          GrowFigureBounds(i);
          break;
      }
    }
    if (p > 2) area += PolygonArea(s, p, lines - 1, arcs, ShowErrors);
    area = fAdjFactor * fAdjFactorY * area;
  }
  fArea = area;
  fAreaText.WriteWhenRead(fArea);
  return status;
}

}  // namespace tallyfox
