#pragma once
// What the web update's tests share: files read whole, the publisher's
// signature and the manifest of an installer, and the real launcher.

#include "control/update/installer_launcher.h"

#include <QByteArray>
#include <QString>

namespace tallyfox::testing {

QByteArray ReadAll(const QString& path);
// The 64-byte Ed25519 signature of `message` by the private key (PEM) `pem`.
QByteArray SignWithKey(const QByteArray& message, const QByteArray& pem);
// The same by the private key in `keyFile`.
QByteArray Sign(const QByteArray& message, const QString& keyFile);
// A new Ed25519 key pair: the private key's PEM and the public key's.
std::pair<QByteArray, QByteArray> NewKeyPair();
QByteArray Manifest(const QByteArray& name, const QByteArray& version, const QByteArray& installer,
                    const QByteArray& kind = "program");
// The real launcher, whatever launcher a test has installed.
InstallerLauncher& RealLauncher();

}  // namespace tallyfox::testing
