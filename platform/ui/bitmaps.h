#pragma once
// Bitmaps: resources compiled into the program (Qt resources under
// ":/bitmaps/"), and cursors built from a mask and a colour bitmap.

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>

namespace tallyfox::ui {

// The bitmap resource ":/bitmaps/<name>"; raises tallyfox::Exception
// "Bitmap resource <name> not found" when there is none.
QImage BitmapResource(const QString& name);

// A cursor from a mask/colour pair of equal size, as the screen combines them:
// where the mask is white the screen shows through (a non-black colour pixel
// there, which would invert the screen, is drawn in its colour); where the
// mask is black the colour pixel is shown.
QCursor CursorFromBitmaps(const QImage& mask, const QImage& colour, QPoint hotSpot);

// The image CursorFromBitmaps shows (ARGB32, transparent where the screen shows through).
QImage CursorImage(const QImage& mask, const QImage& colour);

}  // namespace tallyfox::ui
