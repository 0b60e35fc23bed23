#pragma once
// What an in-process server writes into HKEY_CLASSES_ROOT for one of its
// classes, and removes again:
//   CLSID\{clsid}                  (default) description
//   CLSID\{clsid}\InprocServer32   (default) library path, ThreadingModel "Apartment"
//   CLSID\{clsid}\ProgID           (default) ProgID
//   <ProgID>                       (default) description
//   <ProgID>\CLSID                 (default) {clsid}

#include "platform/com/com_types.h"

#include <QString>

namespace tallyfox::com {

struct ClassRegistration {
  CLSID clsid;
  QString progId;  // "" for a class without one
  QString description;
};

// S_OK, or SELFREG_E_CLASS with the store's message as error description.
// A class that another library still present was registered to is taken
// over, with a warning on standard error naming both.
HRESULT RegisterInprocServer(const ClassRegistration& registration, const QString& libraryPath);
// Deletes the class's keys (and the ProgID's when it names this class) when
// the class names `libraryPath`; a class another installation's library has
// since taken over is left to it (a note on standard error). SELFREG_E_CLASS
// with the reason when a key that is there cannot be deleted (a damaged or
// unwritable store). Keys already gone are no failure.
HRESULT UnregisterInprocServer(const ClassRegistration& registration, const QString& libraryPath);
// The library the class is registered to; "" when it is not registered.
QString RegisteredLibrary(const ClassRegistration& registration);
// The absolute path of the loaded library that holds `address` (one of its
// functions), "" when none does.
QString LibraryPathOf(const void* address);

}  // namespace tallyfox::com
