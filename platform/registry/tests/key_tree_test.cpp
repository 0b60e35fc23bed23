/*
 * Checks that WriteStoreFile emits exactly the bytes Qt's indented QJsonDocument output would,
 * that ReadStoreFile takes back what was written and refuses malformed or inconsistent stores,
 * that it accepts the same JSON Qt's reader accepts, and that key paths split on backslashes.
 * KeyAsJson and AsQtWritesIt rebuild the expected file independently through Qt, so every byte
 * comparison pits the store writer against Qt's own serializer.
 */
#include "platform/registry/key_tree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tallyfox::registry {
namespace {

// The store file as QJsonDocument writes it: stores written before and
// after stay alike byte for byte.
QJsonObject KeyAsJson(const KeyNode& key, bool isRoot) {
  QJsonObject object;
  // The root is the only object without a "name" member, which is why KeyAsJson takes isRoot
  // instead of testing for an empty name.
  if (!isRoot) object.insert("name", key.name);
  // Access is written only when it differs from kAllAccess, so a key with full access has no
  // "access" member at all.
  if (key.access != access::kAllAccess) object.insert("access", static_cast<qint64>(key.access));
  QJsonArray values;
  for (const Value& value : key.values) {
    // Data goes out as hex text from toHex, two characters per byte, so the three-byte block 01 02
    // 03 becomes "010203".
    values.append(QJsonObject{{"name", value.name},
                              {"type", static_cast<qint64>(value.type)},
                              {"data", QString::fromLatin1(value.data.toHex())}});
  }
  // Empty value and subkey lists are left out rather than written as [], and the same holds for
  // "keys" below.
  if (!values.isEmpty()) object.insert("values", values);
  QJsonArray subkeys;
  for (const KeyNode& subkey : key.subkeys) subkeys.append(KeyAsJson(subkey, false));
  if (!subkeys.isEmpty()) object.insert("keys", subkeys);
  return object;
}

QByteArray AsQtWritesIt(const KeyNode& root) {
  return QJsonDocument(QJsonObject{{"format", "tallyfox-registry"}, {"version", 1}, {"root", KeyAsJson(root, true)}})
      .toJson(QJsonDocument::Indented);
}

// The names cover JSON escapes, raw control characters, DEL, non-ASCII, a character outside the
// BMP, lone surrogates, a forward slash and the empty name, so the escaping of every character
// class must match Qt's.
TEST(KeyTree, StoreFileIsQtsIndentedJson) {
  EXPECT_EQ(WriteStoreFile(KeyNode{}), AsQtWritesIt(KeyNode{}));
  const QString names[] = {
      "Plain", "quote \" and back\\slash", "tab\tline\nfeed\rcr\bbs\fff", QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
      "Gr\u00fc\u00dfe \u20ac", QString::fromUtf8("\xf0\x9f\x93\x90 ruler"), QString(QChar(0xd800)) + "lone" + QChar(0xdc00),
      "/slash", ""};
  KeyNode root;
  // The root's default value is named "" and holds "Hi" as UTF-16LE bytes.
  root.values.push_back(Value{"", value_type::kSz, QByteArray("H\0i\0", 4)});
  KeyNode* parent = &root;
  for (const QString& name : names) {
    // Empty key names are refused on reading, so the empty name is used only as a value name
    // below.
    if (name.isEmpty()) continue;
    KeyNode key{name, access::kRead, {}, {}};
    // Every key gets one value per name, the empty one included, with the largest 32-bit type and
    // data holding a zero byte and 0xff.
    for (const QString& valueName : names) key.values.push_back(Value{valueName, 0xffffffffu, QByteArray("\x00\xff", 2)});
    // The leaf keeps kAllAccess, so the omitted "access" member is compared as well.
    key.subkeys.push_back(KeyNode{name + "-leaf", access::kAllAccess, {}, {}});
    parent->subkeys.push_back(key);
    // Descending into the newest child keeps the pointer valid: later push_backs touch only that
    // child's own list, never the vector that holds it.
    parent = &parent->subkeys.back();
  }
  EXPECT_EQ(WriteStoreFile(root), AsQtWritesIt(root));
}

// A round trip must keep every field; comparing the rewritten bytes checks them all at once, and
// the lookups check case-insensitive search.
TEST(KeyTree, StoreFileReadsBackAsWritten) {
  KeyNode root;
  root.values.push_back(Value{"", value_type::kSz, QByteArray("H\0i\0", 4)});
  KeyNode software{"Software", access::kRead | access::kSetValue, {}, {}};
  software.values.push_back(Value{"Stack", value_type::kDword, QByteArray("\x0f\0\0\0", 4)});
  // An unknown type with empty data must survive unchanged.
  software.values.push_back(Value{"Odd", 0x1234, QByteArray()});
  software.subkeys.push_back(KeyNode{"Classes", access::kAllAccess, {}, {}});
  root.subkeys.push_back(software);

  const std::optional<KeyNode> read = ReadStoreFile(WriteStoreFile(root));
  ASSERT_TRUE(read);
  EXPECT_EQ(WriteStoreFile(*read), WriteStoreFile(root));
  // Lookup ignores case while the stored name keeps its original spelling.
  const KeyNode* key = read->Find({"SOFTWARE"});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->name, "Software");
  EXPECT_EQ(key->access, access::kRead | access::kSetValue);
  ASSERT_NE(key->FindValue(u"stack"), nullptr);
  EXPECT_EQ(key->FindValue(u"stack")->data, QByteArray("\x0f\0\0\0", 4));
  EXPECT_EQ(key->FindValue(u"odd")->type, 0x1234u);
  EXPECT_NE(read->Find({"software", "classes"}), nullptr);
}

// Each file is either not a store or breaks a store rule: empty or backslashed key names, sibling
// names equal apart from case (non-ASCII included), a non-array "keys", negative access, a
// fractional type, odd-length or non-hex data, a nameless value, and value names equal apart from
// case.
TEST(KeyTree, RefusesFilesThatAreNotStores) {
  const char* const files[] = {
      "",
      "not json",
      "[]",
      R"({"format": "other", "version": 1, "root": {}})",
      R"({"format": "tallyfox-registry", "version": 2, "root": {}})",
      R"({"format": "tallyfox-registry", "version": 1})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"keys": [{"name": ""}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"keys": [{"name": "a\\b"}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"keys": [{"name": "A"}, {"name": "a"}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"keys": [{"name": "B"}, {"name": "\u00c4x"}, {"name": "\u00e4X"}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"keys": {}}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"keys": [{"name": "A", "access": -1}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"values": [{"name": "v", "type": 1.5, "data": ""}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"values": [{"name": "v", "type": 1, "data": "abc"}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"values": [{"name": "v", "type": 1, "data": "zz"}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"values": [{"type": 1, "data": ""}]}})",
      R"({"format": "tallyfox-registry", "version": 1, "root": {"values": [{"name": "V", "type": 1, "data": ""},
                                                                            {"name": "v", "type": 4, "data": ""}]}})",
  };
  for (const char* file : files) EXPECT_FALSE(ReadStoreFile(file)) << file;
  // An empty root object is the smallest store accepted.
  EXPECT_TRUE(ReadStoreFile(R"({"format": "tallyfox-registry", "version": 1, "root": {}})"));
  // A value and a subkey may share a name: the two lists are checked apart.
  EXPECT_TRUE(ReadStoreFile(R"({"format": "tallyfox-registry", "version": 1,
                                "root": {"values": [{"name": "A", "type": 1, "data": ""}], "keys": [{"name": "a"}]}})"));
}

// Files stored by hand or by another JSON writer read as Qt's reader read
// them: the same JSON is taken, and means the same keys.
TEST(KeyTree, ReadsTheJsonThatQtsReaderReads) {
  // Wraps one key object as the only subkey of an otherwise valid store.
  const auto store = [](const QByteArray& key) {
    return R"({"format": "tallyfox-registry", "version": 1, "root": {"keys": [)" + key + "]}}";
  };
  struct Case {
    QByteArray file;
    QString name;  // of the one subkey of the root
  };
  // Accepted variants: a UTF-8 byte order mark, reordered members, versions written as 1.0 and
  // 1e0, repeated members where the last one wins, escapes such as \q read as q, lone escaped
  // surrogates, raw UTF-8 mixed with escaped pairs, a raw tab, unknown members of any JSON type,
  // an integral access written as a real, and upper-case hex.
  const Case accepted[] = {
      {"\xef\xbb\xbf" + store(R"({"name": "A"})"), "A"},
      {R"({"root":{"keys":[{"name":"A"}]},"version":1.0,"format":"tallyfox-registry"})", "A"},
      {R"({"format": "tallyfox-registry", "version": 1e0, "root": {"keys": [{"name": "A"}]}})", "A"},
      {store(R"({"name": "X", "keys": 5, "name": "A", "keys": []})"), "A"},
      {store(R"({"name": "\u0041\/\q\"\b"})"), "A/q\"\b"},
      {store(R"({"name": "\ud800x\udc00"})"), QChar(0xd800) + QString("x") + QChar(0xdc00)},
      {store(R"({"name": "\ud83d\ude00 \u00e4)" "\xc3\xa4\xf0\x9f\x98\x80" R"("})"),
       QString::fromUtf8("\xf0\x9f\x98\x80 \xc3\xa4\xc3\xa4\xf0\x9f\x98\x80")},
      {store("{\"name\": \"A\tB\"}"), "A\tB"},
      {store(R"({"extra": {"a": [1, -0.5e-3, null, true, false, "s", {}], "b": []}, "name": "A"})"), "A"},
      {store(R"({"name": "A", "access": 131099.0, "values": [{"type": 4, "name": "v", "data": "0F", "x": 0}]})"), "A"},
  };
  for (const Case& c : accepted) {
    SCOPED_TRACE(c.file.toStdString());
    const std::optional<KeyNode> read = ReadStoreFile(c.file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->subkeys.size(), 1u);
    EXPECT_EQ(read->subkeys.front().name, c.name);
  }
  // Nesting 1100 arrays deep must be refused even inside an unknown member.
  const QByteArray deep = QByteArray(1100, '[') + QByteArray(1100, ']');
  const QByteArray refused[] = {
      store(R"({"name": "A", "x": )" + deep + "}"),
      store("{\"name\": \"\xc3(\"}"),
      store("{\"name\": \"\xc0\xaf\"}"),
      store("{\"name\": \"\xed\xa0\x80\"}"),
      store("{\"name\": \"\xf4\x90\x80\x80\"}"),
      store(R"({"name": "\u00g1"})"),
      store(R"({"name": "A"},)"),
      store(R"({"name": "A", "access": 01})"),
      store(R"({"name": "A", "access": 1e400})"),
      store(R"({"name": "A", "x": nul})"),
      store(R"({"name": "A"})") + " x",
      store(R"({"name": "A"})").chopped(1),
  };
  for (const QByteArray& file : refused) EXPECT_FALSE(ReadStoreFile(file)) << file.toStdString();
}

// Backslashes separate the parts; leading, trailing and doubled separators yield no empty parts,
// so "\\" yields none at all.
TEST(KeyTree, SplitsKeyPaths) {
  EXPECT_EQ(SplitKeyPath(u"SYSTEM\\CurrentControlSet\\Services\\"),
            QStringList({"SYSTEM", "CurrentControlSet", "Services"}));
  EXPECT_EQ(SplitKeyPath(u"\\a\\\\b"), QStringList({"a", "b"}));
  EXPECT_TRUE(SplitKeyPath(u"\\").isEmpty());
}

}  // namespace
}  // namespace tallyfox::registry
