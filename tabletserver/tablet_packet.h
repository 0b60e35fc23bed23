#pragma once
// What the tablet server hands on: packets in counts of 1,000 per axis unit,
// X growing to the right and Y upward from the lower-left corner, and the
// axes those counts lie on.

#include <QString>

#include <cstdint>

namespace tallyfox::tablet {

struct TabletPacket {
  std::uint32_t buttons = 0;  // bit n set = cursor button n held down
  std::int32_t x = 0;
  std::int32_t y = 0;

  bool operator==(const TabletPacket&) const = default;
};

// Axis units as the tablet server reports them.
enum : std::uint16_t { kUnitsInch = 1, kUnitsCentimetre = 2 };

// Counts per axis unit, on every back end.
constexpr std::int32_t kCountsPerUnit = 1000;

// A cursor (puck or pen) the tablet knows: its name, how many buttons it
// has (button n is bit n of a packet's mask) and whether it is in use.
struct TabletCursor {
  QString name;
  std::int32_t buttons = 0;
  bool active = false;

  bool operator==(const TabletCursor&) const = default;
};

struct TabletAxes {
  std::int32_t xMin = 0;
  std::int32_t xMax = 0;
  std::int32_t yMin = 0;
  std::int32_t yMax = 0;
  std::uint16_t units = kUnitsInch;

  bool operator==(const TabletAxes&) const = default;
};

}  // namespace tallyfox::tablet
