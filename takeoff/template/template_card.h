#pragma once
// The printable command card: an SVG picture of a layout at its true size
// (1,000 card units to the inch), each button a square with its caption and
// the two corners the user digitises marked, drawn from the layout tables.
// Printed at 100 %, a card located on a 1,000-counts-per-inch tablet reads
// shrink 1. The repository's cards (takeoff/template/cards/) are these
// pictures; write_template_cards writes them again.

#include "takeoff/template/template_layouts.h"

#include <QString>

namespace tallyfox {

QString TemplateCardSvg(const TTemplateLayout& layout, bool vertical);

}  // namespace tallyfox
