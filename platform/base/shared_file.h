#pragma once
// Files in a folder that every user of the machine may write (the public
// documents folder: sticky, as /tmp). Anyone may have put a file or a link
// there, so such a file is trusted only when it is a regular file reached
// without following a link at its name and with no other name (hard link),
// owned by the administrator (root) or by this user, and, unless it is this
// user's own, writable by no one but root and the group root gave it (the
// members the administrator shares the file with). A write never follows a
// link there and replaces only a trusted file.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "platform/base/atomic_file.h"
#include "platform/base/whole_file.h"

struct stat;

namespace tallyfox {

// Why a file with these facts is not trusted ("Is owned by user 1001, not by
// root or by you"); empty when it is.
QString UntrustedReason(const struct stat& info);

// As ReadWholeFile, and refused (NotRegular) unless the file is trusted.
WholeFile ReadSharedFile(const QString& path, std::int64_t maxBytes);

// As WriteFileAtomically, without following a link at `path`; an existing
// file that is not trusted is refused and left as it is.
FileWriteResult WriteSharedFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace tallyfox
