/*
 * Draws the style pictures into one horizontal strip per list, one square cell per picture. Each
 * strip is added to an image list with white as the mask colour, so each cell becomes one image.
 * The style strip has 17 cells: symbols in cells 0 to 11 and line samples from cell 12. The tree
 * strip has a folder and a style swatch.
 */
#include "takeoff/styles/style_images.h"

#include <QPainter>

#include "model/render/jeb_base_const.h"
#include "model/style_paint/style_paint.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphics.h"

namespace tallyfox {
namespace {

constexpr int kBlack = 0;
constexpr int kPointStyles = 12;
constexpr int kLineStyles = 5;
// White is the mask colour, so any white a picture draws comes out transparent too.
const QColor kTransparent(Qt::white);

}  // namespace

std::unique_ptr<ui::ImageList> CreateStyleImages(int size) {
  auto images = std::make_unique<ui::ImageList>(size, size);
  gfx::Canvas strip(size * kStyleImageCount, size);
  strip.Image().fill(kTransparent);
  {
    gfx::Graphics g(strip);
    // At size 16, half is 6, so each symbol is drawn 6 pixels each way around the cell's centre
    // (8, 8).
    const int half = size / 2 - 2;
    for (int i = 0; i < kPointStyles; ++i) {
      DrawStyleSymbol(g, static_cast<TOrskPointStyle>(i), i * size + size / 2, size / 2, half, half, kBlack, 1,
                      QString(), strip.Font());
    }
    for (int i = 0; i < kLineStyles; ++i) {
      const int left = (kLineStyleImageBase + i) * size;
      // Each line sample runs across its cell one pixel in from both edges, 2 pixels wide.
      g.DrawLine(CreateStylePen(kBlack, 2, i), QPoint(left + 1, size / 2), QPoint(left + size - 2, size / 2));
    }
  }
  images->AddMasked(strip.Image(), kTransparent);
  return images;
}

std::unique_ptr<ui::ImageList> CreateStyleTreeImages(int size) {
  auto images = std::make_unique<ui::ImageList>(size, size);
  QImage strip(size * 2, size, QImage::Format_RGB32);
  strip.fill(kTransparent);
  {
    QPainter painter(&strip);
    // A folder for a group.
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xF0, 0xC8, 0x50));
    painter.drawRect(1, size / 4, size - 3, size * 2 / 3);
    painter.drawRect(1, size / 4 - 2, size / 3, 2);
  }
  gfx::Canvas swatch(size, size);
  swatch.Image().fill(kTransparent);
  TJebStyleInfo style;
  style.FillStyle = 1;
  PaintStyleSwatch(swatch, QRect(1, 1, size - 2, size - 2), style, 48);
  // The swatch goes into the second cell, image 1, at x = size.
  QPainter(&strip).drawImage(size, 0, swatch.Image());
  images->AddMasked(strip, kTransparent);
  return images;
}

}  // namespace tallyfox
