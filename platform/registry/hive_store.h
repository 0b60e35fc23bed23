#pragma once
// One hive's store file, shared by the process (one object per file).
//
// Reads use the keys as last read and reread the file when another writer
// has replaced it. A change takes the store's file lock (flock on
// "<file>.lock", so other processes wait), rereads the file, applies the
// change and replaces the file atomically; a change that fails or cannot be
// saved leaves the file as it was, and the keys are read from it again. The
// file's folder is created by the
// first change. A missing file is an empty hive; a file that is not a store
// makes every read and change fail with Status::Corrupt and is never replaced.

#include "platform/base/file_stamp.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/registry_types.h"

#include <QString>

#include <functional>
#include <memory>

namespace tallyfox::registry {

class HiveStore {
 public:
  static std::shared_ptr<HiveStore> ForFile(const QString& fileName);

  HiveStore(const HiveStore&) = delete;
  HiveStore& operator=(const HiveStore&) = delete;

  const QString& FileName() const { return fileName_; }

  // The hive's root key, valid until the next call on this store.
  Status Read(const KeyNode*& root);
  // Runs `change` on the keys as on disk; when it returns Ok they are saved.
  Status Modify(const std::function<Status(KeyNode& root)>& change);

 private:
  explicit HiveStore(QString fileName);
  // Rereads the file when its stamp changed; with `force` whenever it no
  // longer holds the bytes last read or written.
  Status Refresh(bool force);
  // Empties the keys, with `status` as the result of the load.
  Status Forget(Status status);

  QString fileName_;
  KeyNode root_;
  // The file's content that root_ was read from or written as.
  QByteArray bytes_;
  FileStamp stamp_;
  Status loadStatus_ = Status::Ok;
  bool loaded_ = false;
};

}  // namespace tallyfox::registry
