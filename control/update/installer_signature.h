#pragma once
// The check an installer passes before it is started, in the control and
// again in the privileged install program: the publisher's Ed25519 key signs
// the installer's manifest (installer_manifest.h; the 64 bytes of the
// detached signature), the manifest names the installer offered at a version
// no older than the offer's and newer than the installed one, and the
// installer's bytes have the manifest's size and SHA-256. The installer is
// read once, from an open descriptor, in blocks.

#include "control/update/installer_manifest.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tallyfox {

// Results, as the platform's trust verification numbers them.
inline constexpr int kSignatureMissing = static_cast<int>(0x800B0100);   // no or malformed signature or manifest
inline constexpr int kSignatureMismatch = static_cast<int>(0x80096010);  // signed otherwise or altered
inline constexpr int kPublisherUnknown = static_cast<int>(0x800B0004);   // no (usable) publisher key
inline constexpr int kInstallerNotOffered = static_cast<int>(0x800B0110);  // another name, or not a newer version

// What the offer expects of the installer.
struct TInstallerOffer {
  QByteArray Name;
  std::uint32_t Version = 0;  // packed; the manifest's may be this or newer
  // The installed product's packed version: the manifest's must be newer,
  // or equal when ReinstallSameVersion is set.
  std::uint32_t Installed = 0;
  bool ReinstallSameVersion = false;
};

// The outcome of a check: Result 0 and the signed manifest, or one of the
// results above and a sentence (no capital, no full stop) saying why.
struct TInstallerCheck {
  int Result = 0;
  QString Reason;
  TInstallerManifest Manifest;
};

// Whether `pem` holds an Ed25519 public key.
bool IsUsablePublisherKey(const QByteArray& pem);

// The signature of the manifest and what it says against the offer.
TInstallerCheck VerifyManifest(const QByteArray& manifest, const QByteArray& signature,
                               const QByteArray& publisherKeyPem, const TInstallerOffer& offer);

// Whether what remains to be read from `installer` (an open descriptor) has
// the size and digest of `manifest`; Result 0 or kSignatureMismatch.
TInstallerCheck CheckInstallerBytes(int installer, const TInstallerManifest& manifest);

// Both checks: the manifest, then the installer read from `installer`.
TInstallerCheck VerifyInstaller(int installer, const QByteArray& manifest, const QByteArray& signature,
                                const QByteArray& publisherKeyPem, const TInstallerOffer& offer);

}  // namespace tallyfox
