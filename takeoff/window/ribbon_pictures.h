#pragma once
// The pictures of the takeoff window's buttons, drawn at 16 by 16 (and 32
// by 32 for screens of more pixels per inch): every button that shows no
// caption still shows what it does.

#include <QIcon>

namespace tallyfox {

enum class TRibbonPicture {
  Arc,
  Circle,
  Rectangle,
  Annotate,
  Highlight,
  Negative,
  Positive,
  DeleteLast,
  Resume,
  Suspend,
  SelectObject,
  EditStyles,
  OK,
  Cancel,
  Help,
};

QIcon RibbonPicture(TRibbonPicture picture);

}  // namespace tallyfox
