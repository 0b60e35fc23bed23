#pragma once
// The sub-total texts of a drawing as stamps: each text on its white box,
// made once and set again wherever the same text, colour and font recur.
// A section length raises a sub-total at every segment, so a drawing of
// large cells shows tens of thousands of them on every repaint.

#include "platform/gfx/canvas.h"
#include "platform/gfx/stamp.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

namespace tallyfox {

class TSubTotalStamps {
 public:
  // The text in the colour centred at `centre` (its top-left at the
  // centre less half its width and height), on a white box that reaches
  // `before` pixels left of and above it and `after` pixels right of and
  // below it.
  void Draw(gfx::Canvas& canvas, const QString& text, int color, QPoint centre, int before, int after);
  // The white box that Draw sets for the same text at `centre`.
  QRect Box(const gfx::Canvas& canvas, const QString& text, int color, QPoint centre, int before, int after);

 private:
  struct Entry {
    QString Text;
    QFont Font;
    int Color = 0, PixelsPerInch = 0, Before = 0, After = 0;
    int TextWidth = 0, TextHeight = 0;
    gfx::Stamp Image;
    std::uint64_t Use = 0;
  };
  const Entry& Find(const gfx::Canvas& canvas, const QString& text, int color, int before, int after);

  std::array<Entry, 64> fEntries;
  std::size_t fLast = 0;
  std::uint64_t fUses = 0;
};

}  // namespace tallyfox
