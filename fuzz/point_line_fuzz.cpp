// Point lines: whatever a line holds, it decodes without a failure, the
// decoded point is finite, and once written (coordinates keep three
// decimals) its text reads back to itself. The lines as an area cell are
// calculated, edited line by line and calculated again: what the engine
// kept from the calculation before gives, bit for bit, the results of an
// engine that reads the edited lines afresh. A list of such lines survives
// figure search, deletion and extents. The walk over the decoded lines
// gives every line, in order, as the piece of its action, with a middle
// point from a line before it that set one. Each line decodes as its fields
// read one by one do, also in a list read whole, which decodes its lines as
// it reads them, before and after edits.
#include "fuzz/decoded_lines.h"
#include "fuzz/fuzz_input.h"
#include "model/engine/figure_walk.h"
#include "model/engine/headless_draw_list.h"
#include "model/engine/tests/takeoff_fixture.h"
#include "model/records/point_list.h"
#include "platform/text/text_lines.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

using namespace tallyfox;

struct AreaCell {
  RecordingWarningSink warnings;
  FixedViewSize view{800, 600};
  THeadlessDrawList engine{warnings};

  explicit AreaCell(const TJebPointList& lines) {
    testing::SetUpTakeoff(engine, view, taArea);
    for (int i = 0; i < lines.Count(); ++i) engine.CurrentList()->Add(lines.Strings(i));
  }

  // The area and both lengths, as bits.
  std::array<std::uint64_t, 3> Results() {
    engine.CalcArea(true);
    const double area = engine.digArea();
    engine.CalcContLength();
    const double contLength = engine.digLength();
    engine.CalcSecLength();
    return {std::bit_cast<std::uint64_t>(area), std::bit_cast<std::uint64_t>(contLength),
            std::bit_cast<std::uint64_t>(engine.digLength())};
  }
};

// Each line in turn takes the text of the line after it, and after each
// edit the kept cell's results must be a fresh cell's.
void CheckCalculationsAfterEdits(const TJebPointList& list) {
  constexpr int kMostEdits = 3;
  AreaCell kept(list);
  kept.Results();
  TJebPointList& lines = *kept.engine.CurrentList();
  for (int i = 0; i + 1 < lines.Count() && i < kMostEdits; ++i) {
    lines.SetStrings(i, lines.Strings(i + 1));
    if (kept.Results() != AreaCell(lines).Results()) std::abort();
  }
}

void CheckFigureWalk(const TJebPointList& list) {
  const std::vector<TPointLine>& lines = list.PointLines();
  const auto setsMiddle = [&](int k, bool arcOnly) {
    if (k < 0) return true;
    const FigurePieceKind kind = PieceKindOf(lines[static_cast<std::size_t>(k)].Action);
    return kind == FigurePieceKind::kArcMiddle || (!arcOnly && kind == FigurePieceKind::kShapeMiddle);
  };
  FigureWalk walk(lines);
  int line = 0;
  for (FigurePiece piece; walk.Next(piece); ++line) {
    if (piece.line != line || piece.action != lines[static_cast<std::size_t>(line)].Action) std::abort();
    if (piece.kind != PieceKindOf(piece.action) || piece.middle >= line || piece.arcMiddle > piece.middle) std::abort();
    if (!setsMiddle(piece.middle, false) || !setsMiddle(piece.arcMiddle, true)) std::abort();
  }
  if (line != static_cast<int>(lines.size())) std::abort();
}

// The text's lines read whole into a list, then edited so that lines move
// onto the places of others.
void CheckReadWhole(const QString& text) {
  TJebPointList list(text::SplitLines(text));
  fuzz::CheckDecodedAsAlone(list);
  if (list.IsEmpty()) return;
  list.Delete(0);
  fuzz::CheckDecodedAsAlone(list);
  if (list.Count() < 2) return;
  list.SetStrings(list.Count() - 1, list.Strings(0));
  list.Insert(1, list.Strings(list.Count() - 1));
  fuzz::CheckDecodedAsAlone(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = fuzz::Utf8Text(data, size);
  TJebPointList list;
  list.SetText(text);
  CheckReadWhole(text);
  CheckFigureWalk(list);
  CheckCalculationsAfterEdits(list);
  for (int i = 0; i < list.Count(); ++i) {
    const TPointLine decoded = ReadPointLineText(list.Strings(i));
    if (!fuzz::SameDecodedLine(decoded, fuzz::ReadFieldByField(list.Strings(i)))) std::abort();
    if (!std::isfinite(decoded.Point.X) || !std::isfinite(decoded.Point.Y)) std::abort();
    auto rewrite = [](const QString& line) {
      const TPointLine read = ReadPointLineText(line);
      return MakePointLineText(read.Action, read.Point);
    };
    const QString stored = rewrite(MakePointLineText(decoded.Action, decoded.Point));
    if (rewrite(stored) != stored) std::abort();
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  list.GetMinMax(minX, minY, maxX, maxY);
  list.CurrentPointCount();
  for (int i = list.Count() - 1; i >= 0; i -= 2) {
    if (i >= list.Count()) continue;
    list.findFirst(i);
    list.findLast(i);
    const int before = list.Count();
    list.DeletePoint(i);
    if (list.Count() > before) std::abort();
  }
  return 0;
}
