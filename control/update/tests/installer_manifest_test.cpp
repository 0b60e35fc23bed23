#include "control/update/installer_manifest.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

const QByteArray kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

TEST(InstallerManifest, ReadsNameVersionAndDigest) {
  for (const QByteArray& text : {"Name: my file.run\nVersion: 7.2.0.5\nSHA-256: " + kDigest + "\n",
                                 "Name: my file.run\r\nVersion: 7.2.0.5\r\nSHA-256: " + kDigest.toUpper()}) {
    const auto manifest = ReadInstallerManifest(text);
    ASSERT_TRUE(manifest.has_value()) << text.toStdString();
    EXPECT_EQ(manifest->Name, "my file.run");
    EXPECT_EQ(manifest->Version, 0x07020005u);
    EXPECT_EQ(manifest->Sha256, QByteArray::fromHex(kDigest));
  }
}

TEST(InstallerManifest, AnythingElseIsNoManifest) {
  const QByteArray digest = "SHA-256: " + kDigest + "\n";
  for (const QByteArray& text : {
           QByteArray(),
           "Version: 7.2.0.5\nName: a.run\n" + digest,                     // out of order
           "Name: a.run\nVersion: 7.2.0.5\n" + digest + "Name: b.run\n",   // a field twice
           "Name: ../a.run\nVersion: 7.2.0.5\n" + digest,                  // not a plain name
           "Name: \nVersion: 7.2.0.5\n" + digest,
           "Name: a.run\nVersion: 7.2.0\n" + digest,
           "Name: a.run\nVersion: 7.256.0.5\n" + digest,
           "Name: a.run\nVersion: 7.-2.0.5\n" + digest,
           "Name: a.run\nVersion: 7.2.0.5\nSHA-256: " + kDigest.left(63) + "\n",
           "Name: a.run\nVersion: 7.2.0.5\nSHA-256: " + kDigest.left(63) + "g\n",
           "name: a.run\nVersion: 7.2.0.5\n" + digest,
       }) {
    EXPECT_FALSE(ReadInstallerManifest(text).has_value()) << text.toStdString();
  }
}

}  // namespace
}  // namespace tallyfox
