/*
 * Points the machine hive at a temporary folder through TALLYFOX_MACHINE_REGISTRY. It checks that
 * a missing key gives settings with no server, then writes each value and reads it back. The login
 * values come back as Windows-1252 bytes and the publisher key unchanged.
 */
#include "foundation/net/update_settings.h"

#include "platform/registry/registry.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(UpdateSettings, ComeFromTheMachineHiveAndNameNothingWhenAbsent) {
  QTemporaryDir machine;
  // Set before any Registry is made, and unset at the end so later tests use the usual hive.
  qputenv("TALLYFOX_MACHINE_REGISTRY", machine.path().toLocal8Bit());
  EXPECT_FALSE(TUpdateSettings::Read().HasServer());

  registry::Registry store;
  store.SetRootKey(registry::RootKey::LocalMachine);
  ASSERT_TRUE(store.OpenKey(QString::fromLatin1(kUpdateSettingsKey), true));
  store.WriteString("Host", "https://updates.quenbridge.test:8443");
  store.WriteString("Major Location", "https://downloads.quenbridge.test/major/");
  store.WriteString("User Name", "tfx");
  store.WriteString("Password", "s\u00e9cret");
  store.WriteString("Publisher Key", "-----BEGIN PUBLIC KEY-----\nMCow\n-----END PUBLIC KEY-----\n");
  store.WriteString("Contact", "+1 555 0100");
  const TUpdateSettings settings = TUpdateSettings::Read();
  EXPECT_TRUE(settings.HasServer());
  EXPECT_EQ(settings.Host, "https://updates.quenbridge.test:8443");
  EXPECT_EQ(settings.MajorLocation, "https://downloads.quenbridge.test/major/");
  EXPECT_EQ(settings.UserName, "tfx");
  // The Unicode é becomes the single byte 0xE9; the literal is split so "cret" is not read into
  // the hex escape.
  EXPECT_EQ(settings.Password, "s\xe9" "cret");  // the server's code page
  EXPECT_TRUE(settings.PublisherKey.startsWith("-----BEGIN PUBLIC KEY-----\n"));
  EXPECT_EQ(settings.Contact, QStringLiteral("+1 555 0100"));
  qunsetenv("TALLYFOX_MACHINE_REGISTRY");
}

}  // namespace
}  // namespace tallyfox
