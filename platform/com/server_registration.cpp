#include "platform/com/server_registration.h"

#include "platform/com/error_info.h"
#include "platform/com/guid_text.h"
#include "platform/registry/key_handle.h"
#include "platform/registry/registry.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <dlfcn.h>

namespace tallyfox::com {
namespace {

void WriteDefault(registry::Registry& classes, const QString& key, const QString& value) {
  if (!classes.OpenKey(key, true)) {
    throw registry::ERegistryException(QStringLiteral("Failed to create key %1").arg(key));
  }
  classes.WriteString(QString(), value);
}

// Deletes the key with everything below it; a key that is not there is no failure.
void DeleteClassesKey(const QString& key) {
  const registry::Status status = registry::KeyHandle::Predefined(registry::RootKey::ClassesRoot).DeleteTree(key);
  if (status == registry::Status::Ok || status == registry::Status::NotFound) return;
  QString reason;
  switch (status) {
    case registry::Status::AccessDenied: reason = QStringLiteral("access is denied"); break;
    case registry::Status::Corrupt:
      reason = QStringLiteral("the registry store \"%1\" is damaged")
                   .arg(registry::DamagedStoreFiles(registry::RootKey::ClassesRoot).join(QStringLiteral("\", \"")));
      break;
    case registry::Status::IoFailed: reason = QStringLiteral("the registry store cannot be written"); break;
    default: reason = QStringLiteral("error %1").arg(static_cast<int>(status)); break;
  }
  throw registry::ERegistryException(QStringLiteral("Failed to delete key %1: %2").arg(key, reason));
}

QString ClassKey(const ClassRegistration& registration) {
  return QStringLiteral("\\CLSID\\") + GuidToString(registration.clsid);
}

QString ServerKey(const ClassRegistration& registration) {
  return ClassKey(registration) + QStringLiteral("\\InprocServer32");
}

QString ClassName(const ClassRegistration& registration) {
  return registration.progId.isEmpty() ? GuidToString(registration.clsid)
                                       : registration.progId + QStringLiteral(" ") + GuidToString(registration.clsid);
}

void Note(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }

}  // namespace

HRESULT RegisterInprocServer(const ClassRegistration& registration, const QString& libraryPath) {
  const HRESULT hr = SafeCall(registration.progId, [&] {
    registry::Registry classes;
    classes.SetRootKey(registry::RootKey::ClassesRoot);
    const QString classKey = ClassKey(registration);
    const QString previous = RegisteredLibrary(registration);
    if (!previous.isEmpty() && previous != libraryPath && QFileInfo::exists(previous)) {
      Note(QStringLiteral("warning: the class %1 was registered to %2; %3 takes it over")
               .arg(ClassName(registration), previous, libraryPath));
    }
    WriteDefault(classes, classKey, registration.description);
    WriteDefault(classes, ServerKey(registration), libraryPath);
    classes.WriteString(QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
    if (!registration.progId.isEmpty()) {
      WriteDefault(classes, classKey + QStringLiteral("\\ProgID"), registration.progId);
      WriteDefault(classes, u'\\' + registration.progId, registration.description);
      WriteDefault(classes, u'\\' + registration.progId + QStringLiteral("\\CLSID"),
                   GuidToString(registration.clsid));
    }
  });
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

HRESULT UnregisterInprocServer(const ClassRegistration& registration, const QString& libraryPath) {
  const HRESULT hr = SafeCall(registration.progId, [&] {
    const QString current = RegisteredLibrary(registration);
    if (!current.isEmpty() && current != libraryPath) {
      Note(QStringLiteral("the class %1 is registered to %2, not to %3: it stays registered")
               .arg(ClassName(registration), current, libraryPath));
      return;
    }
    DeleteClassesKey(ClassKey(registration));
    if (!registration.progId.isEmpty()) {
      const QString progIdKey = u'\\' + registration.progId;
      registry::Registry classes;
      classes.SetRootKey(registry::RootKey::ClassesRoot);
      // Another class may have taken the ProgID over since.
      if (classes.OpenKeyReadOnly(progIdKey + QStringLiteral("\\CLSID")) &&
          classes.ReadString(QString()).compare(GuidToString(registration.clsid), Qt::CaseInsensitive) == 0) {
        classes.CloseKey();
        DeleteClassesKey(progIdKey);
      }
    }
  });
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

QString LibraryPathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString RegisteredLibrary(const ClassRegistration& registration) {
  registry::Registry classes;
  classes.SetRootKey(registry::RootKey::ClassesRoot);
  if (!classes.OpenKeyReadOnly(ServerKey(registration))) return {};
  return classes.ReadString(QString());
}

}  // namespace tallyfox::com
