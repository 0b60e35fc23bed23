#pragma once
// An advisory lock between processes on a file's companion lock file
// ("<file>.lock", created when missing): held from construction to
// destruction, so writers of one file in several processes take turns.

#include <QString>

namespace tallyfox {

class CompanionFileLock {
 public:
  // Waits for the lock; Held() is false when the lock file cannot be made.
  explicit CompanionFileLock(const QString& fileName);
  ~CompanionFileLock();
  CompanionFileLock(const CompanionFileLock&) = delete;
  CompanionFileLock& operator=(const CompanionFileLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tallyfox
