#pragma once
// The manifest a publisher signs for each installer: the installer's file
// name, the version it installs, what kind of installer it is, its size in
// bytes and the SHA-256 of its bytes, one field a line (LF or CR LF), each
// once, in this order:
//
//   Name: tfx-update.run
//   Version: 7.2.0.5
//   Kind: program
//   Size: 5123456
//   SHA-256: 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
//
// Kind is "program" (an executable file or a script, run as it is) or "deb"
// (a Debian package, installed with the system's package tool). Size is at
// most 1 GiB. Signing the manifest, not the bare bytes, binds the installer to
// its name, version and kind, so that an older signed installer cannot pass
// for a newer offer. Total: any other text is no manifest.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace tallyfox {

enum class TInstallerKind { Program, DebianPackage };

// The largest installer a manifest may announce.
inline constexpr std::int64_t kInstallerCeiling = std::int64_t(1) << 30;

struct TInstallerManifest {
  QByteArray Name;
  std::uint32_t Version = 0;  // packed, one byte a part
  TInstallerKind Kind = TInstallerKind::Program;
  std::int64_t Size = 0;
  QByteArray Sha256;  // the 32 bytes of the digest
};

std::optional<TInstallerManifest> ReadInstallerManifest(const QByteArray& text);

}  // namespace tallyfox
