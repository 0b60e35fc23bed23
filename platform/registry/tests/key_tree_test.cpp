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
  if (!isRoot) object.insert("name", key.name);
  if (key.access != access::kAllAccess) object.insert("access", static_cast<qint64>(key.access));
  QJsonArray values;
  for (const Value& value : key.values) {
    values.append(QJsonObject{{"name", value.name},
                              {"type", static_cast<qint64>(value.type)},
                              {"data", QString::fromLatin1(value.data.toHex())}});
  }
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

TEST(KeyTree, StoreFileIsQtsIndentedJson) {
  EXPECT_EQ(WriteStoreFile(KeyNode{}), AsQtWritesIt(KeyNode{}));
  const QString names[] = {
      "Plain", "quote \" and back\\slash", "tab\tline\nfeed\rcr\bbs\fff", QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f),
      "Gr\u00fc\u00dfe \u20ac", QString::fromUtf8("\xf0\x9f\x93\x90 ruler"), QString(QChar(0xd800)) + "lone" + QChar(0xdc00),
      "/slash", ""};
  KeyNode root;
  root.values.push_back(Value{"", value_type::kSz, QByteArray("H\0i\0", 4)});
  KeyNode* parent = &root;
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    KeyNode key{name, access::kRead, {}, {}};
    for (const QString& valueName : names) key.values.push_back(Value{valueName, 0xffffffffu, QByteArray("\x00\xff", 2)});
    key.subkeys.push_back(KeyNode{name + "-leaf", access::kAllAccess, {}, {}});
    parent->subkeys.push_back(key);
    parent = &parent->subkeys.back();
  }
  EXPECT_EQ(WriteStoreFile(root), AsQtWritesIt(root));
}

TEST(KeyTree, StoreFileReadsBackAsWritten) {
  KeyNode root;
  root.values.push_back(Value{"", value_type::kSz, QByteArray("H\0i\0", 4)});
  KeyNode software{"Software", access::kRead | access::kSetValue, {}, {}};
  software.values.push_back(Value{"Stack", value_type::kDword, QByteArray("\x0f\0\0\0", 4)});
  software.values.push_back(Value{"Odd", 0x1234, QByteArray()});
  software.subkeys.push_back(KeyNode{"Classes", access::kAllAccess, {}, {}});
  root.subkeys.push_back(software);

  const std::optional<KeyNode> read = ReadStoreFile(WriteStoreFile(root));
  ASSERT_TRUE(read);
  EXPECT_EQ(WriteStoreFile(*read), WriteStoreFile(root));
  const KeyNode* key = read->Find({"SOFTWARE"});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->name, "Software");
  EXPECT_EQ(key->access, access::kRead | access::kSetValue);
  ASSERT_NE(key->FindValue(u"stack"), nullptr);
  EXPECT_EQ(key->FindValue(u"stack")->data, QByteArray("\x0f\0\0\0", 4));
  EXPECT_EQ(key->FindValue(u"odd")->type, 0x1234u);
  EXPECT_NE(read->Find({"software", "classes"}), nullptr);
}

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
  EXPECT_TRUE(ReadStoreFile(R"({"format": "tallyfox-registry", "version": 1, "root": {}})"));
  // A value and a subkey may share a name: the two lists are checked apart.
  EXPECT_TRUE(ReadStoreFile(R"({"format": "tallyfox-registry", "version": 1,
                                "root": {"values": [{"name": "A", "type": 1, "data": ""}], "keys": [{"name": "a"}]}})"));
}

TEST(KeyTree, SplitsKeyPaths) {
  EXPECT_EQ(SplitKeyPath(u"SYSTEM\\CurrentControlSet\\Services\\"),
            QStringList({"SYSTEM", "CurrentControlSet", "Services"}));
  EXPECT_EQ(SplitKeyPath(u"\\a\\\\b"), QStringList({"a", "b"}));
  EXPECT_TRUE(SplitKeyPath(u"\\").isEmpty());
}

}  // namespace
}  // namespace tallyfox::registry
