#include "platform/base/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace tallyfox {
namespace {

std::function<void(const QString&)>& BeforeRenameHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

// Makes the rename itself durable: the folder's entry is synced as well.
void SyncFolderOf(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes a temporary file beside the target, syncs it on commit and
  // renames it over the target; dropping it without commit removes the
  // temporary file and leaves the target as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size() || !file.flush()) return false;
  if (BeforeRenameHook()) BeforeRenameHook()(path);
  if (!file.commit()) return false;
  SyncFolderOf(path);
  return true;
}

void SetBeforeRenameHook(std::function<void(const QString& path)> hook) {
  BeforeRenameHook() = std::move(hook);
}

}  // namespace tallyfox
