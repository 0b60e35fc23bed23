#pragma once
// The settings saver: reads and writes named values in one section of an INI
// file or in one registry key, and only while that store is open, which is
// during its own Restore and Save (they open the store, fire the Restoring or
// Saving event and free the store again, also when the handler raises) or
// between an explicit OpenFiles and closeFiles(true) or the saver's end.
//
// INI mode writes integers in decimal and booleans as "1" and "0"; registry
// mode writes strings as REG_SZ and integers and booleans as REG_DWORD. A
// registry value that cannot be read gives the default, a registry write that
// is refused is dropped. The INI writes made while the file is open reach it
// in one atomic write as the saver closes it (every read sees them before);
// a file that cannot be written is reported once (settings_write_failure.h)
// and the writes dropped, so no settings failure stops the owner's work.
//
// Several processes may keep one store: a save writes a value only when the
// owner changed it since this saver read or wrote it, or when the store still
// holds what this saver saw; in INI mode that is decided as the write
// reaches the file, under its lock. A value another process changed
// meanwhile, and this one did not, keeps the other process's change.

#include "platform/base/exception.h"
#include "platform/ini/ini_file.h"
#include "platform/registry/registry.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tallyfox {

// The saver's own errors: a store that is not assigned, a value call while
// nothing is open.
class ePosSaverException : public Exception {
 public:
  using Exception::Exception;
};

// The root keys a saver can use, in the order of their handles.
enum class TPosSaverHKEY {
  _CLASSES_ROOT,
  _CURRENT_USER,
  _LOCAL_MACHINE,
  _USERS,
  _PERFORMANCE_DATA,
  _CURRENT_CONFIG,
  _DYN_DATA,
};

// An owned component of `owner` (its QObject child); the owner's object name
// is the saver's default INI section and starts its messages.
class TJebSaver : public QObject {
 public:
  using TNotifyEvent = std::function<void(QObject* sender)>;

  explicit TJebSaver(QObject* owner);
  ~TJebSaver() override;

  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool enabled) { fEnabled = enabled; }
  const QString& IniName() const { return fIniName; }
  void SetIniName(const QString& iniName) { fIniName = iniName; }
  const QString& IniSection() const { return fIniSection; }
  // With the INI file open, the active section switches at once.
  void SetIniSection(const QString& iniSection);
  bool UseRegistry() const { return fUseRegistry; }
  void SetUseRegistry(bool useRegistry) { fUseRegistry = useRegistry; }
  const QString& RegKey() const { return fRegKey; }
  void SetRegKey(const QString& regKey) { fRegKey = regKey; }
  TPosSaverHKEY RegRootKey() const { return fRegRootKey; }
  void SetRegRootKey(TPosSaverHKEY rootKey);
  const TNotifyEvent& Saving() const { return fSaving; }
  void SetSaving(TNotifyEvent saving) { fSaving = std::move(saving); }
  const TNotifyEvent& Restoring() const { return fRestoring; }
  void SetRestoring(TNotifyEvent restoring) { fRestoring = std::move(restoring); }

  // Unless disabled: open the store, fire the event, free the store.
  virtual void Restore();
  virtual void Save();

  // Opens the store of the current mode; true when it opened it now, false
  // when it was already open.
  bool OpenFiles();
  // With `bFree`: closes the registry key and frees the open store objects.
  void closeFiles(bool bFree);

  void saveString(const QString& Token, const QString& Value);
  void saveInteger(const QString& Token, std::int32_t Value);
  void saveBool(const QString& Token, bool Value);
  QString restoreString(const QString& Token, const QString& Def);
  std::int32_t restoreInteger(const QString& Token, std::int32_t Def);
  bool restoreBool(const QString& Token, bool Def);
  // Deletes one value: a key of the active INI section, or a value of the
  // open registry key.
  void eraseValue(const QString& Token);
  // INI mode: erases the whole section `Token` and returns true. Registry
  // mode: deletes the subkey `Token` of the open key, true when it did.
  bool eraseKey(const QString& Token);

 protected:
  // Opens the store, runs the steps and frees the store again, also when a
  // step raises (the exception then propagates).
  void RunWithStore(const std::function<void()>& steps);
  void FireRestoring();
  void FireSaving();
  QString OwnerName() const;
  // The open store objects, null when closed, and the active INI section.
  ini::IniFile* Ini() const { return fIni.get(); }
  registry::Registry* RegistryObject() const { return fRegistry.get(); }
  const QString& Section() const { return fSection; }

 private:
  QString SectionName() const;
  bool StoreOpen() const;
  void CheckOpen(const QString& message) const;
  // Writes the value `text` of `Token` unless the owner left it as this saver
  // last saw it and another process has changed it in the store since; INI
  // writes as text, registry writes through `toRegistry` (a refused one is
  // dropped).
  void WriteChanged(const QString& Token, const QString& text, const std::function<void()>& toRegistry);
  // Remembers that the value `Token` read as `text` with the store as it is.
  void Remember(const QString& Token, const QString& text);
  // The value `Token` as the open store holds it, none when absent.
  std::optional<QString> StoredText(const QString& Token) const;
  QString KnownKey(const QString& Token) const;

  // A value as this saver last read or wrote it: the store's text (none when
  // absent) and the value the owner got or gave.
  struct TKnownValue {
    std::optional<QString> stored;
    QString value;
  };

  bool fEnabled = true;
  QString fIniName;
  QString fIniSection;
  bool fUseRegistry = false;
  QString fRegKey;
  TPosSaverHKEY fRegRootKey = TPosSaverHKEY::_CLASSES_ROOT;
  registry::RootKey fRootKey = registry::RootKey::ClassesRoot;
  TNotifyEvent fSaving;
  TNotifyEvent fRestoring;

  std::shared_ptr<ini::IniFile> fIni;
  QString fSection;
  std::unique_ptr<registry::Registry> fRegistry;
  std::map<QString, TKnownValue> fKnown;
};

}  // namespace tallyfox
