// The view popup a puck's Popup Menu button opens, with the popup-menu hook
// installed as the product installs it: the tablet is disabled while the
// menu is open and enabled again when it closes without a choice.
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/excel/tests/started_component.h"

#include "foundation/controls/jeb_popup.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Button 0 takes a point, 1 stops, 6 pops up the view menu.
constexpr const char* kSettings = "[Buttons]\nButton0_Action=1\nButton1_Action=2\nButton6_Action=10\n";

class ViewPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallJebPopupList();
    QFile settings(replay_.FilePath("settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(kSettings);
  }
  void TearDown() override { ui::SetPopupList(std::make_unique<ui::PopupList>()); }

  tablet::testing::ReplayTablet replay_;
  ui::ManualClock& clock_ = replay_.Clock();
  ui::testing::ModalDriver driver_;
};

TEST_F(ViewPopupTest, AMenuClosedWithoutAChoiceEnablesTheTabletAgainAndTheCountGoesOn) {
  replay_.Play(
      "axes 0 24000 0 18000 1\nwait 10\npress 1000 1000 0\npress 2000 1000 6\nwait 1000\n"
      "press 3000 1000 0\npress 3000 1000 1\n");
  auto digitizer = testing::StartedComponent(replay_.FilePath("settings.ini"));
  TfrmDigCtrl_xl& window = *digitizer->Window();
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    QApplication::setActiveWindow(&window);
    clock_.Advance(500);  // the point, then the popup press
    ASSERT_TRUE(window.popView->isVisible());
    EXPECT_FALSE(window.TabletInterface->TabletOpen);
    QTest::keyClick(window.popView, Qt::Key_Escape);
    EXPECT_FALSE(window.popView->isVisible());
    EXPECT_TRUE(window.TabletInterface->TabletOpen);
    clock_.Advance(100000);
  });
  double count = -1;
  EXPECT_EQ(digitizer->Digitize_Count(count), ui::mrOk);
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace tallyfox
