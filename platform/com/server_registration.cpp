#include "platform/com/server_registration.h"

#include "platform/com/error_info.h"
#include "platform/com/guid_text.h"
#include "platform/registry/key_handle.h"
#include "platform/registry/registry.h"

#include <QFile>
#include <QFileInfo>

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

}  // namespace

HRESULT RegisterInprocServer(const ClassRegistration& registration, const QString& libraryPath) {
  const HRESULT hr = SafeCall(registration.progId, [&] {
    registry::Registry classes;
    classes.SetRootKey(registry::RootKey::ClassesRoot);
    const QString classKey = ClassKey(registration);
    WriteDefault(classes, classKey, registration.description);
    WriteDefault(classes, classKey + QStringLiteral("\\InprocServer32"), libraryPath);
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

HRESULT UnregisterInprocServer(const ClassRegistration& registration) {
  const HRESULT hr = SafeCall(registration.progId, [&] {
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

}  // namespace tallyfox::com
