/*
 * Checks ReadInstallerManifest on whole manifest texts. The first test feeds two well-formed
 * manifests and compares every parsed field. The second feeds texts that each break one rule and
 * expects no manifest at all, never a partly filled one.
 */
#include "control/update/installer_manifest.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Sixty-four hex digits, the length of a SHA-256 digest written in hex. The cases compare the
// parsed Sha256 with QByteArray::fromHex of this text, so the parser must return raw bytes.
const QByteArray kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// The second case uses CRLF line ends, an upper-case digest, no final newline and the size
// 1073741824, which is exactly 1 GiB. All of these must still parse, and "deb" must map to
// DebianPackage.
TEST(InstallerManifest, ReadsNameVersionKindSizeAndDigest) {
  const struct {
    QByteArray text;
    TInstallerKind kind;
    std::int64_t size;
  } cases[] = {
      {"Name: my file.run\nVersion: 7.2.0.5\nKind: program\nSize: 1\nSHA-256: " + kDigest + "\n",
       TInstallerKind::Program, 1},
      {"Name: my file.run\r\nVersion: 7.2.0.5\r\nKind: deb\r\nSize: 1073741824\r\nSHA-256: " + kDigest.toUpper(),
       TInstallerKind::DebianPackage, 1073741824},
  };
  for (const auto& c : cases) {
    const auto manifest = ReadInstallerManifest(c.text);
    ASSERT_TRUE(manifest.has_value()) << c.text.toStdString();
    EXPECT_EQ(manifest->Name, "my file.run");
    EXPECT_EQ(manifest->Version, 0x07020005u);
    EXPECT_EQ(manifest->Kind, c.kind);
    EXPECT_EQ(manifest->Size, c.size);
    EXPECT_EQ(manifest->Sha256, QByteArray::fromHex(kDigest));
  }
}

// Each text differs from a valid manifest in one way. The limits probed include a version part of
// 256 (over a byte), a size one byte over 1 GiB, a size past 32 bits, a 63-digit digest, a non-hex
// digit, and the lower-case field name "name".
TEST(InstallerManifest, AnythingElseIsNoManifest) {
  const QByteArray middle = "Kind: program\nSize: 10\n";
  const QByteArray digest = "SHA-256: " + kDigest + "\n";
  for (const QByteArray& text : {
           QByteArray(),
           "Version: 7.2.0.5\nName: a.run\n" + middle + digest,                    // out of order
           "Name: a.run\nVersion: 7.2.0.5\n" + middle + digest + "Name: b.run\n",  // a field twice
           "Name: a.run\nVersion: 7.2.0.5\n" + digest,                             // no kind and size
           "Name: ../a.run\nVersion: 7.2.0.5\n" + middle + digest,                 // not a plain name
           "Name: \nVersion: 7.2.0.5\n" + middle + digest,
           "Name: a.run\nVersion: 7.2.0\n" + middle + digest,
           "Name: a.run\nVersion: 7.256.0.5\n" + middle + digest,
           "Name: a.run\nVersion: 7.-2.0.5\n" + middle + digest,
           "Name: a.run\nVersion: 7.2.0.5\nKind: rpm\nSize: 10\n" + digest,
           "Name: a.run\nVersion: 7.2.0.5\nKind: program\nSize: 0\n" + digest,
           "Name: a.run\nVersion: 7.2.0.5\nKind: program\nSize: 1073741825\n" + digest,  // over 1 GiB
           "Name: a.run\nVersion: 7.2.0.5\nKind: program\nSize: -1\n" + digest,
           "Name: a.run\nVersion: 7.2.0.5\nKind: program\nSize: 99999999999\n" + digest,
           "Name: a.run\nVersion: 7.2.0.5\n" + middle + "SHA-256: " + kDigest.left(63) + "\n",
           "Name: a.run\nVersion: 7.2.0.5\n" + middle + "SHA-256: " + kDigest.left(63) + "g\n",
           "name: a.run\nVersion: 7.2.0.5\n" + middle + digest,
       }) {
    EXPECT_FALSE(ReadInstallerManifest(text).has_value()) << text.toStdString();
  }
}

}  // namespace
}  // namespace tallyfox
