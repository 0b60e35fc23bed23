#pragma once
// Reading a file whole, for every reader of a file's full content: only a
// regular file is read (a device, a FIFO or a folder is refused before any
// read, so nothing blocks or reads without end), and only up to a stated
// size, so a damaged or hostile file cannot exhaust the memory.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tallyfox {

struct WholeFile {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
  Status status = Status::Missing;
  QByteArray bytes;
  // Empty when Ok; else why the file was not read, for the caller's message
  // that names it: the system's reason, "Not a regular file" or "larger than
  // the 1024 bytes allowed".
  QString reason;
  explicit operator bool() const { return status == Status::Ok; }
};

// Why a file of this type (st_mode) is not read or replaced: "Is a named
// pipe, not a regular file", the system's text for a folder, ...
QString NotRegularReason(unsigned mode);

// The file's bytes, at most `maxBytes` of them. They are read into
// `buffer`'s memory when it has room (its content is dropped), so a reader
// of a large file that it reads again and again touches no fresh memory.
WholeFile ReadWholeFile(const QString& path, std::int64_t maxBytes, QByteArray buffer = {});

// The same for a file already open for reading (the caller closes it).
WholeFile ReadOpenFile(int fd, std::int64_t maxBytes, QByteArray buffer = {});

// Whether the regular file at `path` holds exactly `bytes`. Read in small
// pieces: checking that a large file is unchanged costs no copy of it.
bool FileHolds(const QString& path, const QByteArray& bytes);

// For a file another library reads (a sound): Ok when `path` is a regular
// file of at most `maxBytes`, without opening it.
WholeFile::Status CheckWholeFile(const QString& path, std::int64_t maxBytes);

}  // namespace tallyfox
