#pragma once
// The desktop's sound service through libcanberra: system aliases become
// sound-theme events, files are played by path.

#include "platform/sound/sound.h"

#include <QHash>

struct ca_context;

namespace tallyfox::sound {

class CanberraPlayer : public SoundPlayer {
 public:
  CanberraPlayer() = default;
  ~CanberraPlayer() override;
  CanberraPlayer(const CanberraPlayer&) = delete;
  CanberraPlayer& operator=(const CanberraPlayer&) = delete;

  void PlayAlias(const QString& alias) override;
  void PlayFile(const QString& path) override;

  // The sound-theme event an alias plays; empty for an unknown alias.
  static QString ThemeEvent(const QString& alias);

 private:
  // Created on first use; null when the sound service is not available.
  ca_context* Context();

  ca_context* context_ = nullptr;
  bool triedContext_ = false;
};

}  // namespace tallyfox::sound
