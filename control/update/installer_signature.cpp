#include "control/update/installer_signature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace tallyfox {
namespace {

constexpr qsizetype kEd25519SignatureSize = 64;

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

}  // namespace

int VerifyInstallerSignature(const QString& file, const QString& signatureFile, const QByteArray& publisherKeyPem) {
  const auto key = PublisherKey(publisherKeyPem);
  if (!key) return kPublisherUnknown;
  QFile signature(signatureFile);
  if (!signature.open(QIODevice::ReadOnly)) return kSignatureMissing;
  const QByteArray signatureBytes = signature.read(kEd25519SignatureSize + 1);
  if (signatureBytes.size() != kEd25519SignatureSize) return kSignatureMissing;
  QFile installer(file);
  if (!installer.open(QIODevice::ReadOnly)) return kSignatureMismatch;
  // Ed25519 signs the message as a whole.
  const QByteArray message = installer.readAll();
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return kPublisherUnknown;
  }
  const int verified = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signatureBytes.constData()),
                                        static_cast<size_t>(signatureBytes.size()),
                                        reinterpret_cast<const unsigned char*>(message.constData()),
                                        static_cast<size_t>(message.size()));
  return verified == 1 ? 0 : kSignatureMismatch;
}

}  // namespace tallyfox
