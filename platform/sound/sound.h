#pragma once
// System sounds and WAV files, played asynchronously: a call starts the
// sound and returns at once. Every sound goes through one replaceable player,
// so that tests record what would have played (recording_player.h) instead
// of making noise. A sound that cannot be played is silently skipped.

#include <QString>

namespace tallyfox::sound {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // A system sound by its alias ("SystemAsterisk", ".Default", ...).
  virtual void PlayAlias(const QString& alias) = 0;
  // A WAV file by its path.
  virtual void PlayFile(const QString& path) = 0;
};

// The player in use: the desktop's sound service unless a test installed
// another with ScopedSoundPlayer.
SoundPlayer& CurrentSoundPlayer();

// Makes `player` current for the guard's lifetime.
class ScopedSoundPlayer {
 public:
  explicit ScopedSoundPlayer(SoundPlayer& player);
  ~ScopedSoundPlayer();
  ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
  ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;

 private:
  SoundPlayer* previous_;
};

}  // namespace tallyfox::sound
