// A hive file takes any bytes: it is refused, or its keys restore into a key
// of a scratch store, and that key saved again gives a file of the same keys.
#include "platform/registry/hive_files.h"
#include "platform/registry/store_locations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace tallyfox::registry;

QByteArray Contents(KeyNode tree) {
  tree.access = access::kAllAccess;  // a restore keeps the key's own rights
  return WriteStoreFile(tree);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // In memory where the system has it: every restore and save syncs its file.
  static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/hive-fuzz-XXXXXX")
                                                                          : QDir::tempPath() + "/hive-fuzz-XXXXXX");
  static const bool located = [] {
    SetStoreLocations(StoreLocations{folder.filePath("user"), folder.filePath("machine")});
    return true;
  }();
  (void)located;
  const QString input = folder.filePath("input.hive");
  const QString saved = folder.filePath("saved.hive");
  QFile::remove(saved);
  {
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  KeyNode tree;
  if (ReadHiveFile(input, tree) != Status::Ok) return 0;
  KeyHandle key;
  if (KeyHandle::Predefined(RootKey::CurrentUser).Create(u"Restored", access::kAllAccess, key) != Status::Ok) {
    std::abort();
  }
  if (RestoreKeyFromFile(key, input) != Status::Ok || SaveKeyToFile(key, saved) != Status::Ok) std::abort();
  KeyNode reread;
  if (ReadHiveFile(saved, reread) != Status::Ok || Contents(reread) != Contents(tree)) std::abort();
  return 0;
}
