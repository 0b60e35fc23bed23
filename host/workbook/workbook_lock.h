#pragma once
// The lock a host holds on the workbook it has open, as office programs do:
// a lock file beside the workbook (".~lock.<name>#") holding who has it
// open, locked (flock) for as long as the host keeps the workbook. A host
// that ends in any way releases the lock with its process; a lock file left
// behind that nobody holds is taken over.
//
// The lock is on the file itself, whatever name it is opened by: the lock
// file is named after the workbook's resolved path (symbolic links followed,
// in the folder the file really is in), and the workbook file is locked as
// well (flock on its inode), which every hard link of it shares.

#include "platform/base/file_lock.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace tallyfox::host {

class WorkbookLock {
 public:
  // Takes the lock of the workbook at `path`. Raises EWorkbookFileError
  // naming the holder when another process holds it, and with the reason
  // when the lock file cannot be made or taken (a link, a named pipe or
  // another user's file in its place: file_lock.h).
  static std::unique_ptr<WorkbookLock> Take(const QString& path);
  // Locks the file now at `path` after a save replaced it with a new inode.
  void Follow(const QString& path);
  // Releases the lock and removes the lock file.
  ~WorkbookLock();
  WorkbookLock(const WorkbookLock&) = delete;
  WorkbookLock& operator=(const WorkbookLock&) = delete;

  // The lock file of the workbook at `path`.
  static QString LockFileOf(const QString& path);
  // Who holds a lock, from its lock file's first bytes ("user on host
  // (process N)" as this host writes it; another program may write
  // anything): one line, control characters made blanks, "another program"
  // when nothing is left.
  static QString HolderText(const QByteArray& bytes);

 private:
  WorkbookLock(FileLock lock, int bookFd);
  FileLock lock_;
  int bookFd_;  // the workbook itself, locked; -1 while it does not exist
};

}  // namespace tallyfox::host
