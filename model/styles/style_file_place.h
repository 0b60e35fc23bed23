#pragma once
// Where the style-set file is read and written. The installation's default
// set is "StyleSets.ini" in "Quenbridge/Tallyfox XL" of the public documents
// folder: root's, read by every user. While styles are not shared, a user's
// changes to it go to a copy of the user's own, the same file name in
// "Quenbridge/Tallyfox XL" of the user's documents folder, which from then on
// is read in its place; the stored style file still names the default, as
// other installations expect. Any other style file, and every file while
// styles are shared, is read and written where it is named.
//
// A file in the public documents folder, which every user may write, is
// opened as a shared file (platform/base/shared_file.h).

#include <QString>

namespace tallyfox {

QString DefaultStyleFile();
// The user's own copy of the default set.
QString PersonalStyleFile();
// The file a load of `styleFile` reads.
QString StyleFileToRead(const QString& styleFile, bool shared);
// The file a save of `styleFile` writes; the personal copy's folder is
// created when it is missing.
QString StyleFileForWriting(const QString& styleFile, bool shared);
// `path` lies in the public documents folder.
bool IsInPublicFolder(const QString& path);
// Why this user cannot change the style set `path` of the public documents
// folder, with what the administrator does to let them: the installation's
// set is root's, and the members of its group may change it ("Permission
// denied. Only the members of the group "tallyfox" may change the shared
// style set; an administrator adds a user to it with: adduser USER
// tallyfox"). Empty when it can be changed or lies elsewhere.
QString SharedStyleFileRefusal(const QString& path);

}  // namespace tallyfox
