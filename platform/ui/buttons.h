#pragma once
// The tool-bar button kinds the forms are built from, each a QToolButton:
// - SpeedButton: a flat-capable button that can stay down;
// - GlowButton: the same with images from an image list, a glyph layout, a
//   component style and optional owner drawing.
// Both carry a tag, the integer a form gives a control to tell it apart.

#include <QToolButton>

#include <functional>

class QPainter;

namespace tallyfox::ui {

class ImageList;

int WidgetTag(const QWidget& widget);
void SetWidgetTag(QWidget& widget, int tag);

class SpeedButton : public QToolButton {
 public:
  explicit SpeedButton(QWidget* parent = nullptr);

  bool Flat() const { return autoRaise(); }
  void SetFlat(bool flat) { setAutoRaise(flat); }
};

class GlowButton : public QToolButton {
 public:
  enum class Layout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };
  // Paints the whole button in place of the standard look.
  using OwnerDraw = std::function<void(GlowButton& button, QPainter& painter, const QRect& rect)>;

  explicit GlowButton(QWidget* parent = nullptr);

  const ImageList* Images() const { return images_; }
  void SetImages(const ImageList* images);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  Layout GlyphLayout() const { return layout_; }
  void SetGlyphLayout(Layout layout);
  int ComponentStyle() const { return componentStyle_; }
  void SetComponentStyle(int style) { componentStyle_ = style; }
  void SetOwnerDraw(OwnerDraw draw);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void UpdateIcon();

  const ImageList* images_ = nullptr;
  int imageIndex_ = -1;
  Layout layout_ = Layout::GlyphLeft;
  int componentStyle_ = 0;
  OwnerDraw ownerDraw_;
};

}  // namespace tallyfox::ui
