#pragma once
// The pictures of the print preview's toolbar buttons, drawn here in the
// button text's colour so they follow the theme.

#include <QIcon>

class QPalette;

namespace tallyfox {

enum class PreviewPicture {
  Print,
  PrintToFile,
  PrintSetup,
  Options,
  Margins,
  Orientation,
  Font,
  RotateCCW,
  RotateCW,
  Border,
  Measure,
  Legend,
  Help,
  Close,
};

// Side of the square pictures, in pixels.
inline constexpr int kPreviewPictureSize = 20;

QIcon MakePreviewPicture(PreviewPicture picture, const QPalette& palette);

}  // namespace tallyfox
