#pragma once
// Text in the Windows-1252 code page (the "ANSI code page" of the maker's
// servers): bytes 0x00-0x7F and 0xA0-0xFF are the Latin-1 characters, 0x80-
// 0x9F hold the typographic characters (€, quotes, dashes, ...), and five of
// them (0x81, 0x8D, 0x8F, 0x90, 0x9D) are unassigned.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tallyfox::text {

// A character the code page lacks becomes '?', as the system's conversion does.
QByteArray ToWindows1252(const QString& text);
// An unassigned byte becomes the control character of the same number.
QString FromWindows1252(QByteArrayView bytes);

}  // namespace tallyfox::text
