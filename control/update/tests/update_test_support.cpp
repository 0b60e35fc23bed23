/*
 * Gives the update tests files read whole, Ed25519 signatures, fresh key pairs in PEM form,
 * installer manifests and the real installer launcher, all built on OpenSSL and Qt. A key pair
 * from NewKeyPair can be passed to SignWithKey as PEM text. Manifest describes an installer's
 * bytes by their size and SHA-256.
 */
#include "control/update/tests/update_test_support.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace tallyfox::testing {
namespace {

// The pointer refers to the BIO's own buffer, so the bytes are copied here before the caller frees
// the BIO.
QByteArray BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return QByteArray(data, static_cast<qsizetype>(size));
}

}  // namespace

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A missing or unreadable file gives an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray SignWithKey(const QByteArray& message, const QByteArray& pem) {
  BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  // An Ed25519 signature is 64 bytes. The size is passed in as the buffer's capacity and written
  // back by EVP_DigestSign.
  QByteArray signature(64, '\0');
  size_t size = static_cast<size_t>(signature.size());
  // Ed25519 takes no separate digest, so the digest argument is null and the message is signed in
  // one call.
  EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
  EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                 reinterpret_cast<const unsigned char*>(message.constData()), static_cast<size_t>(message.size()));
  EVP_MD_CTX_free(context);
  EVP_PKEY_free(key);
  return signature;
}

QByteArray Sign(const QByteArray& message, const QString& keyFile) { return SignWithKey(message, ReadAll(keyFile)); }

std::pair<QByteArray, QByteArray> NewKeyPair() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  BIO* privateBio = BIO_new(BIO_s_mem());
  BIO* publicBio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(privateBio, key, nullptr, nullptr, 0, nullptr, nullptr);
  PEM_write_bio_PUBKEY(publicBio, key);
  // Both texts are copied out before their BIOs are freed.
  std::pair<QByteArray, QByteArray> pair{BioText(privateBio), BioText(publicBio)};
  BIO_free(privateBio);
  BIO_free(publicBio);
  EVP_PKEY_free(key);
  return pair;
}

QByteArray Manifest(const QByteArray& name, const QByteArray& version, const QByteArray& installer,
                    const QByteArray& kind) {
  // For example, a 3-byte installer gives "Size: 3", followed by its SHA-256 as lowercase hex.
  return "Name: " + name + "\nVersion: " + version + "\nKind: " + kind + "\nSize: " +
         QByteArray::number(installer.size()) + "\nSHA-256: " +
         QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex() + "\n";
}

InstallerLauncher& RealLauncher() {
  // Installing null makes CurrentInstallerLauncher return the real launcher. The launcher that the
  // first call handed back is then put back, so a test's own launcher stays installed.
  InstallerLauncher* installed = SetInstallerLauncher(nullptr);
  InstallerLauncher& real = CurrentInstallerLauncher();
  SetInstallerLauncher(installed);
  return real;
}

}  // namespace tallyfox::testing
