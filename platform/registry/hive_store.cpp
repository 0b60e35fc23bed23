#include "platform/registry/hive_store.h"

#include "platform/base/atomic_file.h"
#include "platform/base/file_lock.h"
#include "platform/base/whole_file.h"
#include "platform/privilege/privilege.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <utility>

namespace tallyfox::registry {
namespace {

// The largest store file read: far beyond any real hive.
constexpr std::int64_t kMaxStoreFileBytes = std::int64_t{256} << 20;

}  // namespace

std::shared_ptr<HiveStore> HiveStore::ForFile(const QString& fileName) {
  static std::map<QString, std::shared_ptr<HiveStore>> stores;
  std::shared_ptr<HiveStore>& store = stores[QDir::cleanPath(QFileInfo(fileName).absoluteFilePath())];
  if (!store) store = std::shared_ptr<HiveStore>(new HiveStore(fileName));
  return store;
}

HiveStore::HiveStore(QString fileName) : fileName_(std::move(fileName)) {}

Status HiveStore::Refresh(bool force) {
  const FileStamp stamp = FileStamp::Of(fileName_);
  if (loaded_ && !force && stamp == stamp_) return loadStatus_;
  root_ = KeyNode();
  loadStatus_ = Status::Ok;
  if (stamp.exists && !privilege::UntrustedBecause(fileName_).isEmpty()) {
    // Root takes no keys (a publisher key, a class's library) that another user could have put there.
    loadStatus_ = Status::IoFailed;
  } else if (stamp.exists) {
    const WholeFile file = ReadWholeFile(fileName_, kMaxStoreFileBytes);
    std::optional<KeyNode> root;
    if (file.status == WholeFile::Status::Unreadable) {
      loadStatus_ = Status::IoFailed;
    } else if (root = file ? ReadStoreFile(file.bytes) : std::nullopt; !root) {
      loadStatus_ = Status::Corrupt;
    } else {
      root_ = std::move(*root);
    }
  }
  stamp_ = stamp;
  loaded_ = true;
  return loadStatus_;
}

Status HiveStore::Read(const KeyNode*& root) {
  const Status status = Refresh(false);
  root = &root_;
  return status;
}

Status HiveStore::Modify(const std::function<Status(KeyNode& root)>& change) {
  if (!QDir().mkpath(QFileInfo(fileName_).absolutePath())) return Status::IoFailed;
  const CompanionFileLock lock(fileName_);
  if (!lock.Held()) return Status::IoFailed;
  // Under the lock the file is always reread: a stamp can repeat (coarse
  // times, reused inodes) and a change must start from what is on disk.
  if (const Status status = Refresh(true); status != Status::Ok) return status;
  // The change works on the keys in memory, not on a copy: a copy of a
  // large hive costs as much as reading it. When it fails or cannot be
  // saved, the keys are read from the file again at the next use.
  Status status = change(root_);
  if (status == Status::Ok && !WriteFileAtomically(fileName_, WriteStoreFile(root_))) status = Status::IoFailed;
  if (status != Status::Ok) {
    loaded_ = false;
    return status;
  }
  stamp_ = FileStamp::Of(fileName_);
  return Status::Ok;
}

}  // namespace tallyfox::registry
