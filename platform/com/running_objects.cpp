/*
 * Keeps the process's running-object table as a vector that is never destroyed. Each entry records
 * a registration number, a CLSID, the object pointer and whether the table holds a reference.
 * Registration numbers count up from 1. Revoking an entry removes it from the table before
 * releasing the object. A lookup returns the first entry whose CLSID matches, obtained through
 * QueryInterface for IUnknown.
 */
#include "platform/com/running_objects.h"

#include <algorithm>
#include <vector>

namespace tallyfox::com {
namespace {

struct RunningObject {
  DWORD registration;
  CLSID clsid;
  IUnknown* object;
  // True when the table owns one AddRef on object, which is released on revoke.
  bool strong;
};

struct RunningObjectTable {
  std::vector<RunningObject> entries;
  DWORD nextRegistration = 1;
};

// Never destroyed: releasing objects after the program's own teardown would
// run their code too late.
RunningObjectTable& Table() {
  static auto* table = new RunningObjectTable;
  return *table;
}

}  // namespace

extern "C" HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration) {
  if (object == nullptr || registration == nullptr) {
    return E_INVALIDARG;
  }
  RunningObjectTable& table = Table();
  // Any flags without the weak bit, including ACTIVEOBJECT_STRONG (0), take a reference.
  const bool strong = (flags & ACTIVEOBJECT_WEAK) == 0;
  if (strong) {
    object->AddRef();
  }
  *registration = table.nextRegistration++;
  table.entries.push_back({*registration, clsid, object, strong});
  return S_OK;
}

extern "C" HRESULT RevokeActiveObject(DWORD registration, void*) {
  std::vector<RunningObject>& entries = Table().entries;
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const RunningObject& entry) { return entry.registration == registration; });
  if (found == entries.end()) {
    return E_INVALIDARG;
  }
  // Copied because erase invalidates found.
  const RunningObject revoked = *found;
  entries.erase(found);
  // Released only once out of the table: the release may come back here.
  if (revoked.strong) {
    revoked.object->Release();
  }
  return S_OK;
}

extern "C" HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  for (const RunningObject& entry : Table().entries) {
    if (entry.clsid == clsid) {
      // QueryInterface adds the caller's reference, and the table keeps its own.
      return entry.object->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(object));
    }
  }
  return MK_E_UNAVAILABLE;
}

}  // namespace tallyfox::com
