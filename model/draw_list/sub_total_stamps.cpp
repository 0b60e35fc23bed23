/*
 * Renders each sub-total text once on a white image and reuses it. Find matches text, colour,
 * margins, resolution and font against 64 entries, trying the last hit first. On a miss it renders
 * into the entry used longest ago. Draw sets that image on the canvas, and Box gives the rectangle
 * it covers without drawing.
 */
#include "model/draw_list/sub_total_stamps.h"

#include "platform/gfx/color.h"
#include "platform/gfx/graphics.h"

#include <algorithm>

namespace tallyfox {

const TSubTotalStamps::Entry& TSubTotalStamps::Find(const gfx::Canvas& canvas, const QString& text, int color,
                                                    int before, int after) {
  const auto fits = [&](const Entry& e) {
    return e.Color == color && e.Before == before && e.After == after && e.PixelsPerInch == canvas.PixelsPerInch() &&
           e.Text == text && e.Font == canvas.Font() && !e.Image.IsNull();
  };
  // fUses grows with every call and marks each hit in Use. Entries start at Use 0 and min_element
  // takes the first of equal minima, so misses fill entries 0, 1, 2 in turn.
  ++fUses;
  if (fits(fEntries[fLast])) {
    fEntries[fLast].Use = fUses;
    return fEntries[fLast];
  }
  for (std::size_t i = 0; i < fEntries.size(); ++i) {
    if (!fits(fEntries[i])) continue;
    fLast = i;
    fEntries[i].Use = fUses;
    return fEntries[i];
  }
  // The entry used longest ago makes way.
  fLast = static_cast<std::size_t>(
      std::min_element(fEntries.begin(), fEntries.end(), [](const Entry& a, const Entry& b) { return a.Use < b.Use; }) -
      fEntries.begin());
  Entry& entry = fEntries[fLast];
  // A text 30 wide and 12 high, with before 2 and after 1, gets a 33 x 15 image, never smaller
  // than 1 x 1.
  const int width = canvas.TextWidth(text), height = canvas.Metrics().height();
  QImage image(std::max(1, width + before + after), std::max(1, height + before + after),
               QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(canvas.Image().dotsPerMeterX());
  image.setDotsPerMeterY(canvas.Image().dotsPerMeterY());
  image.fill(gfx::kOpaqueWhite);
  gfx::Canvas box(std::move(image));
  box.SetFont(canvas.Font());
  gfx::Graphics(box).DrawString(text, canvas.Font(), QPointF(before, before),
                                gfx::Brush::Solid(gfx::ColorToARGB(color)));
  entry = {text,  canvas.Font(), color, canvas.PixelsPerInch(), before, after, width, height, gfx::Stamp(box.Image()),
           fUses};
  return entry;
}

void TSubTotalStamps::Draw(gfx::Canvas& canvas, const QString& text, int color, QPoint centre, int before,
                           int after) {
  const Entry& entry = Find(canvas, text, color, before, after);
  // Centre (100, 50), that text and before 2 put the top-left at (100 - 15 - 2, 50 - 6 - 2) = (83,
  // 42).
  const QPoint topLeft(centre.x() - entry.TextWidth / 2 - before, centre.y() - entry.TextHeight / 2 - before);
  entry.Image.SetOn(canvas.ImageFor(topLeft, entry.Image.Image().size()), topLeft);
}

QRect TSubTotalStamps::Box(const gfx::Canvas& canvas, const QString& text, int color, QPoint centre, int before,
                           int after) {
  const Entry& entry = Find(canvas, text, color, before, after);
  return {centre.x() - entry.TextWidth / 2 - before, centre.y() - entry.TextHeight / 2 - before,
          entry.TextWidth + before + after, entry.TextHeight + before + after};
}

}  // namespace tallyfox
