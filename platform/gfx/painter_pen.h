#pragma once
// The painter pen of a drawing pen: flat caps, mitred joins, the dashes.

#include "platform/gfx/pen.h"

#include <QPainterPathStroker>
#include <QPen>

namespace tallyfox::gfx {

// A cell draws thousands of pieces in one pen, so the last painter pen made
// is kept: a painter given the pen it holds already has nothing to do. The
// reference stays valid until the next call.
const QPen& PainterPen(const Pen& pen);

// The stroker of the painter pen: the outline a pen wider than a pixel
// draws, which the painter fills. Kept and valid like the painter pen.
const QPainterPathStroker& PainterStroker(const Pen& pen);

}  // namespace tallyfox::gfx
