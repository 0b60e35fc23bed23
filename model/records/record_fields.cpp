/*
 * Reads single record fields as flags and enumerations, parsing each as an integer and falling
 * back to a default when it is not one or lies outside the enumeration.
 */
#include "model/records/record_fields.h"

#include "platform/text/number_text.h"

namespace tallyfox {

bool ReadFlag(QStringView field) { return text::ReadInt(field, 0) == 1; }

TTabletAction ReadTabletAction(QStringView field) {
  const int ordinal = text::ReadInt(field, taNone);
  return ordinal >= taNone && ordinal <= taDisplay ? static_cast<TTabletAction>(ordinal) : taNone;
}

TOrskPointStyle ReadPointStyle(QStringView field) {
  const int ordinal = text::ReadInt(field, orskpsCross);
  return ordinal >= orskpsCross && ordinal <= orskpsCustom ? static_cast<TOrskPointStyle>(ordinal) : orskpsCross;
}

}  // namespace tallyfox
