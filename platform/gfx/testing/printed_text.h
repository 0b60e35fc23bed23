#pragma once
// Reads texts back from a rendered page in tests: a text is recognised by
// drawing it alone, in the page's font and resolution, and finding that
// picture among the page's pixels.

#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cmath>
#include <vector>

namespace tallyfox::gfx::testing {

// How often the text appears on the image, drawn in the font on a canvas of
// `ppi` pixels per inch, with at least `margin` white pixels all round it
// (so that "2.00" is not found within "12.00"). Ink is any pixel that is not
// white, whatever its colour.
inline int CountPrintedText(const QImage& image, const QString& text, const QFont& font, int ppi, int margin) {
  const int dotsPerMeter = static_cast<int>(std::lround(ppi / 0.0254));
  const auto atResolution = [&](int w, int h) {
    QImage i(w, h, QImage::Format_ARGB32_Premultiplied);
    i.setDotsPerMeterX(dotsPerMeter);
    i.setDotsPerMeterY(dotsPerMeter);
    i.fill(0xFFFFFFFFu);
    return i;
  };
  const QImage probe = atResolution(1, 1);
  const QFontMetrics metrics(font, &probe);
  QImage alone = atResolution(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin);
  Canvas box(std::move(alone));
  Graphics(box).DrawString(text, font, QPointF(margin, margin), Brush::Solid(0xFF000000u));
  std::vector<QPoint> ink, paper;
  for (int y = 0; y < box.Height(); ++y)
    for (int x = 0; x < box.Width(); ++x) ((box.Image().pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu ? ink : paper).push_back({x, y});
  if (ink.empty()) return 0;
  const auto isInk = [&](int x, int y) { return (image.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu; };
  int found = 0;
  for (int y = 0; y + box.Height() <= image.height(); ++y)
    for (int x = 0; x + box.Width() <= image.width(); ++x) {
      bool same = true;
      for (const QPoint& p : ink)
        if (!isInk(x + p.x(), y + p.y())) {
          same = false;
          break;
        }
      for (std::size_t k = 0; same && k < paper.size(); ++k) same = !isInk(x + paper[k].x(), y + paper[k].y());
      found += same;
    }
  return found;
}

// The height of the ink inside the rectangle; 0 without any.
inline int InkHeight(const QImage& image, const QRect& within) {
  int top = -1, bottom = -1;
  const QRect r = within.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((image.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace tallyfox::gfx::testing
