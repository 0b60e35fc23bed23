#pragma once
// Field conversions shared by the record texts: flags written "1" or "0",
// and the enumerations read by ordinal (an ordinal outside the enumeration
// reads as its first value).

#include "model/base/takeoff_kinds.h"

#include <QString>
#include <QStringView>

namespace tallyfox {

inline QString FlagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
// True only for the integer 1.
bool ReadFlag(QStringView field);
TTabletAction ReadTabletAction(QStringView field);
TOrskPointStyle ReadPointStyle(QStringView field);

// The current position of a list after line `deleted` is removed: it moves
// with its line, and is -1 when its own line goes.
constexpr int PositionAfterDelete(int current, int deleted) {
  return deleted == current ? -1 : deleted < current ? current - 1 : current;
}

}  // namespace tallyfox
