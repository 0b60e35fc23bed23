#pragma once
// The system's registry access class: the registry class with two changes.
// OpenKey falls back to reduced rights when full access is refused, so that
// a user without administrator rights can still read and write values of a
// key, and RestoreString reads a string with a default.

#include "platform/registry/registry.h"

#include <QString>

namespace tallyfox {

class TJebRegistry : public registry::Registry {
 public:
  TJebRegistry() = default;

  // Full access first; when refused, query and set rights (and, when
  // creating, the right to create subkeys).
  bool OpenKey(const QString& Key, bool CanCreate);
  // The string value; `Def` when it cannot be read (missing, not a string)
  // or is empty.
  QString RestoreString(const QString& Token, const QString& Def);
};

}  // namespace tallyfox
