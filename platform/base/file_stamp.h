#pragma once
// What identifies one version of a file on disk: a file that was replaced
// (renamed over), rewritten or removed has another stamp. The stores that keep
// a file in memory compare stamps to see another writer's change.

#include <QString>

#include <cstdint>

namespace tallyfox {

struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;

  static FileStamp Of(const QString& path);
  bool operator==(const FileStamp&) const = default;
};

}  // namespace tallyfox
