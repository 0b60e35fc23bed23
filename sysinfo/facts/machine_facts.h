#pragma once
// The facts the support window shows, each read from the machine's own
// answers; what the machine does not tell stays empty (or "Unknown" where
// the window has always said so).

#include <QString>

namespace tallyfox::sysinfo {

struct SystemFacts;

struct MachineFacts {
  QString operatingSystem;  // OperatingSystemText
  QString kernelName;
  QString kernelMajorVersion;  // first number of the release
  QString kernelMinorVersion;  // second number of the release
  QString kernelRelease;
  QString kernelVersion;
  bool is64Bit = false;
  QString totalMemory;  // "15936 MB"
  QString availableMemory;
  bool administrator = false;
  QString userName;  // "Unknown" when the machine does not know the user
  QString computerName;
};

MachineFacts GatherMachineFacts(const SystemFacts& facts);

// Effective uid 0, or a member of "sudo", "wheel" or "admin".
bool IsAdministrator(const SystemFacts& facts);
// Whether the kernel's machine (uname) is a 64-bit architecture.
bool Is64BitMachine(const QString& machine);

}  // namespace tallyfox::sysinfo
