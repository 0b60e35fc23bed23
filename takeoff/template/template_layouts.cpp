/*
 * Holds the two fixed button tables and the lookups over them. Every button is 400 by 400 card
 * units on a 500-unit pitch, so neighbours are 100 units apart and no two overlap. The horizontal
 * card is 3400 by 900 in two rows. The vertical card is 900 by 3400 in two columns, with Change
 * Drawing centred alone in its row. FindTemplateButton scans a table for the button under a point,
 * and TemplateCommandCaption gives each command's printed words.
 */
#include "takeoff/template/template_layouts.h"

#include <array>

namespace tallyfox {
namespace {

using C = TTemplateCommand;

// The fields run Left, Top, Right, Bottom, so {0, 400, 400, 0} covers X 0..400 and Y 0..400 in the
// bottom row.
constexpr std::array<TTemplateButton, 13> kHorizontal{{
    {0, 400, 400, 0, C::Stop},
    {0, 900, 400, 500, C::Close},
    {500, 400, 900, 0, C::Arc},
    {500, 900, 900, 500, C::DeleteLastPoint},
    {1000, 400, 1400, 0, C::Circle},
    {1000, 900, 1400, 500, C::Negative},
    {1500, 400, 1900, 0, C::Rectangle},
    {1500, 900, 1900, 500, C::Suspend},
    {2000, 400, 2400, 0, C::ChangeDrawing},
    {2500, 400, 2900, 0, C::ContLine},
    {2500, 900, 2900, 500, C::Count},
    {3000, 400, 3400, 0, C::Area},
    {3000, 900, 3400, 500, C::SecLine},
}};

constexpr std::array<TTemplateButton, 13> kVertical{{
    {0, 3400, 400, 3000, C::Close},
    {500, 3400, 900, 3000, C::Stop},
    {0, 2900, 400, 2500, C::DeleteLastPoint},
    {500, 2900, 900, 2500, C::Arc},
    {0, 2400, 400, 2000, C::Negative},
    {500, 2400, 900, 2000, C::Circle},
    {0, 1900, 400, 1500, C::Suspend},
    {500, 1900, 900, 1500, C::Rectangle},
    {250, 1400, 650, 1000, C::ChangeDrawing},
    {0, 900, 400, 500, C::Count},
    {500, 900, 900, 500, C::SecLine},
    {0, 400, 400, 0, C::ContLine},
    {500, 400, 900, 0, C::Area},
}};

// The four zero offsets put the located corners on the card's own corners. Buttons views the
// static array, which lives for the whole program.
const TTemplateLayout kHorizontalLayout{3400, 900, 0, 0, 0, 0, kHorizontal};
const TTemplateLayout kVerticalLayout{900, 3400, 0, 0, 0, 0, kVertical};

}  // namespace

const TTemplateLayout& HorizontalLayout() { return kHorizontalLayout; }
const TTemplateLayout& VerticalLayout() { return kVerticalLayout; }

TTemplateCommand FindTemplateButton(const TTemplateLayout& layout, std::int32_t X, std::int32_t Y) {
  for (const TTemplateButton& button : layout.Buttons) {
    // Edges count as hits, but the 100-unit gaps mean at most one button can match a point.
    if (button.Hits(X, Y)) return button.Command;
  }
  return TTemplateCommand::None;
}

const char* TemplateCommandCaption(TTemplateCommand command) {
  switch (command) {
    case C::Close: return "Close";
    case C::Arc: return "Arc";
    case C::Circle: return "Circle";
    case C::Rectangle: return "Rectangle";
    case C::Stop: return "Stop";
    case C::Suspend: return "Suspend";
    case C::DeleteLastPoint: return "Delete Last Point";
    case C::Count: return "Count";
    // The SVG card prints these captions, so a changed word changes the printed cards and their
    // test.
    case C::SecLine: return "Section Lengths";
    case C::ContLine: return "Continuous Lengths";
    case C::Area: return "Area";
    case C::Negative: return "Negative";
    case C::ChangeDrawing: return "Change Drawing";
    case C::None: break;
  }
  // None, and any value outside the enum, gives an empty caption.
  return "";
}

}  // namespace tallyfox
