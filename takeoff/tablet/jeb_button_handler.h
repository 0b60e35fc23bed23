#pragma once
// The cursor button table: for each of the puck's 32 buttons the action a
// press performs and the sound that confirms it, kept in section "Buttons"
// of the settings file or, with UseRegistry, under ButtonKey in the current
// user's registry. It shows no dialog: it takes only the settings
// properties of the dialog component.

#include "foundation/dialogs/jeb_base_dlg.h"
#include "platform/base/exception.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tallyfox {

class TJebSaver;

// A button number outside 0 to 31.
class EButtonHandlerError : public Exception {
 public:
  using Exception::Exception;
};

struct TButtonInfo {
  std::int32_t Action = 0;       // 0 "No Action" to 11 "Annotate"
  std::int32_t SoundAction = 0;  // 0 "No Sound" to 8 "WAV File"
  QString Sound;                 // WAV file path for sound code 8
};

constexpr int kButtonCount = 32;
using TButtonInfoArray = std::array<TButtonInfo, kButtonCount>;

class TJebButtonHandler : public TJebBaseDlg {
 public:
  static constexpr const char* kSection = "Buttons";

  explicit TJebButtonHandler(QObject* owner = nullptr);

  std::int32_t getAction(int index) const { return Button(index).Action; }
  std::int32_t getSoundAction(int index) const { return Button(index).SoundAction; }
  QString getSound(int index) const { return Button(index).Sound; }

  // All 32 records, NameSource and Version; a missing key or value gives
  // its default.
  virtual void LoadButtonInfo();
  // NameSource, Version and the first ButtonCount records.
  void SaveButtonInfo();

  TButtonInfoArray& ButtonInfo() { return fButtonInfo; }
  const TButtonInfoArray& ButtonInfo() const { return fButtonInfo; }
  std::int32_t NameSource() const { return fNameSource; }
  void SetNameSource(std::int32_t source) { fNameSource = source; }
  std::int32_t ButtonCount() const { return fButtonCount; }
  void SetButtonCount(std::int32_t count) { fButtonCount = count; }
  std::int32_t Version() const { return fVersion; }
  void SetVersion(std::int32_t version) { fVersion = version; }
  const QString& ButtonKey() const { return fButtonKey; }
  void SetButtonKey(const QString& key) { fButtonKey = key; }

 private:
  const TButtonInfo& Button(int index) const;
  // The records saving writes: ButtonCount within 0 to 32.
  int SavedCount() const;
  void LoadFromIni();
  void LoadFromRegistry();
  void SaveToIni();
  void SaveToRegistry();
  // The saver of section "Buttons" of INIFile: one for the handler's life, so
  // that a save knows what the restore read (jeb_saver.h).
  TJebSaver& ButtonsSaver();

  TJebSaver* fButtonsSaver = nullptr;  // a child of the handler
  TButtonInfoArray fButtonInfo;
  std::int32_t fNameSource = 1;
  std::int32_t fButtonCount = 0;
  std::int32_t fVersion = 0;
  QString fButtonKey;
};

}  // namespace tallyfox
