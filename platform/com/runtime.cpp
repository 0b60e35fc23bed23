/*
 * Implements the thread's apartment entry count, class lookup through the registry store, and
 * object creation through a server library's DllGetClassObject. CoGetClassObject requires an
 * earlier CoInitializeEx on the same thread. It turns the CLSID into braced text and reads the
 * InprocServer32 path below HKEY_CLASSES_ROOT. It refuses any library that
 * privilege::UntrustedBecause objects to, otherwise loads it with dlopen and asks its export for
 * the requested interface. CoCreateInstance goes through CoGetClassObject to get an IClassFactory,
 * and CLSIDFromProgID reads a ProgID's CLSID key. Failures detected here record a description
 * through SetErrorDescription before returning their HRESULT.
 */
#include "platform/com/runtime.h"

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/guid_text.h"
#include "platform/privilege/privilege.h"
#include "platform/registry/key_handle.h"
#include "platform/registry/registry.h"

#include <QFile>

#include <dlfcn.h>

#include <optional>

namespace tallyfox::com {
namespace {

// Counts this thread's unmatched CoInitializeEx calls; each thread keeps its own count.
thread_local int apartmentEntries = 0;

// The default value of a key below HKEY_CLASSES_ROOT, when it is a text.
// "Class X is not registered", and why it may only seem so.
QString NotRegistered(const QString& name) {
  QString message = QStringLiteral("Class %1 is not registered").arg(name);
  // Adds one clause per damaged store file, so the message can tell a real absence from an
  // unreadable store.
  for (const QString& file : registry::DamagedStoreFiles(registry::RootKey::ClassesRoot)) {
    message += QStringLiteral("; the registry store \"%1\" is damaged and cannot be read").arg(file);
  }
  return message;
}

std::optional<QString> ClassesDefaultValue(const QString& key) {
  try {
    registry::Registry classes;
    classes.SetRootKey(registry::RootKey::ClassesRoot);
    // A missing key, a missing default value and any registry exception below all give no value.
    if (!classes.OpenKeyReadOnly(key) || !classes.ValueExists(QString())) {
      return std::nullopt;
    }
    return classes.ReadString(QString());
  } catch (const registry::ERegistryException&) {
    return std::nullopt;
  }
}

HRESULT Fail(HRESULT hr, const QString& description) {
  SetErrorDescription(description, QString());
  return hr;
}

}  // namespace

extern "C" HRESULT CoInitializeEx(void*, DWORD flags) {
  if ((flags & COINIT_APARTMENTTHREADED) == 0) {
    return apartmentEntries > 0 ? RPC_E_CHANGED_MODE : E_INVALIDARG;
  }
  return ++apartmentEntries == 1 ? S_OK : S_FALSE;
}

extern "C" void CoUninitialize() {
  // Extra calls are ignored, so the count never goes below zero.
  if (apartmentEntries > 0) {
    --apartmentEntries;
  }
}

extern "C" HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  if (apartmentEntries == 0) {
    return CO_E_NOTINITIALIZED;
  }
  const QString clsidText = GuidToString(clsid);
  // Only in-process servers exist, so a request without that bit fails even when the class is
  // registered.
  if ((context & CLSCTX_INPROC_SERVER) == 0) {
    return Fail(REGDB_E_CLASSNOTREG, QStringLiteral("Class %1 is not available as a local server").arg(clsidText));
  }
  const std::optional<QString> path =
      ClassesDefaultValue(QStringLiteral("\\CLSID\\%1\\InprocServer32").arg(clsidText));
  // An empty path counts as not registered.
  if (!path || path->isEmpty()) {
    return Fail(REGDB_E_CLASSNOTREG, NotRegistered(clsidText));
  }
  if (const QString foreign = privilege::UntrustedBecause(*path); !foreign.isEmpty()) {
    return Fail(CO_E_DLLNOTFOUND, QStringLiteral("The server library %1 of class %2 is not loaded as root: %3")
                                      .arg(*path, clsidText, foreign));
  }
  // The library stays loaded: its objects may live anywhere in the process.
  void* library = dlopen(QFile::encodeName(*path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return Fail(CO_E_DLLNOTFOUND, QStringLiteral("The server library %1 of class %2 cannot be loaded: %3")
                                      .arg(*path, clsidText, QString::fromLocal8Bit(dlerror())));
  }
  const auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
  if (getClassObject == nullptr) {
    return Fail(CO_E_ERRORINDLL, QStringLiteral("The library %1 is not a COM server").arg(*path));
  }
  // The export fills object itself, and its HRESULT is returned unchanged.
  return getClassObject(clsid, riid, object);
}

extern "C" HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  ComPtr<IClassFactory> factory;
  // A failure from CoGetClassObject passes through unchanged, together with any description it
  // recorded.
  const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IClassFactory::iid, factory.OutVoid());
  if (FAILED(hr)) {
    return hr;
  }
  return factory->CreateInstance(outer, riid, object);
}

extern "C" HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (progId == nullptr || clsid == nullptr) {
    return E_INVALIDARG;
  }
  const QString name = QString::fromUtf16(progId);
  // A ProgID names one key directly below HKEY_CLASSES_ROOT.
  if (name.isEmpty() || name.contains(u'\\')) {
    return CO_E_CLASSSTRING;
  }
  const std::optional<QString> text = ClassesDefaultValue(u'\\' + name + QStringLiteral("\\CLSID"));
  // An unreadable default value and a malformed CLSID text are both treated like a missing key.
  const std::optional<GUID> guid = text ? GuidFromString(*text) : std::nullopt;
  if (!guid) {
    return Fail(CO_E_CLASSSTRING, NotRegistered(name));
  }
  *clsid = *guid;
  return S_OK;
}

}  // namespace tallyfox::com
