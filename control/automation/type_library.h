#pragma once
// The control's type library as ODL text, written from the member table:
// the library TallyfoxXL with the dual interface, the event dispinterface
// and the coclass.

#include <QString>

namespace tallyfox {

QString TypeLibraryText();

}  // namespace tallyfox
