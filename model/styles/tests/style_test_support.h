#pragma once
// What the style tests compare: a list's lines and readable style records.

#include <QStringList>
#include <ostream>

#include "model/styles/style_line.h"
#include "platform/text/string_list.h"

namespace tallyfox {

inline QStringList Lines(const text::StringList& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.Strings(i);
  return out;
}

inline void PrintTo(const TJebStyleInfo& s, std::ostream* os) {
  *os << "{index " << s.StyleIndex << ", colour " << s.LineColor << ", symbol " << int(s.PointStyle) << ", line "
      << s.LineStyle << ", width " << s.LineWidth << ", fill " << s.FillStyle << ", text \""
      << s.PointText.toStdString() << "\"}";
}

}  // namespace tallyfox
