#pragma once
// The check an installer passes before it is started, in the control and
// again in the privileged install program: the publisher's Ed25519 key signs
// the installer's manifest (installer_manifest.h; the 64 bytes of the
// detached signature), the manifest names the installer offered at a version
// no older than the offer's, and the installer's bytes have the manifest's
// SHA-256. The installer is read once, from an open descriptor, in blocks.

#include <QByteArray>

#include <cstdint>

namespace tallyfox {

// Results, as the platform's trust verification numbers them.
inline constexpr int kSignatureMissing = static_cast<int>(0x800B0100);   // no or malformed signature or manifest
inline constexpr int kSignatureMismatch = static_cast<int>(0x80096010);  // signed otherwise or altered
inline constexpr int kPublisherUnknown = static_cast<int>(0x800B0004);   // no (usable) publisher key
inline constexpr int kInstallerNotOffered = static_cast<int>(0x800B0110);  // signed for another name or an older version

// What the offer expects of the installer.
struct TInstallerOffer {
  QByteArray Name;
  std::uint32_t Version = 0;  // packed; the manifest's may be this or newer
};

// Whether `pem` holds an Ed25519 public key.
bool IsUsablePublisherKey(const QByteArray& pem);

// 0 when the installer read from `installer` (an open descriptor, read from
// its current offset to its end) passes the check; otherwise one of the
// results above.
int VerifyInstaller(int installer, const QByteArray& manifest, const QByteArray& signature,
                    const QByteArray& publisherKeyPem, const TInstallerOffer& offer);

}  // namespace tallyfox
