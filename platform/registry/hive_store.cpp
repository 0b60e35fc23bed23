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
  const bool wasRead = loaded_ && loadStatus_ == Status::Ok && !bytes_.isEmpty();
  stamp_ = stamp;
  loaded_ = true;
  if (stamp.exists && !privilege::UntrustedBecause(fileName_).isEmpty()) {
    // Root takes no keys (a publisher key, a class's library) that another user could have put there.
    return Forget(Status::IoFailed);
  }
  if (!stamp.exists) return Forget(Status::Ok);
  // A file that still holds what was last read or written is not parsed
  // again: comparing costs a small part of reading a large hive.
  if (wasRead && FileHolds(fileName_, bytes_)) return loadStatus_ = Status::Ok;
  WholeFile file = ReadWholeFile(fileName_, kMaxStoreFileBytes, std::exchange(bytes_, QByteArray()));
  if (file.status == WholeFile::Status::Unreadable) return Forget(Status::IoFailed);
  std::optional<KeyNode> root = file ? ReadStoreFile(file.bytes) : std::nullopt;
  if (!root) return Forget(Status::Corrupt);
  root_ = std::move(*root);
  bytes_ = std::move(file.bytes);
  return loadStatus_ = Status::Ok;
}

Status HiveStore::Forget(Status status) {
  root_ = KeyNode();
  bytes_.clear();
  return loadStatus_ = status;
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
  // Under the lock the file's content is always checked: a stamp can repeat
  // (coarse times, reused inodes) and a change must start from what is on disk.
  if (const Status status = Refresh(true); status != Status::Ok) return status;
  // The change works on the keys in memory, not on a copy: a copy of a
  // large hive costs as much as reading it. When it fails or cannot be
  // saved, the keys are read from the file again at the next use.
  Status status = change(root_);
  // The file's bytes as read give way to the new ones, in the same memory.
  QByteArray written = std::move(bytes_);
  bytes_ = QByteArray();
  if (status == Status::Ok) {
    WriteStoreFile(root_, written);
    if (!WriteFileAtomically(fileName_, written)) status = Status::IoFailed;
  }
  if (status != Status::Ok) {
    loaded_ = false;
    return status;
  }
  stamp_ = FileStamp::Of(fileName_);
  bytes_ = std::move(written);
  return Status::Ok;
}

}  // namespace tallyfox::registry
