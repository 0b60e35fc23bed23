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

TEST(SoundTest, EverySystemAliasPlaysItsOwnThemeEvent) {
  // Each system alias the button sounds, the setup's "Test" and the template
  // messages play, beside the freedesktop sound-theme event that stands for it.
  const struct {
    const char* alias;
    const char* event;
  } cases[] = {
      {"SystemAsterisk", "dialog-information"},
      {"SystemQuestion", "dialog-question"},
      {"SystemHand", "dialog-error"},
      {"SystemExit", "service-logout"},
      {"SystemStart", "service-login"},
      {"SystemExclamation", "dialog-warning"},
      {"SystemError", "dialog-error"},
      {".Default", "bell"},
      // Aliases are names, not case-sensitive.
      {"systemasterisk", "dialog-information"},
      {"SYSTEMSTART", "service-login"},
      {".default", "bell"},
      // Anything else plays nothing.
      {"NoSuchSound", ""},
      {"", ""},
      {"Asterisk", ""},
      {"SystemAsterisk ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CanberraPlayer::ThemeEvent(c.alias).toStdString(), c.event) << c.alias;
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
