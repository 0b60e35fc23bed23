#pragma once
// The keys of one hive in memory, and the store file they are kept in.
//
// Store file: UTF-8 JSON, one file per hive.
//   {
//     "format": "tallyfox-registry", "version": 1,
//     "root": <key>
//   }
//   <key> = {
//     "name": "Software",            (not on the root; not empty, no "\")
//     "access": 131099,               (rights the key grants; absent: all)
//     "values": [ { "name": "", "type": 1, "data": "480069000000" }, ... ],
//     "keys": [ <key>, ... ]
//   }
// "values" and "keys" may be absent when empty; their order is kept. "type" is
// the value type number, "data" the value's bytes in hexadecimal. Names are
// unique within a key without regard to case. A file that breaks any of
// these rules is not a store: reading it fails and nothing replaces it.

#include "platform/registry/registry_types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace tallyfox::registry {

struct KeyNode {
  QString name;
  std::uint32_t access = access::kAllAccess;
  std::vector<Value> values;
  std::vector<KeyNode> subkeys;

  const KeyNode* FindSubKey(QStringView subName) const;
  KeyNode* FindSubKey(QStringView subName);
  const Value* FindValue(QStringView valueName) const;
  Value* FindValue(QStringView valueName);
  // The key at `path` below this one (this one for an empty path), or null.
  const KeyNode* Find(const QStringList& path) const;
  KeyNode* Find(const QStringList& path);
};

// Key path components of "A\B\C"; empty components ("A\\B", a leading or
// trailing "\") are dropped.
QStringList SplitKeyPath(QStringView path);

bool SameName(QStringView a, QStringView b);

// A string value's data: the text's UTF-16 characters, with a terminating
// null when `withNull`.
QByteArray Utf16Bytes(const QString& text, bool withNull);

inline constexpr char kStoreFormat[] = "tallyfox-registry";
inline constexpr int kStoreVersion = 1;

QByteArray WriteStoreFile(const KeyNode& root);
// The same into `file`, in place of its content: a buffer that held a large
// store file is used again, without fresh memory.
void WriteStoreFile(const KeyNode& root, QByteArray& file);
// The keys of a store file (store_file_reader.cpp); none for a file that
// breaks the rules above.
std::optional<KeyNode> ReadStoreFile(const QByteArray& bytes);

}  // namespace tallyfox::registry
