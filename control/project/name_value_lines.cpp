/*
 * Looks up a name by scanning every line in order, with Value returning the first match; Integer
 * reads its number from Value's text.
 */
#include "control/project/name_value_lines.h"

#include "platform/text/number_text.h"

namespace tallyfox {

std::optional<QString> TNameValueLines::Value(QStringView name) const {
  for (int i = 0; i < fLines.Count(); ++i) {
    const QString& line = fLines.Strings(i);
    const qsizetype equals = line.indexOf(u'=');
    // A line with no "=" never matches. "Job=" gives an empty string, which is not the same as an
    // absent name.
    if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0) {
      return line.mid(equals + 1);
    }
  }
  return std::nullopt;
}

std::int32_t TNameValueLines::Integer(QStringView name, std::int32_t fallback) const {
  const std::optional<QString> value = Value(name);
  return value ? text::ReadInt(*value, fallback) : fallback;
}

}  // namespace tallyfox
