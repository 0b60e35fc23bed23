#pragma once
// A player that plays nothing and keeps nothing: for benchmarks and fuzz
// targets that make sounds many thousand times.

#include "platform/sound/sound.h"

namespace tallyfox::sound {

class SilentPlayer : public SoundPlayer {
 public:
  void PlayAlias(const QString&) override {}
  void PlayFile(const QString&) override {}
};

}  // namespace tallyfox::sound
