/*
 * Checks that TJebButtonHandler loads and saves its button table in an INI file and in the
 * registry, and that it refuses button numbers outside the table. The fixture points each handler
 * at settings.ini with the registry off, and a test that wants the registry turns it back on.
 * Reloading into a second handler shows what the store really holds. Defaults after a load are
 * NameSource 1, Version 0 and, for every button, action 0, sound action 0 and no sound.
 */
#include "takeoff/tablet/jeb_button_handler.h"

#include "foundation/settings/jeb_registry.h"
#include "foundation/settings/tests/settings_fixture.h"
#include "testsupport/file_bytes.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

class ButtonHandlerTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    handler_.SetINIFile(Path("settings.ini"));
    // The section set here does not decide where buttons go: the save test finds them under
    // [Buttons].
    handler_.SetINISection("Ignored");
    handler_.SetUseRegistry(false);
    // Used only once a test turns the registry on.
    handler_.SetButtonKey("\\software\\quenbridge\\tallyfoxxl\\buttons");
  }

  void ExpectAllDefaults(const TJebButtonHandler& handler) {
    EXPECT_EQ(handler.NameSource(), 1);
    EXPECT_EQ(handler.Version(), 0);
    for (int n = 0; n < kButtonCount; ++n) {
      EXPECT_EQ(handler.getAction(n), 0) << n;
      EXPECT_EQ(handler.getSoundAction(n), 0) << n;
      EXPECT_EQ(handler.getSound(n), "") << n;
    }
  }

  TJebButtonHandler handler_;
};

TEST_F(ButtonHandlerTest, EmptyButtonsSectionLoadsDefaults) {
  // Values set in memory before the load must be overwritten, so loading from a store with no
  // button entries resets the table rather than merging with it.
  handler_.ButtonInfo()[3] = {5, 8, "x.wav"};
  handler_.SetNameSource(0);
  handler_.LoadButtonInfo();
  ExpectAllDefaults(handler_);
}

TEST_F(ButtonHandlerTest, SavesOnlyButtonCountRecordsInButtonsSection) {
  // A Button5 record is already in the file, so the save must add to the section without clearing
  // it.
  ASSERT_TRUE(testing_support::WriteFileBytes(Path("settings.ini"),
                                              "[Buttons]\r\nButton5_Action=7\r\nButton5_Sound=keep.wav\r\n"));
  // Each record differs: button 3, for example, holds {3, 3, "b3.wav"}.
  for (int n = 0; n < kButtonCount; ++n) handler_.ButtonInfo()[n] = {n % 12, n % 9, QString("b%1.wav").arg(n)};
  handler_.SetNameSource(0);
  handler_.SetVersion(3);
  // Only buttons 0 to 3 are written, so the file's Button5 values survive and button 4 reloads as
  // 0.
  handler_.SetButtonCount(4);
  handler_.SaveButtonInfo();
  // NameSource and Version come after the existing keys, then one Action, SoundAction and Sound
  // triple per written button, in order, with CRLF line ends.
  EXPECT_EQ(testing_support::ReadFileBytes(Path("settings.ini")),
            "[Buttons]\r\nButton5_Action=7\r\nButton5_Sound=keep.wav\r\nNameSource=0\r\nVersion=3\r\n"
            "Button0_Action=0\r\nButton0_SoundAction=0\r\nButton0_Sound=b0.wav\r\n"
            "Button1_Action=1\r\nButton1_SoundAction=1\r\nButton1_Sound=b1.wav\r\n"
            "Button2_Action=2\r\nButton2_SoundAction=2\r\nButton2_Sound=b2.wav\r\n"
            "Button3_Action=3\r\nButton3_SoundAction=3\r\nButton3_Sound=b3.wav\r\n");

  TJebButtonHandler loaded;
  loaded.SetINIFile(Path("settings.ini"));
  loaded.SetUseRegistry(false);
  loaded.LoadButtonInfo();
  EXPECT_EQ(loaded.NameSource(), 0);
  EXPECT_EQ(loaded.Version(), 3);
  EXPECT_EQ(loaded.getAction(3), 3);
  EXPECT_EQ(loaded.getSound(2), "b2.wav");
  EXPECT_EQ(loaded.getAction(4), 0);
  EXPECT_EQ(loaded.getAction(5), 7);
  // Button5 has no SoundAction key in the file, so it reads as 0.
  EXPECT_EQ(loaded.getSoundAction(5), 0);
  EXPECT_EQ(loaded.getSound(5), "keep.wav");
}

TEST_F(ButtonHandlerTest, RegistryKeepsCursorAndButtonKeys) {
  handler_.SetUseRegistry(true);
  handler_.ButtonInfo()[0] = {1, 2, ""};
  handler_.ButtonInfo()[1] = {4, 8, "/sounds/delete.wav"};
  handler_.ButtonInfo()[2] = {9, 1, ""};
  handler_.SetNameSource(0);
  handler_.SetVersion(2);
  handler_.SetButtonCount(40);  // more than the table: all 32 are written
  handler_.SaveButtonInfo();
  {
    TJebRegistry registry;
    registry.SetRootKey(registry::RootKey::CurrentUser);
    // Each button is a subkey "buttonN" under the button key, holding Action and Sound values.
    ASSERT_TRUE(registry.OpenKey("\\software\\quenbridge\\tallyfoxxl\\buttons\\button1", false));
    EXPECT_EQ(registry.ReadInteger("Action"), 4);
    EXPECT_EQ(registry.ReadString("Sound"), "/sounds/delete.wav");
    registry.CloseKey();
    EXPECT_TRUE(registry.KeyExists("\\software\\quenbridge\\tallyfoxxl\\buttons\\button31"));
    // Removing button2's key lets the reload show what a missing record reads as.
    EXPECT_TRUE(registry.DeleteKey("\\software\\quenbridge\\tallyfoxxl\\buttons\\button2"));
  }
  TJebButtonHandler loaded;
  loaded.SetButtonKey(handler_.ButtonKey());
  loaded.LoadButtonInfo();  // the registry is the default store
  EXPECT_EQ(loaded.NameSource(), 0);
  EXPECT_EQ(loaded.Version(), 2);
  EXPECT_EQ(loaded.getSoundAction(0), 2);
  EXPECT_EQ(loaded.getSound(1), "/sounds/delete.wav");
  EXPECT_EQ(loaded.getAction(2), 0);  // key gone: No Action
  EXPECT_EQ(loaded.getSoundAction(2), 0);

  // Loading from a key that holds nothing gives the defaults, yet it still leaves a "cursor"
  // subkey behind.
  TJebButtonHandler fresh;
  fresh.SetButtonKey("\\software\\other");
  fresh.LoadButtonInfo();
  ExpectAllDefaults(fresh);
  TJebRegistry registry;
  registry.SetRootKey(registry::RootKey::CurrentUser);
  EXPECT_TRUE(registry.KeyExists("\\software\\other\\cursor"));
}

// Valid button numbers are 0 to 31; 32, -1 and 100 each throw EButtonHandlerError.
TEST_F(ButtonHandlerTest, ButtonNumbersOutsideTheTableAreRefused) {
  EXPECT_NO_THROW(handler_.getAction(31));
  EXPECT_THROW(handler_.getAction(32), EButtonHandlerError);
  EXPECT_THROW(handler_.getSoundAction(-1), EButtonHandlerError);
  EXPECT_THROW(handler_.getSound(100), EButtonHandlerError);
}

}  // namespace
}  // namespace tallyfox
