#pragma once
// GUIDs in their registry form "{ED3734F2-6695-4485-847E-66FA0113FC1F}".

#include "platform/com/com_types.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tallyfox::com {

extern "C" {
// Reads the braced form (hex digits in either case); CO_E_CLASSSTRING for
// anything else.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
// Writes the braced form in upper case with its NUL; the characters
// written (39), or 0 when `size` is too small.
int StringFromGUID2(REFIID guid, LPOLESTR text, int size);
}

std::optional<GUID> GuidFromString(QStringView text);
QString GuidToString(const GUID& guid);

}  // namespace tallyfox::com
