#pragma once
// A text read as name=value lines: names are matched ignoring case, and the
// value is everything after the first "=" of the first line with the name.

#include "platform/text/string_list.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace tallyfox {

class TNameValueLines {
 public:
  explicit TNameValueLines(QStringView text) { fLines.SetText(text); }

  std::optional<QString> Value(QStringView name) const;
  QString String(QStringView name) const { return Value(name).value_or(QString()); }
  // The value as a decimal integer; `fallback` when absent or no integer.
  std::int32_t Integer(QStringView name, std::int32_t fallback) const;
  // The value is exactly "1".
  bool IsOne(QStringView name) const { return Value(name) == u"1"; }

 private:
  text::StringList fLines;
};

}  // namespace tallyfox
