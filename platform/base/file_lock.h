#pragma once
// Advisory locks between processes (flock) on lock files.
//
// A lock file is opened without following a link and made with O_EXCL when
// new, only for this user (mode 0600), so no other user can open it, hold
// it or write through it. In a folder other users may write
// (folder_access.h) a link, a named pipe, a folder or another user's file in
// its place is refused, with the reason (root's lock file that no one else
// may open is the administrator's, shared with its group: those who may
// open it take it); in this user's own folders such a
// name, or a lock file others could open, is replaced by a new lock file
// (a folder there is refused). A lock is waited for a bounded time, then
// refused, naming the process that holds it. A refused lock is never
// skipped: its user refuses the work it guards.

#include <QString>

#include <chrono>

namespace tallyfox {

// How long a lock another process holds is waited for.
inline constexpr std::chrono::milliseconds kLockWait{10000};

class FileLock {
 public:
  // Takes the lock on `lockFile` (created when missing), waiting at most
  // `wait` for another holder.
  FileLock(const QString& lockFile, std::chrono::milliseconds wait);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // The open lock file, while held.
  int Descriptor() const { return fd_; }
  const QString& FileName() const { return fileName_; }
  // Why the lock is not held: "Cannot lock "<file>": <reason>", the reason
  // the system's, the name's ("Is a symbolic link, not a regular file", "Is
  // owned by bob, not by you") or the holder's ("it is held by process 1234
  // of bob"). Empty while held.
  const QString& Refusal() const { return refusal_; }
  // Refused because another process holds the lock.
  bool Busy() const { return busy_; }

 private:
  // In this order: taking the lock (fd_) sets the refusal and busy_.
  QString fileName_;
  QString refusal_;
  bool busy_ = false;
  int fd_ = -1;
};

// The lock on a file's companion lock file "<file>.lock", so that writers of
// one file in several processes take turns.
class CompanionFileLock : public FileLock {
 public:
  explicit CompanionFileLock(const QString& fileName, std::chrono::milliseconds wait = kLockWait);
};

// Who holds a lock on the file (device, inode), as the kernel's lock table
// says: "process 1234 of bob"; empty when no one does or it is not known.
QString LockHolder(unsigned long long device, unsigned long long inode);

}  // namespace tallyfox
