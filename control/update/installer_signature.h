#pragma once
// The check a downloaded installer passes before it is started: a detached
// Ed25519 signature (the 64 bytes of "<installer>.sig") by the publisher's
// key over the whole file.

#include <QByteArray>
#include <QString>

namespace tallyfox {

// Results, as the platform's trust verification numbers them.
inline constexpr int kSignatureMissing = static_cast<int>(0x800B0100);   // no or malformed signature
inline constexpr int kSignatureMismatch = static_cast<int>(0x80096010);  // signed otherwise or altered
inline constexpr int kPublisherUnknown = static_cast<int>(0x800B0004);   // no (usable) publisher key

// 0 when `signatureFile` holds the publisher's signature of `file`;
// otherwise one of the results above.
int VerifyInstallerSignature(const QString& file, const QString& signatureFile, const QByteArray& publisherKeyPem);

}  // namespace tallyfox
