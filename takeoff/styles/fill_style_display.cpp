/*
 * Draws a fill pattern in the control's line colour inside a display rectangle, with a lookup
 * button at the right edge whose click is handed to OnLookup. Arrange works out the button's place
 * and the display rectangle from the border width, the bevel width and the height. It runs on
 * construction, on each resize and when either width changes. Paint then fills the background,
 * draws the bevel frame and paints the pattern into that rectangle.
 */
#include "takeoff/styles/fill_style_display.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

#include "model/style_paint/style_paint.h"
#include "platform/gfx/color.h"
#include "platform/ui/bitmaps.h"
#include "platform/ui/buttons.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/image_list.h"

namespace tallyfox {
namespace {

constexpr int kMinHeight = 21;
constexpr int kMaxButtonWidth = 22;
constexpr int kGlyphSize = 16;

// The bitmap resource, its bottom-left pixel's colour transparent.
QIcon LookupGlyph() {
  ui::ImageList glyph(kGlyphSize, kGlyphSize);
  glyph.AddMasked(ui::BitmapResource(QStringLiteral("FILLSTYLEBUTTON")));
  return glyph.Icon(0);
}

}  // namespace

TFillStyleDisplay::TFillStyleDisplay(QWidget* parent) : TPaintBox(parent), fButton(new ui::SpeedButton(this)) {
  setObjectName(QStringLiteral("FillStyleDisplay1"));
  setMinimumHeight(kMinHeight);
  resize(width(), kMinHeight);
  fButton->setObjectName(QStringLiteral("btnLookup"));
  fButton->setCheckable(false);
  fButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  fButton->setIcon(LookupGlyph());
  connect(fButton, &QAbstractButton::clicked, this, [this] {
    ui::Guarded([this] {
      // The owner's handler runs inside ui::Guarded, the exception boundary of this click slot.
      if (OnLookup) OnLookup(this);
    });
  });
  OnPaint = [this] { Paint(); };
  Arrange();
}

void TFillStyleDisplay::SetFillPattern(int Pattern) {
  fFillPattern = Pattern;
  // OnChange is raised on every call, even when the pattern is unchanged; the style editor uses it
  // to write the pattern into the selected style.
  if (OnChange) OnChange(this);
  update();
}

void TFillStyleDisplay::SetLineColor(int Color) {
  // A colour change repaints but raises no OnChange.
  fLineColor = Color;
  update();
}

void TFillStyleDisplay::SetBorderWidth(int width) {
  fBorderWidth = width;
  Arrange();
}

void TFillStyleDisplay::SetBevelWidth(int width) {
  fBevelWidth = width;
  Arrange();
}

void TFillStyleDisplay::Arrange() {
  const int frame = fBorderWidth + fBevelWidth;
  // With height 21, border 0 and bevel 1: frame 1, button 19 by 19 at x width-20, y 1, and the
  // display rectangle runs from (2, 2) to (button x - 2, 18). At height 40 the button is 38 high,
  // but its width stops at 22.
  const int buttonHeight = height() - 2 * frame;
  const int buttonWidth = std::min(buttonHeight, kMaxButtonWidth);
  fButton->setGeometry(width() - frame - buttonWidth, (height() - buttonHeight) / 2, buttonWidth, buttonHeight);
  const int b = frame + 1;
  // From (b, b) up to the button's left less one, and down to the height less b.
  fDisplayRect = QRect(QPoint(b, b), QPoint(fButton->x() - 2, height() - b - 1));
}

void TFillStyleDisplay::resizeEvent(QResizeEvent* event) {
  TPaintBox::resizeEvent(event);
  Arrange();
}

void TFillStyleDisplay::Paint() {
  Canvas().Image().fill(palette().color(QPalette::Window));
  if (fBevelWidth > 0) {
    QPainter painter(&Canvas().Image());
    painter.setPen(palette().color(QPalette::Mid));
    // The frame is inset by the border width; the right and bottom edges are one less because a
    // one-pixel pen also draws on the far edge.
    painter.drawRect(rect().adjusted(fBorderWidth, fBorderWidth, -fBorderWidth - 1, -fBorderWidth - 1));
  }
  // The rectangle is invalid when the control is too narrow to leave room beside the button; the
  // pattern is then skipped.
  if (fDisplayRect.isValid()) PaintFillPattern(Canvas(), fDisplayRect, fFillPattern, fLineColor);
}

}  // namespace tallyfox
