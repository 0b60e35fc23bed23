#pragma once
// A file's bytes, read and written directly, for tests that check exactly
// what a store put on disk or hand it a file of their own.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tallyfox::testing_support {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file now holds exactly `bytes`.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace tallyfox::testing_support
