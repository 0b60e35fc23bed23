#pragma once
// The vocabulary of the registry store: root keys, access rights, value
// types and result codes, numbered as the callers' formats know them.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tallyfox::registry {

// The predefined root keys with their handle values.
enum class RootKey : std::uint32_t {
  ClassesRoot = 0x80000000,
  CurrentUser = 0x80000001,
  LocalMachine = 0x80000002,
  Users = 0x80000003,
  PerformanceData = 0x80000004,
  CurrentConfig = 0x80000005,
  DynData = 0x80000006,
};

// Access rights to a key: what an open asks for and what a key grants.
namespace access {
constexpr std::uint32_t kQueryValue = 0x0001;
constexpr std::uint32_t kSetValue = 0x0002;
constexpr std::uint32_t kCreateSubKey = 0x0004;
constexpr std::uint32_t kEnumerateSubKeys = 0x0008;
constexpr std::uint32_t kNotify = 0x0010;
constexpr std::uint32_t kDelete = 0x10000;
constexpr std::uint32_t kStandardRead = 0x20000;
constexpr std::uint32_t kRead = kStandardRead | kQueryValue | kEnumerateSubKeys | kNotify;  // 0x20019
constexpr std::uint32_t kAllAccess = 0xF003F;
}  // namespace access

// Value types; a store keeps any other type number as it was written.
namespace value_type {
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kSz = 1;
constexpr std::uint32_t kExpandSz = 2;
constexpr std::uint32_t kBinary = 3;
constexpr std::uint32_t kDword = 4;
constexpr std::uint32_t kMultiSz = 7;
}  // namespace value_type

// Results of store operations.
enum class Status : std::int32_t {
  Ok = 0,
  NotFound = 2,
  AccessDenied = 5,
  InvalidHandle = 6,
  SharingViolation = 32,  // the file is in use as a hive
  BadNetPath = 53,        // no registry reachable on the named computer
  InvalidParameter = 87,
  AlreadyExists = 183,
  Corrupt = 1009,   // the store file is not a valid store; it is left as it is
  IoFailed = 1016,  // the store file could not be read or written
};

// One value: its name ("" is the key's default value), type and raw data
// (strings as UTF-16LE code units, a DWORD as 4 little-endian bytes).
struct Value {
  QString name;
  std::uint32_t type = value_type::kNone;
  QByteArray data;
};

}  // namespace tallyfox::registry
