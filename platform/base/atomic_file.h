#pragma once
// Replacing a file's content atomically: the bytes go to a temporary file in
// the same folder, which is synced to disk and then renamed over the file, so
// a crash or a full disk leaves either the old or the new content, never a
// mix. The folder must exist; it is never created here.
//
// A path that is a symbolic link keeps its link: the link's final target is
// replaced, with the temporary file in the target's folder. A file with more
// than one hard link keeps its links: once the temporary copy is synced, the
// file is rewritten in place (its space reserved first, so a full disk
// leaves it whole) and the copy removed; a crash during that rewrite leaves
// the complete new content in the copy. The temporary
// file is named "<name>.tmp-<pid>-XXXXXX"; copies of that naming left by a
// process that no longer runs (killed between writing and renaming) are
// removed at the next write of the file. A new file gets the usual mode of
// new files (0666 less the umask); a replaced file keeps its mode, and a
// file without write permission is refused, as is a target that exists and
// is not a regular file (a folder, a named pipe, a device, a socket).

#include <QByteArray>
#include <QString>

#include <functional>

namespace tallyfox {

// What a write did: Ok, or the system's reason it failed ("Permission
// denied", "No space left on device", ...). Converts to true on success.
struct FileWriteResult {
  QString reason;
  bool ok = false;
  explicit operator bool() const { return ok; }
};

// Whether a write goes through a symbolic link at `path` to its target (and
// rewrites a file of several hard links in place), or refuses a symbolic
// link ("Is a symbolic link") and replaces only the name `path` itself: a
// folder other users may write can hold a link planted to a file of this user.
enum class LinkPolicy { Follow, Refuse };

// Writes `bytes` to `path`; on failure the old file is untouched.
FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                    LinkPolicy links = LinkPolicy::Follow);

// The file a write of `path` replaces: `path` itself, or the final target
// when it is a symbolic link (relative links resolve against their folder).
QString WriteTargetOf(const QString& path);

// Test seam: runs after the temporary file is written and before it is synced
// and renamed, with the final path. A test makes it throw or end the process
// to stand for a crash at the worst moment. An empty function removes it.
void SetBeforeRenameHook(std::function<void(const QString& path)> hook);

}  // namespace tallyfox
