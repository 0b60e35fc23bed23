#pragma once
// Replacing a file's content atomically: the bytes go to a temporary file in
// the same folder, which is synced to disk and then renamed over the file, so
// a crash or a full disk leaves either the old or the new content, never a
// mix. The folder must exist; it is never created here.

#include <QByteArray>
#include <QString>

#include <functional>

namespace tallyfox {

// True when `path` now holds `bytes`; false when it could not be written
// (missing folder, no rights, disk full), and the old file is then untouched.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Test seam: runs after the temporary file is written and before it is synced
// and renamed, with the final path. A test makes it throw or end the process
// to stand for a crash at the worst moment. An empty function removes it.
void SetBeforeRenameHook(std::function<void(const QString& path)> hook);

}  // namespace tallyfox
