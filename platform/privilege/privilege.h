#pragma once
// What a program of ours trusts when it runs with an effective user id of 0:
// nothing that another user could have chosen for it. A root shell keeps a
// user's environment (`su` without "-", `sudo -E`), so root
// - ignores every TALLYFOX_* folder variable (and XDG_CONFIG_HOME, where its
//   registry store looks for its user hive), unless the program was given
//   "--root DIR" (a staging root) and the variable names DIR or a folder
//   below it;
// - runs its helpers through a fixed PATH;
// - loads no library and reads no store (and so no publisher key or class
//   registration) from a file that another user owns or could replace: the
//   file and every folder above it must be root's and writable by nobody
//   else (a sticky folder, such as /tmp, passes: no other user can replace
//   root's entry in it).
// An ordinary user's programs run with that user's own rights and take the
// variables as they are.

#include <QString>

namespace tallyfox::privilege {

// The search path of every program run as root, and of what it runs.
inline constexpr char kFixedPath[] = "/usr/sbin:/usr/bin:/sbin:/bin";

bool RunsAsRoot();

// Every program's first step: a leading "--root DIR" is taken out of the
// arguments and names the staging root, and root's PATH becomes kFixedPath.
// Returns why the program must not go on (an unusable DIR), else empty.
QString StartProgram(int& argc, char** argv);

// The staging root in place of the option, for test processes; empty for none.
void SetStagingRoot(const QString& folder);
QString StagingRoot();

// The folder that the environment variable names, or `fixed` when it is
// unset or root may not take it. Cleaned, with "/" separators.
QString FolderVariable(const char* variable, const QString& fixed);

// Why root must not load or read `path` (naming the file or folder that
// another user owns or can write); empty when it may, and always for an
// ordinary user.
QString UntrustedBecause(const QString& path);

}  // namespace tallyfox::privilege
