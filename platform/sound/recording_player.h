#pragma once
// A player that plays nothing and keeps what it was asked to play, in order,
// as "alias:<name>" and "file:<path>".

#include "platform/sound/sound.h"

#include <QStringList>

namespace tallyfox::sound {

class RecordingPlayer : public SoundPlayer {
 public:
  void PlayAlias(const QString& alias) override { played_.append("alias:" + alias); }
  void PlayFile(const QString& path) override { played_.append("file:" + path); }

  const QStringList& Played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  QStringList played_;
};

}  // namespace tallyfox::sound
