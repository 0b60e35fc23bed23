/*
 * Implements Registry on top of KeyHandle. Each key-path call picks a base handle (the current key
 * for a relative path when one is open, otherwise the predefined root) and opens, creates or
 * deletes below it. Value calls go straight to currentKey_. The typed readers and writers turn C++
 * values into raw bytes and back (integers and doubles little-endian) through GetData and PutData,
 * which raise ERegistryException. RenameValue and MoveKey are built from the existence checks, a
 * copy and a delete.
 */
#include "platform/registry/registry.h"

#include "platform/registry/key_tree.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tallyfox::registry {
namespace {

// "" counts as relative, so with a key open, "" names the current key itself.
bool IsRelative(const QString& key) { return !key.startsWith(u'\\'); }

QString WithoutLeadingBackslash(const QString& key) { return IsRelative(key) ? key : key.mid(1); }

// Only these four type numbers are told apart; kNone, kMultiSz and any other number give Unknown,
// which ReadBinaryData accepts as binary.
RegDataType DataTypeOf(std::uint32_t type) {
  switch (type) {
    case value_type::kSz:
      return RegDataType::String;
    case value_type::kExpandSz:
      return RegDataType::ExpandString;
    case value_type::kDword:
      return RegDataType::Integer;
    case value_type::kBinary:
      return RegDataType::Binary;
    default:
      return RegDataType::Unknown;
  }
}

[[noreturn]] void InvalidDataType(const QString& name) {
  throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

}  // namespace

void Registry::SetRootKey(registry::RootKey root) {
  if (root == rootKey_) return;
  rootKey_ = root;
  CloseKey();
}

// With no key open, a relative path falls back to the root, so "Software" and "\Software" then
// name the same key.
KeyHandle Registry::BaseKey(bool relative) const {
  return relative && currentKey_.IsValid() ? currentKey_ : KeyHandle::Predefined(rootKey_);
}

// MoveKey compares these segment lists to find a target that lies inside the source.
QStringList Registry::FullPath(const QString& key) const {
  return BaseKey(IsRelative(key)).Path() + SplitKeyPath(key);
}

// With canCreate set but an empty subkey, the key is opened rather than created. currentKey_ is
// replaced only after the open succeeds, so a failure leaves the previous key open.
bool Registry::OpenKeyWithAccess(const QString& key, bool canCreate, std::uint32_t access) {
  const bool relative = IsRelative(key);
  const QString subKey = WithoutLeadingBackslash(key);
  const KeyHandle base = BaseKey(relative);
  KeyHandle opened;
  const Status status = canCreate && !subKey.isEmpty() ? base.Create(subKey, access, opened)
                                                        : base.Open(subKey, access, opened);
  if (status != Status::Ok) return false;
  // Built before CloseKey, which clears currentPath_. For example, current "Software\A" with key
  // "B" gives "Software\A\B", and "\X\Y" gives "X\Y".
  const QString path = relative && currentKey_.IsValid() ? currentPath_ + u'\\' + subKey : subKey;
  CloseKey();
  currentKey_ = opened;
  currentPath_ = path;
  return true;
}

bool Registry::OpenKey(const QString& key, bool canCreate) { return OpenKeyWithAccess(key, canCreate, access_); }

bool Registry::OpenKeyReadOnly(const QString& key) { return OpenKeyWithAccess(key, false, access::kRead); }

void Registry::CloseKey() {
  currentKey_ = KeyHandle();
  currentPath_.clear();
}

// The created handle is dropped at the end of the scope; the function returns true or throws,
// never false.
bool Registry::CreateKey(const QString& key) {
  KeyHandle created;
  if (BaseKey(IsRelative(key)).Create(WithoutLeadingBackslash(key), access::kAllAccess, created) != Status::Ok) {
    throw ERegistryException(QStringLiteral("Failed to create key %1").arg(key));
  }
  return true;
}

bool Registry::DeleteKey(const QString& key) {
  return BaseKey(IsRelative(key)).DeleteTree(WithoutLeadingBackslash(key)) == Status::Ok;
}

bool Registry::DeleteValue(const QString& name) { return currentKey_.DeleteValue(name) == Status::Ok; }

// Asks for read and enumerate rights instead of Access(), so the answer does not depend on the
// rights OpenKey would request.
bool Registry::KeyExists(const QString& key) {
  KeyHandle opened;
  const std::uint32_t enough = access::kStandardRead | access::kQueryValue | access::kEnumerateSubKeys;
  return BaseKey(IsRelative(key)).Open(WithoutLeadingBackslash(key), enough, opened) == Status::Ok;
}

bool Registry::ValueExists(const QString& name) {
  RegDataInfo info;
  return GetDataInfo(name, info);
}

bool Registry::HasSubKeys() {
  RegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

bool Registry::GetKeyInfo(RegKeyInfo& info) {
  if (currentKey_.Info(info) == Status::Ok) return true;
  // Reset on failure, so callers that ignore the result read zero counts.
  info = RegKeyInfo{};
  return false;
}

QStringList Registry::GetKeyNames() {
  QStringList names;
  // Cleared on failure, so the caller gets an empty list rather than whatever the handle left in
  // it.
  if (currentKey_.SubKeyNames(names) != Status::Ok) names.clear();
  return names;
}

QStringList Registry::GetValueNames() {
  QStringList names;
  if (currentKey_.ValueNames(names) != Status::Ok) names.clear();
  return names;
}

bool Registry::GetDataInfo(const QString& name, RegDataInfo& info) {
  Value value;
  const bool ok = currentKey_.QueryValue(name, value) == Status::Ok;
  // DataSize is the byte count: a DWORD gives 4, and "ab" written by WriteString gives 4.
  info = ok ? RegDataInfo{DataTypeOf(value.type), static_cast<int>(value.data.size())} : RegDataInfo{};
  return ok;
}

int Registry::GetDataSize(const QString& name) {
  RegDataInfo info;
  return GetDataInfo(name, info) ? info.DataSize : -1;
}

RegDataType Registry::GetDataType(const QString& name) {
  RegDataInfo info;
  return GetDataInfo(name, info) ? info.RegData : RegDataType::Unknown;
}

Value Registry::GetData(const QString& name) const {
  Value value;
  if (currentKey_.QueryValue(name, value) != Status::Ok) {
    throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
  }
  return value;
}

void Registry::PutData(const QString& name, std::uint32_t type, const QByteArray& data) {
  if (currentKey_.SetValue(name, type, data) != Status::Ok) {
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
  }
}

QString Registry::ReadString(const QString& name) {
  // Checked before the type, so an empty value of any type, or one that cannot be queried, reads
  // as "" without raising.
  if (GetDataSize(name) <= 0) return QString();
  const Value value = GetData(name);
  const RegDataType type = DataTypeOf(value.type);
  if (type != RegDataType::String && type != RegDataType::ExpandString) InvalidDataType(name);
  // Bytes are taken two to a character, so an odd trailing byte is dropped: 5 bytes give 2
  // characters. The result is cut at the first null: 6 bytes of "ab\0" give "ab".
  QString text(value.data.size() / 2, Qt::Uninitialized);
  std::memcpy(text.data(), value.data.constData(), static_cast<std::size_t>(text.size()) * 2);
  const qsizetype end = text.indexOf(QChar(u'\0'));
  return end < 0 ? text : text.left(end);
}

std::int32_t Registry::ReadInteger(const QString& name) {
  const Value value = GetData(name);
  // A value longer than an integer does not fit the reader's buffer.
  if (value.data.size() > 4) throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
  if (value.type != value_type::kDword) InvalidDataType(name);
  // Zero-filled, so a value shorter than 4 bytes is padded: bytes 34 12 read as 0x1234.
  unsigned char bytes[4] = {};
  std::memcpy(bytes, value.data.constData(), static_cast<std::size_t>(value.data.size()));
  return qFromLittleEndian<std::int32_t>(bytes);
}

bool Registry::ReadBool(const QString& name) { return ReadInteger(name) != 0; }

QByteArray Registry::ReadEightBytes(const QString& name) {
  const Value value = GetData(name);
  // A value over 8 bytes gives the get-data error; any other value must be binary and exactly 8
  // bytes.
  if (value.data.size() > 8) throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
  if (value.type != value_type::kBinary || value.data.size() != 8) InvalidDataType(name);
  return value.data;
}

double Registry::ReadFloat(const QString& name) { return qFromLittleEndian<double>(ReadEightBytes(name).constData()); }

double Registry::ReadCurrency(const QString& name) {
  // The stored integer counts ten-thousandths: 123456 reads as 12.3456.
  return static_cast<double>(qFromLittleEndian<std::int64_t>(ReadEightBytes(name).constData())) / 10000.0;
}

double Registry::ReadDateTime(const QString& name) { return ReadFloat(name); }

double Registry::ReadDate(const QString& name) { return ReadFloat(name); }

double Registry::ReadTime(const QString& name) { return ReadFloat(name); }

int Registry::ReadBinaryData(const QString& name, std::span<std::byte> buffer) {
  RegDataInfo info;
  if (!GetDataInfo(name, info)) return 0;
  // A value that cannot be queried returns 0 without raising; a buffer smaller than DataSize
  // raises "Invalid data type", so the copy below fits.
  const bool binary = info.RegData == RegDataType::Binary || info.RegData == RegDataType::Unknown;
  if (!binary || static_cast<std::size_t>(info.DataSize) > buffer.size()) InvalidDataType(name);
  const Value value = GetData(name);
  std::memcpy(buffer.data(), value.data.constData(), static_cast<std::size_t>(value.data.size()));
  return static_cast<int>(value.data.size());
}

void Registry::WriteString(const QString& name, const QString& value) {
  PutData(name, value_type::kSz, Utf16Bytes(value, false));
}

void Registry::WriteExpandString(const QString& name, const QString& value) {
  PutData(name, value_type::kExpandSz, Utf16Bytes(value, true));
}

void Registry::WriteInteger(const QString& name, std::int32_t value) {
  QByteArray bytes(4, '\0');
  // Little-endian: 1 is stored as 01 00 00 00.
  qToLittleEndian(value, bytes.data());
  PutData(name, value_type::kDword, bytes);
}

void Registry::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

// The value must point to at least 8 bytes, already in little-endian order.
void Registry::WriteEightBytes(const QString& name, const void* value) {
  PutData(name, value_type::kBinary, QByteArray(static_cast<const char*>(value), 8));
}

void Registry::WriteFloat(const QString& name, double value) {
  // Converted before the bytes are copied, so the stored order is the one ReadFloat expects on any
  // host.
  const double little = qToLittleEndian(value);
  WriteEightBytes(name, &little);
}

void Registry::WriteCurrency(const QString& name, double value) {
  // Rounded to the nearest ten-thousandth, halves away from zero: 1.23456 is stored as 12346 and
  // reads back as 1.2346.
  const std::int64_t little = qToLittleEndian(static_cast<std::int64_t>(std::llround(value * 10000.0)));
  WriteEightBytes(name, &little);
}

void Registry::WriteDateTime(const QString& name, double value) { WriteFloat(name, value); }

void Registry::WriteDate(const QString& name, double value) { WriteFloat(name, value); }

void Registry::WriteTime(const QString& name, double value) { WriteFloat(name, value); }

void Registry::WriteBinaryData(const QString& name, std::span<const std::byte> buffer) {
  PutData(name, value_type::kBinary,
          QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(buffer.size())));
}

void Registry::RenameValue(const QString& name, const QString& newName) {
  // Nothing happens when the source is missing or the target exists, which includes a name equal
  // to newName. PutData throws before DeleteValue runs, so a failed write keeps the old value.
  if (!ValueExists(name) || ValueExists(newName)) return;
  const Value value = GetData(name);
  PutData(newName, value.type, value.data);
  DeleteValue(name);
}

void Registry::MoveKey(const QString& oldName, const QString& newName, bool deleteOld) {
  if (!KeyExists(oldName) || KeyExists(newName)) return;
  const QStringList from = FullPath(oldName);
  const QStringList to = FullPath(newName);
  // The size test keeps std::equal within `to`. For example, from Software\A and to Software\A\B
  // counts as inside and is refused.
  const bool intoItself = to.size() >= from.size() && std::equal(from.begin(), from.end(), to.begin(), SameName);
  if (intoItself) return;
  KeyHandle source;
  KeyHandle target;
  if (BaseKey(IsRelative(oldName)).Open(WithoutLeadingBackslash(oldName), access::kRead, source) != Status::Ok) return;
  // CreateKey raises if the key cannot be created; the old key is deleted only after CopyTree
  // succeeds, so a failed copy leaves it in place.
  CreateKey(newName);
  if (BaseKey(IsRelative(newName)).Open(WithoutLeadingBackslash(newName), access::kAllAccess, target) != Status::Ok) {
    return;
  }
  if (CopyTree(source, target) == Status::Ok && deleteOld) DeleteKey(oldName);
}

}  // namespace tallyfox::registry
