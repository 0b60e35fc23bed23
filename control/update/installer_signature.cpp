/*
 * Verifies an installer in two stages. VerifyManifest checks the Ed25519 signature over the exact
 * manifest bytes with OpenSSL, then parses the manifest and compares its name and version with the
 * offer. CheckInstallerBytes streams the installer's descriptor through SHA-256 and compares the
 * size and digest with that signed manifest. VerifyInstaller runs the two in this order and stops
 * at the first refusal, so the installer is read only after its manifest has passed.
 */
#include "control/update/installer_signature.h"

#include "foundation/version/get_ver.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace tallyfox {
namespace {

constexpr qsizetype kEd25519SignatureSize = 64;
constexpr std::size_t kReadBlock = 64 * 1024;

// These deleters let each unique_ptr free its OpenSSL object on every early return.
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Keeps the parsed public key only when its type is Ed25519. An empty text, a text that does not
// parse, or a key of any other type gives null.
std::unique_ptr<EVP_PKEY, KeyDeleter> PublisherKey(const QByteArray& pem) {
  if (pem.isEmpty()) return nullptr;
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

// A refusal carries a default-constructed manifest.
TInstallerCheck Refused(int result, const QString& reason) { return {result, reason, {}}; }

QString VersionText(std::uint32_t version) { return TJebGetVersionInfo::VersionAsString(version); }

// The SHA-256 of what remains to be read from `fd` and its size; empty when a read fails.
QByteArray Sha256Of(int fd, std::int64_t& size) {
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return {};
  auto buffer = std::make_unique<unsigned char[]>(kReadBlock);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.get(), kReadBlock);
    // A read interrupted by a signal is retried, not treated as a failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    // Adds onto the caller's counter across blocks, so the caller must start it at zero.
    size += got;
    if (EVP_DigestUpdate(context.get(), buffer.get(), static_cast<std::size_t>(got)) != 1) return {};
  }
  // The buffer is sized to the library's largest digest and then cut to the length actually
  // written, which is 32 bytes for SHA-256.
  QByteArray digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int digestSize = 0;
  if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &digestSize) != 1) return {};
  digest.resize(static_cast<qsizetype>(digestSize));
  return digest;
}

}  // namespace

bool IsUsablePublisherKey(const QByteArray& pem) { return PublisherKey(pem) != nullptr; }

TInstallerCheck VerifyManifest(const QByteArray& manifest, const QByteArray& signature,
                               const QByteArray& publisherKeyPem, const TInstallerOffer& offer) {
  const auto key = PublisherKey(publisherKeyPem);
  if (!key) {
    return Refused(kPublisherUnknown, publisherKeyPem.isEmpty()
                                          ? QStringLiteral("no publisher key is configured")
                                          : QStringLiteral("the publisher key is not an Ed25519 public key"));
  }
  if (manifest.isEmpty()) return Refused(kSignatureMissing, QStringLiteral("the installer's manifest is missing"));
  if (signature.isEmpty()) return Refused(kSignatureMissing, QStringLiteral("the manifest's signature is missing"));
  // Any length other than 64 bytes is refused before OpenSSL sees the signature.
  if (signature.size() != kEd25519SignatureSize) {
    return Refused(kSignatureMissing, QStringLiteral("the manifest's signature is not an Ed25519 signature"));
  }
  // Ed25519 signs the message as a whole; the manifest is small.
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  // Passes no digest, because Ed25519 verifies the whole message in one EVP_DigestVerify call
  // rather than through update calls.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return Refused(kPublisherUnknown, QStringLiteral("the publisher key cannot check signatures"));
  }
  if (EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                       static_cast<size_t>(signature.size()),
                       reinterpret_cast<const unsigned char*>(manifest.constData()),
                       static_cast<size_t>(manifest.size())) != 1) {
    return Refused(kSignatureMismatch, QStringLiteral("the manifest is not signed with the publisher's key"));
  }
  // The manifest is parsed only after the signature holds, so every field compared below is a
  // signed one.
  const auto signedManifest = ReadInstallerManifest(manifest);
  if (!signedManifest) return Refused(kSignatureMissing, QStringLiteral("the signed manifest is malformed"));
  if (signedManifest->Name != offer.Name) {
    return Refused(kInstallerNotOffered, QStringLiteral("the manifest is for another installer"));
  }
  const QString version = VersionText(signedManifest->Version);
  if (signedManifest->Version < offer.Version) {
    return Refused(kInstallerNotOffered, QStringLiteral("the installer is signed for version %1, older than the "
                                                        "offered %2")
                                             .arg(version, VersionText(offer.Version)));
  }
  // A version equal to the installed one passes only with ReinstallSameVersion set. With Installed
  // at 0, any version above 0 passes.
  if (signedManifest->Version < offer.Installed ||
      (signedManifest->Version == offer.Installed && !offer.ReinstallSameVersion)) {
    return Refused(kInstallerNotOffered, QStringLiteral("the installer is signed for version %1, which is not newer "
                                                        "than the installed %2")
                                             .arg(version, VersionText(offer.Installed)));
  }
  return {0, {}, *signedManifest};
}

TInstallerCheck CheckInstallerBytes(int installer, const TInstallerManifest& manifest) {
  std::int64_t size = 0;
  // Reads from the descriptor's current offset to its end, so a descriptor that has already been
  // read from must be rewound first.
  const QByteArray digest = Sha256Of(installer, size);
  if (digest.isEmpty()) return Refused(kSignatureMismatch, QStringLiteral("the installer cannot be read"));
  // Size is compared before the digest, so a truncated download is reported with both byte counts.
  if (size != manifest.Size) {
    return Refused(kSignatureMismatch,
                   QStringLiteral("the installer has %1 bytes, the manifest %2").arg(size).arg(manifest.Size));
  }
  if (digest != manifest.Sha256) {
    return Refused(kSignatureMismatch, QStringLiteral("the installer's bytes are not those the manifest signs"));
  }
  return {0, {}, manifest};
}

TInstallerCheck VerifyInstaller(int installer, const QByteArray& manifest, const QByteArray& signature,
                                const QByteArray& publisherKeyPem, const TInstallerOffer& offer) {
  const TInstallerCheck check = VerifyManifest(manifest, signature, publisherKeyPem, offer);
  // Compares the bytes against the signed manifest carried in check, not against anything in the
  // offer.
  return check.Result != 0 ? check : CheckInstallerBytes(installer, check.Manifest);
}

}  // namespace tallyfox
