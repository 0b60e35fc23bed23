/*
 * Implements the settings saver's store handling and value calls. Restore and Save go through
 * RunWithStore, which opens the INI file or registry key, fires the event whose handler makes the
 * value calls, and frees the store on the way out, also when an exception is raised. Every read
 * and write records, under a key built from the store and the token, both the value the owner saw
 * and the store's text at that moment; a later save compares against this record so that it does
 * not overwrite another process's change. INI writes are batched and committed as the store
 * closes, and write failures are reported rather than thrown.
 */
#include "foundation/settings/jeb_saver.h"

#include "foundation/settings/settings_write_failure.h"

#include <QFile>
#include <QFileInfo>

namespace tallyfox {
namespace {

const QString kOutsideSaving = QStringLiteral("Trying to save outside Saving Event");
const QString kOutsideRestoring = QStringLiteral("Trying to save outside Restoring Event");

// Only registry exceptions become the fallback; any other exception still propagates.
template <typename Result, typename Read>
Result ReadOr(const Result& fallback, Read read) {
  try {
    return read();
  } catch (const registry::ERegistryException&) {
    return fallback;
  }
}

}  // namespace

TJebSaver::TJebSaver(QObject* owner) : QObject(owner) {}

// A store still open (a step raised between OpenFiles and closeFiles) is
// closed, so its writes still reach the file.
TJebSaver::~TJebSaver() {
  try {
    closeFiles(true);
  } catch (...) {
    // Nothing more can be done for the writes here.
  }
}

void TJebSaver::SetIniSection(const QString& iniSection) {
  fIniSection = iniSection;
  // While the file is closed, the new section is picked up at the next OpenFiles.
  if (fIni) fSection = SectionName();
}

void TJebSaver::SetRegRootKey(TPosSaverHKEY rootKey) {
  fRegRootKey = rootKey;
  // The enum's position is added to ClassesRoot: _CURRENT_USER, at position 1, gives the root one
  // past ClassesRoot.
  fRootKey = static_cast<registry::RootKey>(static_cast<std::uint32_t>(registry::RootKey::ClassesRoot) +
                                            static_cast<std::uint32_t>(rootKey));
}

QString TJebSaver::OwnerName() const { return parent() != nullptr ? parent()->objectName() : QString(); }

QString TJebSaver::SectionName() const { return fIniSection.isEmpty() ? OwnerName() : fIniSection; }

bool TJebSaver::OpenFiles() {
  if (fUseRegistry) {
    if (fRegKey.isEmpty()) throw ePosSaverException(OwnerName() + QStringLiteral(" - Registry key not assigned."));
    // A store that is already open is kept as it is and false is returned, so an open made from
    // outside is not replaced.
    if (fRegistry) return false;
    // Kept only once the key exists, so a failure leaves nothing half open.
    auto opened = std::make_unique<registry::Registry>();
    opened->SetRootKey(fRootKey);
    // A missing key is created first, so the open below need not create it.
    if (!opened->KeyExists(fRegKey)) opened->CreateKey(fRegKey);
    opened->OpenKey(fRegKey, false);
    fRegistry = std::move(opened);
    return true;
  }
  if (fIni) return false;
  if (fIniName.isEmpty()) throw ePosSaverException(OwnerName() + QStringLiteral(" - INI file not assigned."));
  if (!QFileInfo::exists(fIniName)) {
    // Created empty where its folder exists; a missing folder is not made.
    QFile(fIniName).open(QIODevice::WriteOnly | QIODevice::NewOnly);
  }
  fIni = ini::IniFile::Open(fIniName);
  // Writes collect in the batch until closeFiles commits them.
  fIni->BeginBatch();
  fSection = SectionName();
  return true;
}

void TJebSaver::closeFiles(bool bFree) {
  // Without bFree the store stays open.
  if (!bFree) return;
  if (fRegistry) fRegistry->CloseKey();
  fRegistry.reset();
  // fIni is cleared before the commit, so a failing commit still leaves the saver closed and the
  // destructor does not commit a second time.
  if (const std::shared_ptr<ini::IniFile> ini = std::exchange(fIni, nullptr)) {
    WriteSettingsOrReport([&] { ini->CommitBatch(); });
  }
}

void TJebSaver::RunWithStore(const std::function<void()>& steps) {
  OpenFiles();
  try {
    steps();
  } catch (...) {
    closeFiles(true);
    throw;
  }
  closeFiles(true);
}

void TJebSaver::FireRestoring() {
  if (fRestoring) fRestoring(this);
}

void TJebSaver::FireSaving() {
  if (fSaving) fSaving(this);
}

void TJebSaver::Restore() {
  if (!fEnabled) return;
  RunWithStore([this] { FireRestoring(); });
}

void TJebSaver::Save() {
  if (!fEnabled) return;
  RunWithStore([this] { FireSaving(); });
}

bool TJebSaver::StoreOpen() const { return fUseRegistry ? fRegistry != nullptr : fIni != nullptr; }

void TJebSaver::CheckOpen(const QString& message) const {
  if (!StoreOpen()) throw ePosSaverException(message);
}

QString TJebSaver::KnownKey(const QString& Token) const {
  // Registry entries are keyed by root number and key path, and INI entries by file name and
  // section, so a saver that switches stores keeps separate records; case folding makes names that
  // differ only in case share one entry.
  const QString store = fUseRegistry ? QString::number(static_cast<std::uint32_t>(fRootKey)) + u'\\' + fRegKey
                                     : fIniName + u'\n' + fSection;
  return (store + u'\n' + Token).toCaseFolded();
}

std::optional<QString> TJebSaver::StoredText(const QString& Token) const {
  if (!fUseRegistry) {
    if (!fIni->ValueExists(fSection, Token)) return std::nullopt;
    return fIni->ReadString(fSection, Token, QString());
  }
  if (!fRegistry->ValueExists(Token)) return std::nullopt;
  // Integer values become decimal text so they compare with the text the save calls record; a
  // value that cannot be read counts as empty text.
  return ReadOr(QString(), [&] {
    return fRegistry->GetDataType(Token) == registry::RegDataType::Integer
               ? QString::number(fRegistry->ReadInteger(Token))
               : fRegistry->ReadString(Token);
  });
}

void TJebSaver::Remember(const QString& Token, const QString& text) {
  fKnown[KnownKey(Token)] = TKnownValue{StoredText(Token), text};
}

void TJebSaver::WriteChanged(const QString& Token, const QString& text,
                             const std::function<void()>& toRegistry) {
  CheckOpen(kOutsideSaving);
  const auto known = fKnown.find(KnownKey(Token));
  // True when the owner's value equals what this saver last read or wrote for the token.
  const bool unchanged = known != fKnown.end() && known->second.value == text;
  if (!fUseRegistry) {
    // An unchanged value is checked for another process's change where the
    // write reaches the file, under its lock: decided here, it could replay
    // a stale value over a change committed in between. What this saver saw
    // stays what it knows of the value.
    if (unchanged) {
      return WriteSettingsOrReport([&] { fIni->WriteStringIfHolds(fSection, Token, text, known->second.stored); });
    }
    WriteSettingsOrReport([&] { fIni->WriteString(fSection, Token, text); });
  } else {
    // Registry mode decides here. Example: this saver read 5, another process then wrote 7, and
    // the owner saves 5 again, so nothing is written and the record stays; had the store still
    // held 5, the 5 would be written.
    if (unchanged && StoredText(Token) != known->second.stored) return;
    try {
      toRegistry();
    } catch (const registry::ERegistryException&) {
      // A refused registry write leaves the value unwritten.
    }
  }
  // The record is taken after the write, so it holds the store's new text for the next comparison.
  Remember(Token, text);
}

void TJebSaver::saveString(const QString& Token, const QString& Value) {
  WriteChanged(Token, Value, [&] { fRegistry->WriteString(Token, Value); });
}

void TJebSaver::saveInteger(const QString& Token, std::int32_t Value) {
  // The compared text is the decimal form, matching what StoredText gives for an integer registry
  // value.
  WriteChanged(Token, QString::number(Value), [&] { fRegistry->WriteInteger(Token, Value); });
}

void TJebSaver::saveBool(const QString& Token, bool Value) {
  WriteChanged(Token, QString::number(Value ? 1 : 0), [&] { fRegistry->WriteBool(Token, Value); });
}

QString TJebSaver::restoreString(const QString& Token, const QString& Def) {
  CheckOpen(kOutsideRestoring);
  QString value;
  if (!fUseRegistry) {
    value = fIni->ReadString(fSection, Token, Def);
  } else {
    value = ReadOr(Def, [&] { return fRegistry->ReadString(Token); });
    // A registry string that reads empty takes a non-empty default, as TJebRegistry::RestoreString
    // does.
    if (value.isEmpty() && !Def.isEmpty()) value = Def;
  }
  Remember(Token, value);
  return value;
}

std::int32_t TJebSaver::restoreInteger(const QString& Token, std::int32_t Def) {
  CheckOpen(kOutsideRestoring);
  const std::int32_t value = fUseRegistry ? ReadOr(Def, [&] { return fRegistry->ReadInteger(Token); })
                                          : fIni->ReadInteger(fSection, Token, Def);
  // The value is recorded as returned, default included: with the key absent and Def 10, the
  // record holds no stored text and the value "10".
  Remember(Token, QString::number(value));
  return value;
}

bool TJebSaver::restoreBool(const QString& Token, bool Def) {
  CheckOpen(kOutsideRestoring);
  const bool value = fUseRegistry ? ReadOr(Def, [&] { return fRegistry->ReadBool(Token); })
                                  : fIni->ReadBool(fSection, Token, Def);
  Remember(Token, QString::number(value ? 1 : 0));
  return value;
}

void TJebSaver::eraseValue(const QString& Token) {
  CheckOpen(kOutsideRestoring);
  if (fUseRegistry) {
    fRegistry->DeleteValue(Token);
  } else {
    WriteSettingsOrReport([&] { fIni->DeleteKey(fSection, Token); });
  }
}

bool TJebSaver::eraseKey(const QString& Token) {
  CheckOpen(kOutsideRestoring);
  // With the saver's key not open, a relative name would reach the root.
  if (fUseRegistry) return fRegistry->CurrentKey().IsValid() && fRegistry->DeleteKey(Token);
  WriteSettingsOrReport([&] { fIni->EraseSection(Token); });
  return true;
}

}  // namespace tallyfox
