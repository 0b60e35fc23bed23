#pragma once
// Checks on decoded point lines shared by the fuzz targets that read them.

#include "model/records/draw_action.h"
#include "model/records/point_list.h"
#include "platform/text/number_text.h"

#include <QStringList>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tallyfox::fuzz {

inline bool SameDecodedLine(const TPointLine& a, const TPointLine& b) {
  return a.Action == b.Action && std::bit_cast<std::uint64_t>(a.Point.X) == std::bit_cast<std::uint64_t>(b.Point.X) &&
         std::bit_cast<std::uint64_t>(a.Point.Y) == std::bit_cast<std::uint64_t>(b.Point.Y);
}

// The line read field by field with the number readers, as the point line
// reader must read it whichever way it goes.
inline TPointLine ReadFieldByField(const QString& line) {
  const QStringList fields = line.split(u',');
  const auto field = [&fields](qsizetype k) { return k < fields.size() ? QStringView(fields[k]) : QStringView(); };
  return {DrawActionFromText(field(0)), {text::ReadReal(field(1), 0), text::ReadReal(field(2), 0)}};
}

// Aborts unless every line of the list is decoded as the line alone.
inline void CheckDecodedAsAlone(const TJebPointList& list) {
  const std::vector<TPointLine>& decoded = list.PointLines();
  if (decoded.size() != static_cast<std::size_t>(list.Count())) std::abort();
  for (int i = 0; i < list.Count(); ++i)
    if (!SameDecodedLine(decoded[static_cast<std::size_t>(i)], ReadFieldByField(list.Strings(i)))) std::abort();
}

}  // namespace tallyfox::fuzz
