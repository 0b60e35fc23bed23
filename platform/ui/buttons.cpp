/*
 * Stores a form's integer tag as the dynamic Qt property "tag" on any widget. It also configures
 * two checkable tool buttons. GlowButton takes its icon from an image list and an index,
 * rebuilding the icon whenever either changes. It maps its glyph layout onto Qt's tool-button
 * style and layout direction, and can hand its whole painting to a callback.
 */
#include "platform/ui/buttons.h"

#include "platform/ui/image_list.h"

#include <QPainter>
#include <QVariant>

namespace tallyfox::ui {
namespace {
constexpr const char* kTagProperty = "tag";
}

// A widget never tagged has no such property; the invalid variant reads as 0.
int WidgetTag(const QWidget& widget) { return widget.property(kTagProperty).toInt(); }

void SetWidgetTag(QWidget& widget, int tag) { widget.setProperty(kTagProperty, tag); }

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
  setCheckable(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

GlowButton::GlowButton(QWidget* parent) : QToolButton(parent) {
  setCheckable(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// The list is not owned: only the pointer is kept, so it must outlive the button or be replaced.
void GlowButton::SetImages(const ImageList* images) {
  images_ = images;
  UpdateIcon();
}

void GlowButton::SetImageIndex(int index) {
  imageIndex_ = index;
  UpdateIcon();
}

void GlowButton::SetGlyphLayout(Layout layout) {
  layout_ = layout;
  // Qt has only a text-under-icon style, so GlyphTop and GlyphBottom look the same.
  const bool stacked = layout == Layout::GlyphTop || layout == Layout::GlyphBottom;
  setToolButtonStyle(stacked ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
  // Right-to-left direction is what puts the icon on the right of the text.
  setLayoutDirection(layout == Layout::GlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void GlowButton::SetOwnerDraw(OwnerDraw draw) {
  ownerDraw_ = std::move(draw);
  update();
}

void GlowButton::UpdateIcon() {
  setIcon(images_ != nullptr ? images_->Icon(imageIndex_) : QIcon());
}

void GlowButton::paintEvent(QPaintEvent* event) {
  if (!ownerDraw_) {
    QToolButton::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // The callback paints the whole rectangle; no standard background is drawn first.
  ownerDraw_(*this, painter, rect());
}

}  // namespace tallyfox::ui
