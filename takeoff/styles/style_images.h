#pragma once
// The pictures of the style controls: the 12 count symbols (in
// TOrskPointStyle order), then the 5 line styles (solid, dash, dot, dash
// dot, dash dot dot), drawn in black with the takeoff's own primitives, and
// the editor tree's pictures (0 a group, 1 a style).

#include <memory>

#include "platform/ui/image_list.h"

namespace tallyfox {

inline constexpr int kStyleImageCount = 17;
inline constexpr int kLineStyleImageBase = 12;

std::unique_ptr<ui::ImageList> CreateStyleImages(int size);
std::unique_ptr<ui::ImageList> CreateStyleTreeImages(int size);

}  // namespace tallyfox
