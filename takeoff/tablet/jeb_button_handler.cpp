/*
 * Loads and saves the cursor button table of 32 records. UseRegistry chooses the route for both
 * directions: a TJebSaver on section "Buttons" of the INI file, or keys under ButtonKey in the
 * current user's registry. Loading fills all 32 records, and a missing key or value gives its
 * default. Saving writes NameSource, Version and only the first SavedCount records. Button
 * range-checks every read of a single record.
 */
#include "takeoff/tablet/jeb_button_handler.h"

#include "foundation/settings/jeb_registry.h"
#include "foundation/settings/jeb_saver.h"

#include <algorithm>
#include <functional>

namespace tallyfox {
namespace {

// Example: button 3 with field "Action" gives the key "Button3_Action".
QString Key(int n, const char* field) { return QString("Button%1_%2").arg(n).arg(QLatin1String(field)); }

// Runs `steps` with `saver` open: the saving or restoring steps.
void WithSaver(TJebSaver& saver, bool saving, const std::function<void(TJebSaver&)>& steps) {
  // The lambda holds `steps` and `saver` by reference, so it is installed for this one Save or
  // Restore and cleared straight after. A later Save or Restore on the shared saver cannot rerun
  // these steps.
  const TJebSaver::TNotifyEvent run = [&](QObject*) { steps(saver); };
  if (saving) {
    saver.SetSaving(run);
    saver.Save();
    saver.SetSaving({});
  } else {
    saver.SetRestoring(run);
    saver.Restore();
    saver.SetRestoring({});
  }
}

std::int32_t IntegerOr(TJebRegistry& registry, const QString& name, std::int32_t fallback) {
  // An absent value yields the fallback instead of whatever ReadInteger returns for a missing
  // name.
  return registry.ValueExists(name) ? registry.ReadInteger(name) : fallback;
}

}  // namespace

TJebButtonHandler::TJebButtonHandler(QObject* owner) : TJebBaseDlg(owner) {}

const TButtonInfo& TJebButtonHandler::Button(int index) const {
  // Only 0 to 31 reach the array; any other index throws EButtonHandlerError.
  if (index < 0 || index >= kButtonCount)
    throw EButtonHandlerError(QString("Button number %1 is out of range 0 to 31").arg(index));
  return fButtonInfo[static_cast<std::size_t>(index)];
}

TJebSaver& TJebButtonHandler::ButtonsSaver() {
  // Created once, as a child of the handler. Its INI name, section and registry flag are set again
  // on every call, so a changed INIFile applies to the next load or save.
  if (fButtonsSaver == nullptr) fButtonsSaver = new TJebSaver(this);
  fButtonsSaver->SetIniName(INIFile());
  fButtonsSaver->SetIniSection(kSection);
  fButtonsSaver->SetUseRegistry(false);
  return *fButtonsSaver;
}

// Example: a ButtonCount of 40 saves 32 records, and -1 saves none.
int TJebButtonHandler::SavedCount() const { return std::clamp(fButtonCount, 0, kButtonCount); }

void TJebButtonHandler::LoadButtonInfo() {
  if (UseRegistry()) {
    LoadFromRegistry();
  } else {
    LoadFromIni();
  }
}

void TJebButtonHandler::SaveButtonInfo() {
  if (UseRegistry()) {
    SaveToRegistry();
  } else {
    SaveToIni();
  }
}

void TJebButtonHandler::LoadFromIni() {
  WithSaver(ButtonsSaver(), false, [this](TJebSaver& saver) {
    // Defaults when a key is missing: NameSource 1, Version 0, and for each button action 0, sound
    // 0 and no file.
    fNameSource = saver.restoreInteger("NameSource", 1);
    fVersion = saver.restoreInteger("Version", 0);
    for (int n = 0; n < kButtonCount; ++n) {
      TButtonInfo& info = fButtonInfo[static_cast<std::size_t>(n)];
      info.Action = saver.restoreInteger(Key(n, "Action"), 0);
      info.SoundAction = saver.restoreInteger(Key(n, "SoundAction"), 0);
      info.Sound = saver.restoreString(Key(n, "Sound"), QString());
    }
  });
}

void TJebButtonHandler::SaveToIni() {
  WithSaver(ButtonsSaver(), true, [this](TJebSaver& saver) {
    saver.saveInteger("NameSource", fNameSource);
    saver.saveInteger("Version", fVersion);
    // Records at and beyond SavedCount are not written by this loop, so higher-numbered keys
    // already in the section are left as they were.
    for (int n = 0; n < SavedCount(); ++n) {
      const TButtonInfo& info = fButtonInfo[static_cast<std::size_t>(n)];
      saver.saveInteger(Key(n, "Action"), info.Action);
      saver.saveInteger(Key(n, "SoundAction"), info.SoundAction);
      saver.saveString(Key(n, "Sound"), info.Sound);
    }
  });
}

void TJebButtonHandler::LoadFromRegistry() {
  TJebRegistry registry;
  registry.SetRootKey(registry::RootKey::CurrentUser);
  // NameSource and Version live in the subkey "cursor". If that key cannot be opened, both keep
  // their current values.
  if (registry.OpenKey(fButtonKey + "\\cursor", true)) {
    fNameSource = IntegerOr(registry, "NameSource", 1);
    fVersion = IntegerOr(registry, "Version", 0);
    registry.CloseKey();
  }
  for (int n = 0; n < kButtonCount; ++n) {
    const QString key = fButtonKey + "\\button" + QString::number(n);
    TButtonInfo& info = fButtonInfo[static_cast<std::size_t>(n)];
    // Each record is reset first, so a button whose subkey is missing or won't open loads as
    // action 0, sound 0 and no file.
    info = TButtonInfo{};
    if (registry.KeyExists(key) && registry.OpenKey(key, false)) {
      info.Action = IntegerOr(registry, "Action", 0);
      info.SoundAction = IntegerOr(registry, "SoundAction", 0);
      info.Sound = registry.RestoreString("Sound", QString());
      registry.CloseKey();
    }
  }
}

void TJebButtonHandler::SaveToRegistry() {
  TJebRegistry registry;
  registry.SetRootKey(registry::RootKey::CurrentUser);
  if (registry.OpenKey(fButtonKey + "\\cursor", true)) {
    registry.WriteInteger("NameSource", fNameSource);
    registry.WriteInteger("Version", fVersion);
    registry.CloseKey();
  }
  for (int n = 0; n < SavedCount(); ++n) {
    // A button subkey that cannot be opened or created is skipped, and the loop goes on with the
    // next button.
    if (!registry.OpenKey(fButtonKey + "\\button" + QString::number(n), true)) continue;
    const TButtonInfo& info = fButtonInfo[static_cast<std::size_t>(n)];
    registry.WriteInteger("Action", info.Action);
    registry.WriteInteger("SoundAction", info.SoundAction);
    registry.WriteString("Sound", info.Sound);
    registry.CloseKey();
  }
}

}  // namespace tallyfox
