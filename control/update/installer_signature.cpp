#include "control/update/installer_signature.h"

#include "control/update/installer_manifest.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace tallyfox {
namespace {

constexpr qsizetype kEd25519SignatureSize = 64;
constexpr std::size_t kReadBlock = 64 * 1024;

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyDeleter> PublisherKey(const QByteArray& pem) {
  if (pem.isEmpty()) return nullptr;
  std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

// The SHA-256 of what remains to be read from `fd`; empty when a read fails.
QByteArray Sha256Of(int fd) {
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return {};
  auto buffer = std::make_unique<unsigned char[]>(kReadBlock);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.get(), kReadBlock);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    if (EVP_DigestUpdate(context.get(), buffer.get(), static_cast<std::size_t>(got)) != 1) return {};
  }
  QByteArray digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &size) != 1) return {};
  digest.resize(static_cast<qsizetype>(size));
  return digest;
}

}  // namespace

bool IsUsablePublisherKey(const QByteArray& pem) { return PublisherKey(pem) != nullptr; }

int VerifyInstaller(int installer, const QByteArray& manifest, const QByteArray& signature,
                    const QByteArray& publisherKeyPem, const TInstallerOffer& offer) {
  const auto key = PublisherKey(publisherKeyPem);
  if (!key) return kPublisherUnknown;
  if (signature.size() != kEd25519SignatureSize) return kSignatureMissing;
  // Ed25519 signs the message as a whole; the manifest is small.
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return kPublisherUnknown;
  }
  if (EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                       static_cast<size_t>(signature.size()),
                       reinterpret_cast<const unsigned char*>(manifest.constData()),
                       static_cast<size_t>(manifest.size())) != 1) {
    return kSignatureMismatch;
  }
  const auto signedManifest = ReadInstallerManifest(manifest);
  if (!signedManifest) return kSignatureMissing;
  if (signedManifest->Name != offer.Name || signedManifest->Version < offer.Version) return kInstallerNotOffered;
  return Sha256Of(installer) == signedManifest->Sha256 ? 0 : kSignatureMismatch;
}

}  // namespace tallyfox
