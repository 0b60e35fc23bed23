/*
 * Adjusts the platform registry class so a key can be opened with lesser rights when full access
 * is refused, and so a string can be read with a fallback default.
 */
#include "foundation/settings/jeb_registry.h"

namespace tallyfox {
namespace {

constexpr std::uint32_t kQuerySetCreate =
    registry::access::kQueryValue | registry::access::kSetValue | registry::access::kCreateSubKey;  // 7
constexpr std::uint32_t kQuerySet = registry::access::kQueryValue | registry::access::kSetValue;  // 3

}  // namespace

bool TJebRegistry::OpenKey(const QString& Key, bool CanCreate) {
  // The create-subkey right is asked for only when creating a named key: CanCreate with an empty
  // Key asks for rights 3, not 7.
  const std::uint32_t reduced = CanCreate && !Key.isEmpty() ? kQuerySetCreate : kQuerySet;
  return OpenKeyWithAccess(Key, CanCreate, registry::access::kAllAccess) ||
         OpenKeyWithAccess(Key, CanCreate, reduced);
}

QString TJebRegistry::RestoreString(const QString& Token, const QString& Def) {
  QString value;
  try {
    value = ReadString(Token);
  } catch (const registry::ERegistryException&) {
    return Def;
  }
  // An empty Def leaves an empty read as it is.
  return value.isEmpty() && !Def.isEmpty() ? Def : value;
}

}  // namespace tallyfox
