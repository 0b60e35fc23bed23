/*
 * A null current pointer selects the lazily built desktop player; each guard restores its
 * predecessor, so nested guards unwind in reverse order.
 */
#include "platform/sound/sound.h"

#include "platform/sound/canberra_player.h"

namespace tallyfox::sound {
namespace {

SoundPlayer* current = nullptr;

}  // namespace

SoundPlayer& CurrentSoundPlayer() {
  static CanberraPlayer desktop;
  return current != nullptr ? *current : desktop;
}

ScopedSoundPlayer::ScopedSoundPlayer(SoundPlayer& player) : previous_(current) { current = &player; }

ScopedSoundPlayer::~ScopedSoundPlayer() { current = previous_; }

}  // namespace tallyfox::sound
