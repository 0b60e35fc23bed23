#pragma once
// The manifest a publisher signs for each installer: the installer's file
// name, the version it installs and the SHA-256 of its bytes, one field a
// line (LF or CR LF), each once, in this order:
//
//   Name: tfx-update.run
//   Version: 7.2.0.5
//   SHA-256: 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
//
// Signing the manifest, not the bare bytes, binds the installer to its name
// and version, so that an older signed installer cannot pass for a newer
// offer. Total: any other text is no manifest.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace tallyfox {

struct TInstallerManifest {
  QByteArray Name;
  std::uint32_t Version = 0;  // packed, one byte a part
  QByteArray Sha256;          // the 32 bytes of the digest
};

std::optional<TInstallerManifest> ReadInstallerManifest(const QByteArray& text);

}  // namespace tallyfox
