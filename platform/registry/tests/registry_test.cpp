/*
 * Exercises the Registry class over a store placed in a temporary folder by RegistryFixture:
 * absolute and relative key paths, typed value writes and reads, the messages of the
 * ERegistryException it throws, deletion, renaming and moving. Each test builds its keys through
 * OpenKey with create set, then reads them back through the same object, so the current key and
 * root carry over from one call to the next.
 */
#include "platform/registry/registry.h"

#include "platform/registry/tests/registry_fixture.h"
#include "testsupport/message_of.h"

#include <array>
#include <functional>

namespace tallyfox::registry {
namespace {

using RegistryTest = RegistryFixture;

// Returns the message of the ERegistryException the call throws, so the tests compare exact
// failure texts.
QString MessageOf(const std::function<void()>& call) {
  return testing_support::MessageOf<ERegistryException>(call);
}

// A leading backslash makes a path absolute; without it the path is relative to the current key,
// and an empty path reopens the current key.
TEST_F(RegistryTest, KeyPathsAreAbsoluteOrRelativeToTheCurrentKey) {
  Registry registry;
  EXPECT_EQ(registry.RootKey(), RootKey::CurrentUser);
  ASSERT_TRUE(registry.OpenKey("Software\\Quenbridge", true));
  EXPECT_EQ(registry.CurrentPath(), "Software\\Quenbridge");
  ASSERT_TRUE(registry.OpenKey("TallyfoxXL", true));
  EXPECT_EQ(registry.CurrentPath(), "Software\\Quenbridge\\TallyfoxXL");
  EXPECT_EQ(registry.CurrentKey().Path(), QStringList({"Software", "Quenbridge", "TallyfoxXL"}));
  ASSERT_TRUE(registry.OpenKey("\\Software", false));
  EXPECT_EQ(registry.CurrentPath(), "Software");
  // A failed open leaves the previous key current.
  EXPECT_FALSE(registry.OpenKey("Missing", false));
  EXPECT_EQ(registry.CurrentPath(), "Software");  // the previous key stays open
  ASSERT_TRUE(registry.OpenKey("", false));
  EXPECT_EQ(registry.CurrentKey().Path(), QStringList({"Software"}));
  // Changing the root closes the current key, leaving an invalid handle and an empty path.
  registry.SetRootKey(RootKey::LocalMachine);
  EXPECT_FALSE(registry.CurrentKey().IsValid());
  EXPECT_EQ(registry.CurrentPath(), "");
}

TEST_F(RegistryTest, WritesAndReadsTypedValues) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("Software\\Values", true));
  registry.WriteString("Name", "Tallyfox");
  registry.WriteExpandString("Path", "%TEMP%\\x");
  registry.WriteInteger("Count", -7);
  registry.WriteBool("Flag", true);
  registry.WriteFloat("Factor", 96.5);
  registry.WriteCurrency("Price", 12.3456);
  const std::array<std::byte, 3> bytes{std::byte{1}, std::byte{2}, std::byte{3}};
  registry.WriteBinaryData("Blob", bytes);

  // "Tallyfox" is 8 UTF-16 units, so 16 bytes; the expand string "%TEMP%\x" is 8 units plus a
  // terminating null, so 18 bytes.
  EXPECT_EQ(registry.GetDataSize("Name"), 16);  // no terminating null
  EXPECT_EQ(registry.GetDataSize("Path"), 18);  // with it
  // A missing value reports size -1 rather than throwing.
  EXPECT_EQ(registry.GetDataSize("Missing"), -1);
  EXPECT_EQ(registry.GetDataType("Path"), RegDataType::ExpandString);
  EXPECT_EQ(registry.GetDataType("Count"), RegDataType::Integer);
  // Value names are matched without regard to case.
  EXPECT_EQ(registry.ReadString("name"), "Tallyfox");
  EXPECT_EQ(registry.ReadString("Path"), "%TEMP%\\x");
  EXPECT_EQ(registry.ReadString("Missing"), "");
  EXPECT_EQ(registry.ReadInteger("Count"), -7);
  EXPECT_TRUE(registry.ReadBool("Flag"));
  EXPECT_EQ(registry.ReadFloat("Factor"), 96.5);
  EXPECT_EQ(registry.ReadCurrency("Price"), 12.3456);
  std::array<std::byte, 8> buffer{};
  // The result is the number of bytes copied, 3, although the buffer holds 8; a missing value
  // copies nothing and returns 0.
  EXPECT_EQ(registry.ReadBinaryData("Blob", buffer), 3);
  EXPECT_EQ(buffer[2], std::byte{3});
  EXPECT_EQ(registry.ReadBinaryData("Missing", buffer), 0);
  // Value names come back in the order they were written.
  EXPECT_EQ(registry.GetValueNames(), QStringList({"Name", "Path", "Count", "Flag", "Factor", "Price", "Blob"}));
  RegKeyInfo info;
  ASSERT_TRUE(registry.GetKeyInfo(info));
  EXPECT_EQ(info.NumValues, 7);
  EXPECT_FALSE(registry.HasSubKeys());
}

// Reading a string from an integer is a type error, while reading an integer from a string is
// reported as a failure to get data; once the key is closed, every read and write fails.
TEST_F(RegistryTest, ReportsFailuresWithTheirMessages) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("Software\\Errors", true));
  registry.WriteInteger("Number", 1);
  registry.WriteString("Text", "abc");
  EXPECT_EQ(MessageOf([&] { registry.ReadString("Number"); }), "Invalid data type for 'Number'");
  EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");
  EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Text"); }), "Failed to get data for 'Text'");
  EXPECT_EQ(MessageOf([&] { registry.ReadFloat("Number"); }), "Invalid data type for 'Number'");
  std::array<std::byte, 8> buffer{};
  EXPECT_EQ(MessageOf([&] { registry.ReadBinaryData("Text", buffer); }), "Invalid data type for 'Text'");
  registry.CloseKey();
  EXPECT_EQ(MessageOf([&] { registry.WriteString("Loose", "x"); }), "Failed to set data for 'Loose'");
  EXPECT_EQ(MessageOf([&] { registry.ReadInteger("Number"); }), "Failed to get data for 'Number'");

  ASSERT_TRUE(registry.OpenKey("Software\\Errors", false));
  // Narrowing the key's granted access to read, then reopening it read-only, must make writes and
  // key creation fail while reads still succeed.
  ASSERT_EQ(registry.CurrentKey().SetGrantedAccess(access::kRead), Status::Ok);
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\Errors"));
  EXPECT_EQ(MessageOf([&] { registry.WriteInteger("Number", 2); }), "Failed to set data for 'Number'");
  EXPECT_EQ(MessageOf([&] { registry.CreateKey("Sub"); }), "Failed to create key Sub");
  EXPECT_EQ(registry.ReadInteger("Number"), 1);
}

TEST_F(RegistryTest, ReadStringCutsAtTheFirstNull) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("Software\\Strings", true));
  const KeyHandle& key = registry.CurrentKey();
  // The data is 'a', a UTF-16 null and 'b'; reading stops at the first null and gives "a".
  ASSERT_EQ(key.SetValue(u"Two", value_type::kSz, QByteArray("a\0\0\0b\0", 6)), Status::Ok);
  // Empty data reads as an empty string rather than as an error.
  ASSERT_EQ(key.SetValue(u"Empty", value_type::kSz, QByteArray()), Status::Ok);
  EXPECT_EQ(registry.ReadString("Two"), "a");
  EXPECT_EQ(registry.ReadString("Empty"), "");
}

// An empty path or a lone backslash is refused and the tree stays intact; a named key goes with
// all its subkeys, matched without regard to case, and a second delete returns false.
TEST_F(RegistryTest, DeletesKeysWithTheirSubkeysButNeverThroughAnEmptyPath) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("Software\\Tree\\Deep\\Deeper", true));
  ASSERT_TRUE(registry.OpenKey("\\Software", false));
  EXPECT_FALSE(registry.DeleteKey(""));
  EXPECT_FALSE(registry.DeleteKey("\\"));
  EXPECT_TRUE(registry.KeyExists("\\Software\\Tree\\Deep\\Deeper"));
  EXPECT_TRUE(registry.DeleteKey("tree"));
  EXPECT_FALSE(registry.KeyExists("Tree"));
  EXPECT_FALSE(registry.DeleteKey("Tree"));
}

TEST_F(RegistryTest, MovesAndRenames) {
  Registry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software\\Old\\Sub", true));
  registry.WriteInteger("Deep", 5);
  ASSERT_TRUE(registry.OpenKey("\\Software\\Old", false));
  registry.WriteString("Top", "t");
  // The renamed value must keep its multi-string type, not only its data.
  ASSERT_EQ(registry.CurrentKey().SetValue(u"List", value_type::kMultiSz, QByteArray("a\0\0\0\0\0", 6)), Status::Ok);
  registry.RenameValue("List", "Renamed");
  EXPECT_FALSE(registry.ValueExists("List"));
  Value renamed;
  ASSERT_EQ(registry.CurrentKey().QueryValue(u"Renamed", renamed), Status::Ok);
  EXPECT_EQ(renamed.type, value_type::kMultiSz);
  // Renaming onto an existing name is a no-op: both values stay as they were.
  registry.RenameValue("Top", "Renamed");  // the new name exists: nothing happens
  EXPECT_TRUE(registry.ValueExists("Top"));

  registry.CloseKey();
  // Moving a key into its own subtree is refused and the source stays.
  registry.MoveKey("Software\\Old", "Software\\Old\\Sub\\Inside", true);  // into itself: refused
  EXPECT_FALSE(registry.KeyExists("Software\\Old\\Sub\\Inside"));
  EXPECT_TRUE(registry.KeyExists("Software\\Old"));
  // The source is matched without regard to case, and the move carries the subkeys and values of
  // every level.
  registry.MoveKey("Software\\OLD", "Software\\New", true);
  EXPECT_FALSE(registry.KeyExists("Software\\Old"));
  ASSERT_TRUE(registry.OpenKey("Software\\New\\Sub", false));
  EXPECT_EQ(registry.ReadInteger("Deep"), 5);
  ASSERT_TRUE(registry.OpenKey("\\Software\\New", false));
  EXPECT_EQ(registry.ReadString("Top"), "t");
  EXPECT_EQ(registry.GetKeyNames(), QStringList({"Sub"}));
}

}  // namespace
}  // namespace tallyfox::registry
