/*
 * Writes and removes one class's keys below HKEY_CLASSES_ROOT for an in-process server.
 * Registration builds the whole key tree in memory with WithDefault and merges it into the store
 * in a single call. Unregistration deletes the CLSID key tree, then deletes the ProgID key only
 * when that key's CLSID default value still names this class. Both run their work inside SafeCall
 * and report any failure as SELFREG_E_CLASS. Both first read RegisteredLibrary to see which
 * library holds the class.
 */
#include "platform/com/server_registration.h"

#include "platform/com/error_info.h"
#include "platform/com/guid_text.h"
#include "platform/registry/key_handle.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/registry.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <dlfcn.h>

namespace tallyfox::com {
namespace {

registry::Value StringValue(const QString& name, const QString& text) {
  return registry::Value{name, registry::value_type::kSz, registry::Utf16Bytes(text, false)};
}

// The key at `path` below `root` (created in the tree when missing) with
// `text` as its default value.
registry::KeyNode& WithDefault(registry::KeyNode& root, const QStringList& path, const QString& text) {
  registry::KeyNode* key = &root;
  for (const QString& part : path) {
    registry::KeyNode* next = key->FindSubKey(part);
    // Reuses an existing child, so paths that share a prefix, such as CLSID\{clsid} and
    // CLSID\{clsid}\InprocServer32, extend one branch instead of making two.
    key = next != nullptr ? next : &key->subkeys.emplace_back(registry::KeyNode{part, registry::access::kAllAccess, {}, {}});
  }
  // The empty name marks the key's default value.
  key->values.push_back(StringValue(QString(), text));
  return *key;
}

// Why a change of HKEY_CLASSES_ROOT failed.
QString StatusReason(registry::Status status) {
  switch (status) {
    case registry::Status::AccessDenied: return QStringLiteral("access is denied");
    case registry::Status::Corrupt:
      return QStringLiteral("the registry store \"%1\" is damaged")
          .arg(registry::DamagedStoreFiles(registry::RootKey::ClassesRoot).join(QStringLiteral("\", \"")));
    case registry::Status::IoFailed: return QStringLiteral("the registry store cannot be written");
    // Any other status shows as its number, so a status with value 5 reads "error 5".
    default: return QStringLiteral("error %1").arg(static_cast<int>(status));
  }
}

// Deletes the key with everything below it; a key that is not there is no failure.
void DeleteClassesKey(const QString& key) {
  const registry::Status status = registry::KeyHandle::Predefined(registry::RootKey::ClassesRoot).DeleteTree(key);
  // NotFound is accepted, so a second unregistration, or one after a partial removal, still
  // succeeds.
  if (status == registry::Status::Ok || status == registry::Status::NotFound) return;
  throw registry::ERegistryException(QStringLiteral("Failed to delete key %1: %2").arg(key, StatusReason(status)));
}

QString ClassKey(const ClassRegistration& registration) {
  return QStringLiteral("\\CLSID\\") + GuidToString(registration.clsid);
}

QString ServerKey(const ClassRegistration& registration) {
  return ClassKey(registration) + QStringLiteral("\\InprocServer32");
}

QString ClassName(const ClassRegistration& registration) {
  // Used only in notes on standard error: the ProgID followed by the braced CLSID, or the bare
  // braced CLSID when there is no ProgID.
  return registration.progId.isEmpty() ? GuidToString(registration.clsid)
                                       : registration.progId + QStringLiteral(" ") + GuidToString(registration.clsid);
}

void Note(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }

}  // namespace

HRESULT RegisterInprocServer(const ClassRegistration& registration, const QString& libraryPath) {
  const HRESULT hr = SafeCall(registration.progId, [&] {
    const QString previous = RegisteredLibrary(registration);
    // Warns only when the earlier library still exists on disk; an entry that points at a deleted
    // file is overwritten without a note.
    if (!previous.isEmpty() && previous != libraryPath && QFileInfo::exists(previous)) {
      Note(QStringLiteral("warning: the class %1 was registered to %2; %3 takes it over")
               .arg(ClassName(registration), previous, libraryPath));
    }
    const QString clsid = GuidToString(registration.clsid);
    registry::KeyNode keys;
    // This creates the CLSID\{clsid} node that the InprocServer32 and ProgID calls below reuse, so
    // all three keys hang under one CLSID node.
    WithDefault(keys, {QStringLiteral("CLSID"), clsid}, registration.description);
    WithDefault(keys, {QStringLiteral("CLSID"), clsid, QStringLiteral("InprocServer32")}, libraryPath)
        .values.push_back(StringValue(QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")));
    if (!registration.progId.isEmpty()) {
      WithDefault(keys, {QStringLiteral("CLSID"), clsid, QStringLiteral("ProgID")}, registration.progId);
      WithDefault(keys, {registration.progId}, registration.description);
      WithDefault(keys, {registration.progId, QStringLiteral("CLSID")}, clsid);
    }
    // One write of the store for the whole class, so registering stays one
    // store rewrite however many keys the store holds.
    const registry::Status status =
        registry::KeyHandle::Predefined(registry::RootKey::ClassesRoot).Merge(keys, registry::access::kAllAccess);
    if (status != registry::Status::Ok) {
      throw registry::ERegistryException(
          QStringLiteral("Failed to create key %1: %2").arg(ClassKey(registration), StatusReason(status)));
    }
  });
  // Any failure, whatever its HRESULT, becomes SELFREG_E_CLASS.
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

HRESULT UnregisterInprocServer(const ClassRegistration& registration, const QString& libraryPath) {
  const HRESULT hr = SafeCall(registration.progId, [&] {
    const QString current = RegisteredLibrary(registration);
    // An empty current means the class is not registered, and deletion still runs so that leftover
    // keys are removed.
    if (!current.isEmpty() && current != libraryPath) {
      Note(QStringLiteral("the class %1 is registered to %2, not to %3: it stays registered")
               .arg(ClassName(registration), current, libraryPath));
      // Returning here counts as success, so the call yields S_OK.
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
        // Closed before the deletion, so this read-only handle no longer refers to the key being
        // removed.
        classes.CloseKey();
        DeleteClassesKey(progIdKey);
      }
    }
  });
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

QString LibraryPathOf(const void* address) {
  Dl_info info{};
  // dladdr returns 0 when no loaded object contains the address.
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  // Made absolute because dli_fname can be the relative path the library was loaded by.
  return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString RegisteredLibrary(const ClassRegistration& registration) {
  registry::Registry classes;
  classes.SetRootKey(registry::RootKey::ClassesRoot);
  // A missing InprocServer32 key gives the empty string, which callers read as not registered.
  if (!classes.OpenKeyReadOnly(ServerKey(registration))) return {};
  return classes.ReadString(QString());
}

}  // namespace tallyfox::com
