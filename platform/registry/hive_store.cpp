#include "platform/registry/hive_store.h"

#include "platform/base/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <utility>

namespace tallyfox::registry {
namespace {

// Holds the store's exclusive file lock for its lifetime.
class StoreLock {
 public:
  explicit StoreLock(const QString& fileName) {
    const QByteArray lockName = QFile::encodeName(fileName + QStringLiteral(".lock"));
    fd_ = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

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
  if (stamp.exists) {
    QFile file(fileName_);
    std::optional<KeyNode> root;
    if (!file.open(QIODevice::ReadOnly)) {
      loadStatus_ = Status::IoFailed;
    } else if (root = ReadStoreFile(file.readAll()); !root) {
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
  const StoreLock lock(fileName_);
  if (!lock.Held()) return Status::IoFailed;
  // Under the lock the file is always reread: a stamp can repeat (coarse
  // times, reused inodes) and a change must start from what is on disk.
  if (const Status status = Refresh(true); status != Status::Ok) return status;
  KeyNode changed = root_;
  if (const Status status = change(changed); status != Status::Ok) return status;
  if (!WriteFileAtomically(fileName_, WriteStoreFile(changed))) return Status::IoFailed;
  root_ = std::move(changed);
  stamp_ = FileStamp::Of(fileName_);
  return Status::Ok;
}

}  // namespace tallyfox::registry
