#pragma once
// Turns a fuzzer's bytes into the texts the readers take.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/text/string_list.h"

#include <cstddef>
#include <cstdint>

namespace tallyfox::fuzz {

// The bytes as UTF-16 code units (odd trailing byte dropped), so that
// unpaired surrogates and every other code unit reach the readers.
inline QString Utf16Text(const std::uint8_t* data, std::size_t size) {
  return QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
}

// The bytes as UTF-8, the way the stored files are read.
inline QString Utf8Text(const std::uint8_t* data, std::size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The list's lines, to compare.
inline QStringList Lines(const text::StringList& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.Strings(i);
  return out;
}

}  // namespace tallyfox::fuzz
