#pragma once
// Replacing a file's content atomically: the bytes go to a temporary file in
// the same folder, which is synced to disk and then renamed over the file, so
// a crash or a full disk leaves either the old or the new content, never a
// mix. The folder must exist; it is never created here.
//
// In a folder no other user can write (folder_access.h), a path that is a
// symbolic link keeps its link: the link's final target is replaced, with
// the temporary file in the target's folder, and a file with more than one
// hard link keeps its links: once the temporary copy is synced, the file is
// rewritten in place (its space reserved first, so a full disk leaves it
// whole) and the copy removed; a crash during that rewrite leaves the
// complete new content in the copy. In a folder others may write, where any
// name may be a plant, a link is refused, a file of another user is refused
// ("Is owned by bob, not by you"), and only the name itself is replaced,
// never written through; a file of root's there that root lets this user
// write (the administrator shares it with a group) keeps its owner and mode
// and is rewritten in place as a hard-linked file is. The temporary
// file is named "<name>.tmp-<pid>-XXXXXX"; copies of that naming left by a
// process that no longer runs (killed between writing and renaming) are
// removed at the next write of the file. A new file gets the usual mode of
// new files (0666 less the umask); a replaced file keeps its mode, and a
// file without write permission is refused (for root too: one that grants
// no one write permission), as is a target that exists and is not a regular
// file (a folder, a named pipe, a device, a socket).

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

// Whether a write follows links as the folder allows (above), or treats
// every folder as one others may write: the public documents folder, where
// the installation's files lie, is treated so wherever it is.
enum class LinkPolicy { Follow, Refuse };

// Writes `bytes` to `path`; on failure the old file is untouched.
FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                    LinkPolicy links = LinkPolicy::Follow);

// Why a write of `path` would be refused as things stand (a link or another
// user's file in a folder others may write, a read-only file or folder);
// empty when it would be made.
QString WriteRefusalOf(const QString& path, LinkPolicy links = LinkPolicy::Follow);

// The file a write of `path` replaces: `path` itself, or the final target
// when it is a symbolic link (relative links resolve against their folder),
// followed only through folders no other user can write.
QString WriteTargetOf(const QString& path);

// Test seam: runs after the temporary file is written and before it is synced
// and renamed, with the final path. A test makes it throw or end the process
// to stand for a crash at the worst moment. An empty function removes it.
void SetBeforeRenameHook(std::function<void(const QString& path)> hook);

}  // namespace tallyfox
