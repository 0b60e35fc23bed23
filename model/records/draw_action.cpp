/*
 * Reads an action ordinal from point-line text, giving daNone for bad text.
 */
#include "model/records/draw_action.h"

#include "platform/text/number_text.h"

namespace tallyfox {

TDrawAction DrawActionFromText(QStringView text) {
  return DrawActionFromOrdinal(text::ReadInt(text, daNone));
}

}  // namespace tallyfox
