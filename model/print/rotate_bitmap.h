#pragma once
// A page bitmap turned a quarter turn: the old right edge becomes the top.

#include <QImage>

namespace tallyfox {

// Old column i becomes new row (old width - 1 - i); new column j holds the
// old pixel of row j (rows counted from the top). RGB32 in and out.
QImage RotateBitmapQuarter(const QImage& bitmap);
// The same into `turned`, whose bitmap is kept when it has the turned size
// and is RGB32 (a page-sized bitmap costs more to make than to fill).
void RotateBitmapQuarter(const QImage& bitmap, QImage& turned);

}  // namespace tallyfox
