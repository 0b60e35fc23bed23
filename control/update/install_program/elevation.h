#pragma once
// Whether the install program runs with rights its caller does not have, and
// what it then trusts: nothing of the environment its caller gave it.

namespace tallyfox {

// The package tool that installs a Debian package installer.
inline constexpr char kDpkgProgram[] = "/usr/bin/dpkg";
// The search path of the installer when the program is elevated.
inline constexpr char kFixedPath[] = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

// True when the effective user is root on behalf of another: a real user
// other than root, a caller (the parent process) of another user, or the
// marks pkexec, sudo and doas leave.
bool IsElevated();

// Clears the environment but for the fixed PATH, and fixes the machine store
// at its own place.
void IgnoreTheEnvironment();

}  // namespace tallyfox
