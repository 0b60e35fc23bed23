#pragma once
// The two printed layouts of the spreadsheet command card: its size in card
// units and its 13 buttons, each a rectangle and the command it runs. The
// window's hit test, the printable card and the tests all read these tables.

#include <cstdint>
#include <span>

namespace tallyfox {

// The commands of the card's buttons.
enum class TTemplateCommand : std::int32_t {
  None = -1,
  Close = 1,
  Arc = 2,
  Circle = 3,
  Rectangle = 4,
  Stop = 5,
  Suspend = 6,
  DeleteLastPoint = 7,  // the numeric-pad key 8
  Count = 8,
  SecLine = 9,
  ContLine = 10,
  Area = 11,
  Negative = 12,  // the numeric-pad key 109
  ChangeDrawing = 13,
};

// A card point (X, Y) hits the button when Left <= X <= Right and
// Bottom <= Y <= Top.
struct TTemplateButton {
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Right;
  std::int32_t Bottom;
  TTemplateCommand Command;

  bool Hits(std::int32_t X, std::int32_t Y) const { return Left <= X && X <= Right && Bottom <= Y && Y <= Top; }
};

struct TTemplateLayout {
  std::int32_t Width;
  std::int32_t Height;
  // Offsets of the located corners from the card's own corners.
  std::int32_t X0, Y0, X1, Y1;
  std::span<const TTemplateButton> Buttons;
};

const TTemplateLayout& HorizontalLayout();
const TTemplateLayout& VerticalLayout();
inline const TTemplateLayout& TemplateLayout(bool vertical) { return vertical ? VerticalLayout() : HorizontalLayout(); }

// The command of the first button, in table order, under the card point;
// None when the point lies beside every button.
TTemplateCommand FindTemplateButton(const TTemplateLayout& layout, std::int32_t X, std::int32_t Y);

// The caption printed on a command's button.
const char* TemplateCommandCaption(TTemplateCommand command);

}  // namespace tallyfox
