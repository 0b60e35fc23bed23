#pragma once
// The size of the view a draw list draws into, in pixels: the engine opens
// the first extents of a cell around its first point in proportion to it.

namespace tallyfox {

class ViewSize {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;

 protected:
  ~ViewSize() = default;
};

}  // namespace tallyfox
