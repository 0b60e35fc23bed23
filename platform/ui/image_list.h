#pragma once
// An image list: images of one size, added from bitmaps in which one colour
// stands for transparency. A bitmap wider than the image size is a strip of
// several images side by side.

#include <QColor>
#include <QIcon>
#include <QImage>

#include <optional>
#include <vector>

class QPainter;

namespace tallyfox::ui {

class ImageList {
 public:
  ImageList(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }

  // Adds the bitmap's images with `transparent` made transparent (none given:
  // the colour of the bitmap's bottom-left pixel); returns the index of the
  // first, -1 for a bitmap narrower than one image.
  int AddMasked(const QImage& bitmap, std::optional<QColor> transparent = std::nullopt);
  void Clear() { images_.clear(); }

  // The image at `index` (ARGB32); a null image outside the list.
  QImage Image(int index) const;
  QIcon Icon(int index) const;
  void Draw(QPainter& painter, int x, int y, int index) const;

 private:
  int width_;
  int height_;
  std::vector<QImage> images_;
};

}  // namespace tallyfox::ui
