#pragma once
// What the support program knows of the machine it runs on: files below a
// root folder ("/" on a real machine, a fixture tree in tests) and the facts
// libc answers (kernel, effective user, groups, host name) as values, so that
// tests describe a whole machine without touching this one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallyfox::sysinfo {

struct SystemFacts {
  QString root = QStringLiteral("/");
  // uname: system name, release, version text, machine.
  QString kernelName;
  QString kernelRelease;
  QString kernelVersion;
  QString machine;
  unsigned effectiveUid = 0;
  QString userName;  // the effective user's login name; empty when unknown
  QStringList groups;  // names of the process's groups
  QString hostName;

  // The bytes of `relativePath` below the root (at most 1 MiB); nullopt when
  // it cannot be read.
  std::optional<QByteArray> ReadFile(const QString& relativePath) const;
};

// The facts of this machine, read through libc.
SystemFacts ThisMachine();

}  // namespace tallyfox::sysinfo
