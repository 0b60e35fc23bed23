#pragma once
// The painter pen of a drawing pen: flat caps, mitred joins, the dashes.

#include "platform/gfx/pen.h"

#include <QPen>

namespace tallyfox::gfx {

// A cell draws thousands of pieces in one pen, so the last painter pen made
// is kept: a painter given the pen it holds already has nothing to do. The
// reference stays valid until the next call.
const QPen& PainterPen(const Pen& pen);

}  // namespace tallyfox::gfx
