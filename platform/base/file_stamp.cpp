/*
 * Fills a FileStamp from stat, which follows links; when stat fails the default stamp (not
 * existing, every number zero) is returned.
 */
#include "platform/base/file_stamp.h"

#include <QFile>

#include <sys/stat.h>

namespace tallyfox {

FileStamp FileStamp::Of(const QString& path) {
  struct stat info {};
  FileStamp stamp;
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::int64_t>(info.st_size);
  // One nanosecond count: 2 s and 500 ns give 2000000500.
  stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace tallyfox
