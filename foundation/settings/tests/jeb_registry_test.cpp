/*
 * Tests TJebRegistry against the fixture's registry store: its starting state, opening a key whose
 * rights allow only querying and setting values, reopening with an empty path, and RestoreString
 * falling back to the default. LockParameters prepares that locked key under the local machine
 * root and must run before a test opens it.
 */
#include "foundation/settings/jeb_registry.h"

#include "foundation/settings/tests/settings_fixture.h"

namespace tallyfox {
namespace {

class JebRegistryTest : public SettingsFixture {
 protected:
  // "SYSTEM\Parameters" below HKEY_LOCAL_MACHINE, granting reading and
  // setting values but not full access.
  static void LockParameters() {
    registry::Registry setup;
    setup.SetRootKey(registry::RootKey::LocalMachine);
    ASSERT_TRUE(setup.OpenKey("SYSTEM\\Parameters", true));
    setup.WriteInteger("IRPStackSize", 15);
    // Only reading and setting values are granted, so a plain open asking for more is refused
    // while TJebRegistry's narrower open succeeds.
    ASSERT_EQ(setup.CurrentKey().SetGrantedAccess(registry::access::kRead | registry::access::kSetValue),
              registry::Status::Ok);
  }
};

TEST_F(JebRegistryTest, StartsOnTheCurrentUserWithNoKeyOpen) {
  TJebRegistry registry;
  EXPECT_EQ(registry.RootKey(), registry::RootKey::CurrentUser);
  EXPECT_TRUE(registry.LazyWrite());
  EXPECT_FALSE(registry.CurrentKey().IsValid());
  EXPECT_EQ(registry.CurrentPath(), "");
}

TEST_F(JebRegistryTest, OpenKeyFallsBackToQueryAndSetRights) {
  LockParameters();
  registry::Registry plain;
  plain.SetRootKey(registry::RootKey::LocalMachine);
  // A plain Registry open fails on the locked key, which shows the next open succeeds only through
  // TJebRegistry's own handling.
  EXPECT_FALSE(plain.OpenKey("SYSTEM\\Parameters", false));

  TJebRegistry registry;
  registry.SetRootKey(registry::RootKey::LocalMachine);
  // A trailing backslash on the path is accepted here.
  ASSERT_TRUE(registry.OpenKey("SYSTEM\\Parameters\\", false));
  EXPECT_EQ(registry.CurrentKey().Access(), registry::access::kQueryValue | registry::access::kSetValue);
  EXPECT_EQ(registry.ReadInteger("IRPStackSize"), 15);
  registry.WriteInteger("IRPStackSize", 20);
  EXPECT_EQ(registry.ReadInteger("IRPStackSize"), 20);
  // Creating asks for the right to create subkeys as well, which the key does not grant.
  EXPECT_FALSE(registry.OpenKey("\\SYSTEM\\Parameters", true));
}

TEST_F(JebRegistryTest, OpenKeyWithAnEmptyKeyOpensTheCurrentKeyAgain) {
  TJebRegistry registry;
  ASSERT_TRUE(registry.OpenKey("Software\\Quenbridge", true));
  registry.WriteString("Name", "value");
  // An empty path with a key open reopens that key; after CloseKey the same call opens the root
  // instead.
  ASSERT_TRUE(registry.OpenKey("", false));
  EXPECT_EQ(registry.CurrentKey().Path(), QStringList({"Software", "Quenbridge"}));
  EXPECT_EQ(registry.ReadString("Name"), "value");
  registry.CloseKey();
  ASSERT_TRUE(registry.OpenKey("", false));
  EXPECT_TRUE(registry.CurrentKey().Path().isEmpty());  // the root
}

TEST_F(JebRegistryTest, RestoreStringGivesTheDefaultForWhatItCannotRead) {
  TJebRegistry registry;
  ASSERT_TRUE(registry.OpenKey("Software\\Microsoft\\Windows NT\\CurrentVersion", true));
  registry.WriteString("RegisteredOrganization", "Quenbridge");
  registry.WriteString("Empty", "");
  registry.WriteInteger("Number", 5);
  registry.WriteExpandString("Expand", "%TEMP%");
  struct Case {
    const char* token;
    const char* def;
    const char* expected;
  };
  const Case cases[] = {
      {"RegisteredOrganization", "def", "Quenbridge"},
      {"Expand", "def", "%TEMP%"},
      {"Missing", "def", "def"},
      {"Missing", "", ""},
      {"Empty", "def", "def"},
      {"Empty", "", ""},
      {"Number", "def", "def"},
  };
  // Only a string value gives itself back; missing, empty or integer values give the default, so
  // an empty default yields empty, and an expand-string comes back unexpanded.
  for (const Case& c : cases) EXPECT_EQ(registry.RestoreString(c.token, c.def), c.expected) << c.token;
  EXPECT_EQ(registry.GetDataSize("RegisteredOrganization"), 20);  // stored without a terminating null
}

}  // namespace
}  // namespace tallyfox
