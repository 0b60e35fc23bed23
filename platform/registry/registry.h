#pragma once
// The registry class the settings code is written against: a root key, at
// most one open current key, and typed value reads and writes on it.
//
// Key paths: a key that starts with "\" is taken below the root key; any
// other is relative to the current key when one is open, else below the
// root. Value calls work on the current key only: with none open, reads and
// writes fail. Open, delete and query calls report failure by their result;
// CreateKey and the value readers and writers raise ERegistryException:
//   "Failed to create key <key>", "Invalid data type for '<name>'",
//   "Failed to get data for '<name>'", "Failed to set data for '<name>'".
// Writes reach the store at once, so LazyWrite changes nothing.

#include "platform/base/exception.h"
#include "platform/registry/key_handle.h"
#include "platform/registry/registry_types.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <span>

namespace tallyfox::registry {

class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

enum class RegDataType { Unknown, String, ExpandString, Integer, Binary };

using RegKeyInfo = KeyInfo;

struct RegDataInfo {
  RegDataType RegData = RegDataType::Unknown;
  int DataSize = 0;
};

class Registry {
 public:
  Registry() = default;
  virtual ~Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  registry::RootKey RootKey() const { return rootKey_; }
  // A new root closes the current key.
  void SetRootKey(registry::RootKey root);
  const KeyHandle& CurrentKey() const { return currentKey_; }
  const QString& CurrentPath() const { return currentPath_; }
  bool LazyWrite() const { return lazyWrite_; }
  void SetLazyWrite(bool lazyWrite) { lazyWrite_ = lazyWrite; }
  // The rights OpenKey asks for (all, unless set otherwise).
  std::uint32_t Access() const { return access_; }
  void SetAccess(std::uint32_t access) { access_ = access; }

  // Opens (with `canCreate` creating, every missing level included) the key
  // and makes it the current key; the previous one stays open on failure.
  bool OpenKey(const QString& key, bool canCreate);
  bool OpenKeyReadOnly(const QString& key);
  void CloseKey();
  // Creates the key with all rights and closes it again.
  bool CreateKey(const QString& key);
  // Deletes the key with all its subkeys. "" and "\" (the current key or the
  // whole root) are refused.
  bool DeleteKey(const QString& key);
  bool DeleteValue(const QString& name);
  bool KeyExists(const QString& key);
  bool ValueExists(const QString& name);
  bool HasSubKeys();
  bool GetKeyInfo(RegKeyInfo& info);
  QStringList GetKeyNames();
  QStringList GetValueNames();
  bool GetDataInfo(const QString& name, RegDataInfo& info);
  // The value's size in bytes, -1 when it cannot be queried.
  int GetDataSize(const QString& name);
  RegDataType GetDataType(const QString& name);

  // A string or expandable string cut at its first null; "" when the value
  // is empty or cannot be queried.
  QString ReadString(const QString& name);
  std::int32_t ReadInteger(const QString& name);
  bool ReadBool(const QString& name);
  // Values of 8 binary bytes: a double, a currency (ten-thousandths as a
  // 64-bit integer, given here as the amount) and date-times (days since
  // 30 December 1899 as a double).
  double ReadFloat(const QString& name);
  double ReadCurrency(const QString& name);
  double ReadDateTime(const QString& name);
  double ReadDate(const QString& name);
  double ReadTime(const QString& name);
  // Copies a binary (or unknown type) value into the buffer; its size, 0 when
  // it cannot be queried.
  int ReadBinaryData(const QString& name, std::span<std::byte> buffer);

  // REG_SZ of the text's characters without a terminating null.
  void WriteString(const QString& name, const QString& value);
  // REG_EXPAND_SZ with the terminating null.
  void WriteExpandString(const QString& name, const QString& value);
  void WriteInteger(const QString& name, std::int32_t value);
  void WriteBool(const QString& name, bool value);
  void WriteFloat(const QString& name, double value);
  void WriteCurrency(const QString& name, double value);
  void WriteDateTime(const QString& name, double value);
  void WriteDate(const QString& name, double value);
  void WriteTime(const QString& name, double value);
  void WriteBinaryData(const QString& name, std::span<const std::byte> buffer);

  // When `name` exists and `newName` does not: the data and type go under
  // the new name, then the old value is deleted.
  void RenameValue(const QString& name, const QString& newName);
  // When the old key exists and the new one does not: creates the new key,
  // copies the old key's values and subkeys into it, then deletes the old
  // key when `deleteOld`. A new key inside the old one is refused.
  void MoveKey(const QString& oldName, const QString& newName, bool deleteOld);

  // Hive files (hive_files.h, registry_hives.cpp); each false on failure.
  // SaveKey and RestoreKey take the key by the path rules, opened with
  // Access(); LoadKey and UnLoadKey name a subkey of the root key itself
  // (HKEY_USERS or HKEY_LOCAL_MACHINE); ReplaceKey takes the root of a hive.
  bool SaveKey(const QString& key, const QString& fileName);
  bool RestoreKey(const QString& key, const QString& fileName);
  bool LoadKey(const QString& key, const QString& fileName);
  bool UnLoadKey(const QString& key);
  bool ReplaceKey(const QString& key, const QString& fileName, const QString& backUpFileName);
  // Connects to the root key of the named computer ("\\NAME" or "NAME")
  // and makes it the root: this computer ("", ".", "localhost" or its own
  // name) keeps the root and succeeds; any other computer fails as one
  // without a reachable registry does.
  bool RegistryConnect(const QString& uncName);

 protected:
  bool OpenKeyWithAccess(const QString& key, bool canCreate, std::uint32_t access);

 private:
  // The key by the path rules, opened with `access`.
  Status OpenByPath(const QString& key, std::uint32_t access, KeyHandle& opened) const;

 private:
  KeyHandle BaseKey(bool relative) const;
  QStringList FullPath(const QString& key) const;
  Value GetData(const QString& name) const;
  void PutData(const QString& name, std::uint32_t type, const QByteArray& data);
  QByteArray ReadEightBytes(const QString& name);
  void WriteEightBytes(const QString& name, const void* value);

  registry::RootKey rootKey_ = registry::RootKey::CurrentUser;
  KeyHandle currentKey_;
  QString currentPath_;
  bool lazyWrite_ = true;
  std::uint32_t access_ = access::kAllAccess;
};

}  // namespace tallyfox::registry
