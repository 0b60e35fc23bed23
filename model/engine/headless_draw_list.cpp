/*
 * Implements the view-less draw list. It registers its own drawing list with the base at
 * construction, reads and writes cell text through the cell data functions, and maps tablet counts
 * to pixels by truncation.
 */
#include "model/engine/headless_draw_list.h"

#include "model/engine/cell_data_text.h"
#include "platform/text/rounding.h"

namespace tallyfox {

namespace {
// Truncates toward zero; a count that gives no int value maps to pixel 0.
int ToPixel(double counts) { return text::TruncToInt32(counts).value_or(0); }
}  // namespace

THeadlessDrawList::THeadlessDrawList(WarningSink& warnings) : TJebCustomDrawList(warnings) {
  SetDrawingList(&fDrawings);
}

void THeadlessDrawList::Empty() {
  TJebCustomDrawList::Empty();
  fDrawings.Empty();
}

void THeadlessDrawList::ParseDrawing(std::span<const QStringView> theList, const QString& AppendCell) {
  // Job, location and version change only when the text begins with a header line; otherwise they
  // keep their earlier values.
  if (const auto header = ParseCellData(fDrawings, theList, AppendCell)) {
    SetJob(header->Job);
    SetLocation(header->Location);
    SetVersion(header->Version);
  }
}

QString THeadlessDrawList::compressDrawing() const { return tallyfox::compressDrawing(fDrawings, fSheet); }

void THeadlessDrawList::ChangeSRC(const QString& newSRC) {
  TJebCustomDrawList::ChangeSRC(newSRC);
  QString address;
  if (!newSRC.isEmpty()) ParseCellRef(newSRC, fSheet, address);
}

void THeadlessDrawList::TestPoint(double X, double Y) {
  fSelectRad = SetSelectRadius();
  TJebCustomDrawList::TestPoint(X, Y);
}

// X and Y map the same way, so Y is not flipped.
QPoint THeadlessDrawList::PointToScreen(double X, double Y) const { return {ToPixel(X), ToPixel(Y)}; }
int THeadlessDrawList::XToScreen(double X) const { return ToPixel(X); }
int THeadlessDrawList::YToScreen(double Y) const { return ToPixel(Y); }

}  // namespace tallyfox
