#pragma once
// Whether a folder is one that other users can write: the public documents
// folder, a project folder of mode 0777 or 1777, the temporary folder, any
// folder of another user's. Anything at a name in such a folder may have
// been put there by someone else (a link to a file of this user's, a named
// pipe, a file of their own), so every file the system creates, writes or
// locks there is opened without following links and refused unless it is a
// regular file of this user's (platform/base/atomic_file.h, file_lock.h). In
// the user's own folders (and root's, for root) no one else can plant a
// name, and a link there is followed.

#include <QString>

#include <sys/types.h>

struct stat;

namespace tallyfox {

// A folder with these facts can be written by a user other than this one
// (the effective user) and root: it is owned by another user, or its mode
// lets others write it, or a group write it other than root's or this
// user's own private group (the group of this user's name with no members).
bool OthersMayWrite(const struct stat& folder);

// The folder that holds the name `path` (the path's folder, links in it
// followed) can be written by other users; a folder that cannot be looked
// at counts as one.
bool OthersMayWriteFolderOf(const QString& path);

// The name of the user `uid`, or "user N" when it has none.
QString UserName(uid_t uid);

}  // namespace tallyfox
