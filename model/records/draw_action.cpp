#include "model/records/draw_action.h"

#include "platform/text/number_text.h"

namespace tallyfox {

TDrawAction DrawActionFromText(QStringView text) {
  const int ordinal = text::ReadInt(text, daNone);
  return ordinal >= 0 && ordinal <= kLastDrawAction ? static_cast<TDrawAction>(ordinal) : daNone;
}

}  // namespace tallyfox
