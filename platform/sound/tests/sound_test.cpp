#include "platform/sound/canberra_player.h"
#include "platform/sound/recording_player.h"

#include <gtest/gtest.h>

namespace tallyfox::sound {
namespace {

TEST(SoundTest, ScopedPlayerRecordsAndRestores) {
  SoundPlayer* desktop = &CurrentSoundPlayer();
  RecordingPlayer recorder;
  {
    ScopedSoundPlayer use(recorder);
    CurrentSoundPlayer().PlayAlias("SystemHand");
    CurrentSoundPlayer().PlayFile("/tmp/click.wav");
  }
  EXPECT_EQ(recorder.Played(), QStringList({"alias:SystemHand", "file:/tmp/click.wav"}));
  EXPECT_EQ(&CurrentSoundPlayer(), desktop);
}

TEST(SoundTest, EverySystemAliasHasAThemeEvent) {
  for (const char* alias : {"SystemAsterisk", "SystemQuestion", "SystemHand", "SystemExit", "SystemStart",
                            "SystemExclamation", "SystemError", ".Default"}) {
    EXPECT_FALSE(CanberraPlayer::ThemeEvent(alias).isEmpty()) << alias;
  }
  EXPECT_TRUE(CanberraPlayer::ThemeEvent("NoSuchSound").isEmpty());
}

TEST(SoundTest, DesktopPlayerWithoutSoundServiceDoesNotFail) {
  CanberraPlayer player;
  player.PlayAlias("SystemAsterisk");
  player.PlayAlias("NoSuchSound");
  player.PlayFile("/nonexistent/sound.wav");
  player.PlayFile("");
}

}  // namespace
}  // namespace tallyfox::sound
