/*
 * Tests TFormPosSaver against fake screens and a temporary settings store from the registry
 * fixture. It covers how a restored position is fitted to one or two screens and turned into a
 * show command, how the default position is centred, what is saved back, and that nothing happens
 * when the saver is disabled or unhooked. The fixture points the saver at an INI file in the
 * fixture's folder, with a default rectangle of 10, 20 at 300 x 200, and can switch it to a
 * registry key. Values go in and come out through a plain TJebSaver aimed at the same store,
 * inside that saver's own Saving and Restoring events, because its value calls work only while the
 * store is open.
 */
#include "foundation/placement/form_pos_saver.h"

#include "platform/registry/tests/registry_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/screen_facts.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace tallyfox {
namespace {

using Values = std::map<QString, std::int32_t>;

class FormPosSaverTest : public registry::RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    // The object name is the saver's INI section, so the helper savers below, also owned by the
    // form, reach the same section.
    form_.setObjectName("frmPlan");
    form_.resize(120, 80);
    saver_.SetIniName(dir_.filePath("TallyfoxXL.ini"));
    saver_.SetDefaultLeft(10);
    saver_.SetDefaultTop(20);
    saver_.SetDefaultWidth(300);
    saver_.SetDefaultHeight(200);
  }

  void UseRegistry() {
    saver_.SetUseRegistry(true);
    saver_.SetRegRootKey(TPosSaverHKEY::_CURRENT_USER);
    saver_.SetRegKey("Software\\Tallyfox\\frmPlan");
  }

  // Stores the values where the saver reads them, through a plain saver.
  void Store(const Values& values) {
    // A fresh saver remembers no earlier reads, so every value given here is written; the writes
    // sit in the Saving handler because value calls are refused while no store is open.
    TJebSaver writer(&form_);
    writer.SetIniName(saver_.IniName());
    writer.SetUseRegistry(saver_.UseRegistry());
    writer.SetRegRootKey(saver_.RegRootKey());
    writer.SetRegKey(saver_.RegKey());
    writer.SetSaving([&](QObject*) {
      for (const auto& [key, value] : values) writer.saveInteger(key, value);
    });
    writer.Save();
  }

  Values Stored(const std::vector<QString>& keys) {
    TJebSaver reader(&form_);
    reader.SetIniName(saver_.IniName());
    reader.SetUseRegistry(saver_.UseRegistry());
    reader.SetRegRootKey(saver_.RegRootKey());
    reader.SetRegKey(saver_.RegKey());
    Values values;
    reader.SetRestoring([&](QObject*) {
      // -999 shows up for any key the store does not hold.
      for (const QString& key : keys) values[key] = reader.restoreInteger(key, -999);
    });
    reader.Restore();
    return values;
  }

  ui::Form form_;
  TFormPosSaver saver_{&form_};
};

ui::WindowRect Rect(qint32 left, qint32 top, qint32 right, qint32 bottom) { return {left, top, right, bottom}; }

TEST_F(FormPosSaverTest, RestoresTheStoredRectangleFittedToTheDesktop) {
  struct Case {
    const char* what;
    Values stored;
    ui::WindowRect expected;
    // Screens besides the primary; empty means the primary alone.
    QList<QRect> otherScreens = {};
  };
  // Defaults 10, 20, 300 x 200; the primary screen is 1920 x 1080, a second
  // one of 1280 x 1024 lies to its right, its top 100 lower.
  const QList<QRect> second = {QRect(1920, 100, 1280, 1024)};
  // Worked numbers: 400 x 300 centred on 1920 x 1080 starts at 760, 390; a window from 1800 with
  // width 500 has 120 columns on the primary and 380 on the second, so it moves to 1920; the
  // second screen's foot is 100 + 1024 = 1124, so a 400-high window is lifted to 724; a width of
  // INT32_MAX shrinks to 1920, and a height of 100 centres at (1080 - 100) / 2 = 490.
  const std::vector<Case> cases = {
      {"nothing stored: the default rectangle", {}, Rect(10, 20, 310, 220)},
      {"as stored", {{"Left", 100}, {"Top", 50}, {"Width", 400}, {"Height", 300}}, Rect(100, 50, 500, 350)},
      {"width and height of 0 or less: the default size",
       {{"Left", 100}, {"Top", 50}, {"Width", 0}, {"Height", -5}}, Rect(100, 50, 400, 250)},
      {"partly past the left edge: moved the least way onto the screen",
       {{"Left", -50}, {"Top", 50}, {"Width", 400}, {"Height", 300}}, Rect(0, 50, 400, 350)},
      {"on no screen: centred", {{"Left", 2500}, {"Top", 50}, {"Width", 400}, {"Height", 300}},
       Rect(760, 390, 1160, 690)},
      {"Larger than the screen: shrunk and centred", {{"Left", 0}, {"Top", 0}, {"Width", 3000}, {"Height", 2000}},
       Rect(0, 0, 1920, 1080)},
      {"extremes do not overflow", {{"Left", INT32_MAX}, {"Top", 0}, {"Width", INT32_MAX}, {"Height", 100}},
       Rect(0, 490, 1920, 590)},
      {"wholly on the second screen: as stored", {{"Left", 2400}, {"Top", 600}, {"Width", 500}, {"Height", 400}},
       Rect(2400, 600, 2900, 1000), second},
      {"across both screens, most on the second: onto the second",
       {{"Left", 1800}, {"Top", 300}, {"Width", 500}, {"Height", 400}}, Rect(1920, 300, 2420, 700), second},
      {"past the second screen's foot: lifted onto it", {{"Left", 2400}, {"Top", 900}, {"Width", 500}, {"Height", 400}},
       Rect(2400, 724, 2900, 1124), second},
      {"on no screen of two: centred on the primary",
       {{"Left", 2400}, {"Top", 1500}, {"Width", 500}, {"Height", 400}}, Rect(710, 340, 1210, 740), second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ScopedFakeScreen desktop({1920, 1080, 96}, c.otherScreens);
    // Each case starts from an empty file; otherwise keys left by the previous case would still be
    // read.
    QFile::remove(saver_.IniName());
    Store(c.stored);
    saver_.Restore();
    EXPECT_EQ(saver_.WindowPlacement().rcNormalPosition, c.expected);
    EXPECT_EQ(saver_.WindowPlacement().showCmd, ui::SW_SHOWNORMAL);
    EXPECT_EQ(saver_.WindowPlacement().length, 44u);
  }
}

TEST_F(FormPosSaverTest, TheWindowStateGivesTheShowCommand) {
  Store({{"WindowState", 2}});
  saver_.Restore();
  EXPECT_EQ(saver_.WindowState(), ui::wsMaximized);
  EXPECT_EQ(saver_.WindowPlacement().showCmd, ui::SW_SHOWMAXIMIZED);
  Store({{"WindowState", 7}});  // no such state: the show command stays as read
  saver_.Restore();
  EXPECT_EQ(saver_.WindowPlacement().showCmd, ui::SW_SHOWNORMAL);
}

TEST_F(FormPosSaverTest, TheFrameNotOnlyTheClientAreaFitsTheScreen) {
  ui::ScopedFakeScreen screen({1366, 768, 96});
  form_.show();
  const QMargins frame = ui::FrameMargins(form_);
  // The sums below prove the frame is counted only when the platform draws one.
  ASSERT_GT(frame.left() + frame.right() + frame.top() + frame.bottom(), 0) << "the platform draws no frame";
  Store({{"Left", 0}, {"Top", 0}, {"Width", 1366}, {"Height", 768}});
  saver_.Restore();
  const ui::WindowRect r = saver_.WindowPlacement().rcNormalPosition;
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  // The client width plus the side frames fills the 1366-wide screen, so the saver took the frame
  // off when fitting.
  EXPECT_EQ(r.right - r.left + frame.left() + frame.right(), 1366);
  EXPECT_EQ(r.bottom - r.top + frame.top() + frame.bottom(), 768);
}

TEST_F(FormPosSaverTest, ARegistryPositionOnNoScreenReturnsToTheDefaults) {
  UseRegistry();
  Store({{"Left", 5000}, {"Top", 50}, {"Width", 400}, {"Height", 300}, {"WindowState", 2}});
  saver_.Restore();
  // In registry mode a rectangle on no screen falls back to the default rectangle instead of being
  // centred, while the maximized state is still applied.
  EXPECT_EQ(saver_.WindowPlacement().rcNormalPosition, Rect(10, 20, 310, 220));
  EXPECT_EQ(saver_.WindowPlacement().showCmd, ui::SW_SHOWMAXIMIZED);
  EXPECT_EQ(saver_.WindowPlacement().ptMaxPosition, (ui::WindowPoint{0, 0}));
}

TEST_F(FormPosSaverTest, WithoutPlacementTheFormsBoundsAreSetDirectly) {
  saver_.SetUsePlacement(false);
  Store({{"Left", 100}, {"Top", 50}, {"Width", 400}, {"Height", 300}});
  saver_.Restore();
  EXPECT_EQ(form_.pos(), QPoint(100, 50));
  EXPECT_EQ(form_.size(), QSize(400, 300));
  // Only Left is rewritten; Top 50 and the 400 x 300 size stay from the store above, so x 5000
  // lies on no screen and the form is centred at (1920 - 400) / 2 = 760 and (1080 - 300) / 2 =
  // 390.
  Store({{"Left", 5000}});
  saver_.Restore();
  EXPECT_EQ(form_.pos(), QPoint(760, 390));
  Store({{"Left", 1800}});  // partly off the screen: moved onto it
  saver_.Restore();
  // 1800 + 400 runs past 1920, so the left edge becomes 1920 - 400 = 1520.
  EXPECT_EQ(form_.pos(), QPoint(1520, 50));
}

TEST_F(FormPosSaverTest, ASizeSmallerThanTheLayoutNeedsGivesTheDefaultSize) {
  auto* layout = new QVBoxLayout(&form_);
  auto* panel = new QWidget;
  panel->setMinimumSize(260, 170);
  layout->addWidget(panel);
  // The least size the layout needs for the 260 x 170 panel plus its margins; the stored 56 x 86
  // lies below it.
  const QSize least = form_.minimumSizeHint();
  Store({{"Left", 100}, {"Top", 50}, {"Width", 56}, {"Height", 86}});
  saver_.Restore();
  // A stored size below the least gives the default 300 x 200 at the stored position.
  EXPECT_EQ(saver_.WindowPlacement().rcNormalPosition, Rect(100, 50, 400, 250));
  // Without a default size the form keeps its own size, never below the least.
  saver_.SetDefaultWidth(0);
  saver_.SetDefaultHeight(0);
  saver_.Restore();
  EXPECT_EQ(saver_.WindowPlacement().rcNormalPosition, Rect(100, 50, 100 + least.width(), 50 + least.height()));
  saver_.SetUsePlacement(false);
  form_.resize(400, 300);
  saver_.Restore();
  // Without placement, a stored size that is too small leaves the form's own 400 x 300 at the
  // stored position.
  EXPECT_EQ(form_.geometry(), QRect(100, 50, 400, 300));
  Store({{"Width", 400}});  // wide enough, too low
  form_.resize(500, 350);
  saver_.Restore();
  // The stored height of 86 is still too low, so the form keeps its whole current size, not only
  // its height.
  EXPECT_EQ(form_.geometry(), QRect(100, 50, 500, 350));
}

TEST_F(FormPosSaverTest, DefaultCentringUsesTheScreenOrTheMainForm) {
  saver_.SetDefaultWidth(400);
  saver_.SetDefaultHeight(300);
  saver_.SetDefaultCenter(true);
  saver_.Loaded();
  // Loaded works out the default position; 400 x 300 centred here gives 760, 390.
  EXPECT_EQ(QPoint(saver_.DefaultLeft(), saver_.DefaultTop()), QPoint(760, 390));

  QWidget main;
  main.setGeometry(100, 100, 800, 600);
  ui::SetMainForm(&main);
  ui::Form other;
  TFormPosSaver centred(&other);
  centred.SetDefaultWidth(400);
  centred.SetDefaultHeight(300);
  centred.SetDefaultCenter(true);
  // With application centring the default is centred on the main form's frame instead of the
  // screen; the main form is cleared again before the check so it cannot reach other tests.
  centred.SetApplicationCenter(true);
  centred.Loaded();
  ui::SetMainForm(nullptr);
  EXPECT_EQ(QPoint(centred.DefaultLeft(), centred.DefaultTop()),
            main.frameGeometry().topLeft() + QPoint((main.frameGeometry().width() - 400) / 2,
                                                    (main.frameGeometry().height() - 300) / 2));

  ui::Form wide;
  TFormPosSaver tooWide(&wide);
  tooWide.SetDefaultWidth(2500);
  tooWide.SetDefaultHeight(300);
  tooWide.SetDefaultCenter(true);
  tooWide.Loaded();
  // 2500 is wider than the screen, so the centred left edge is held at 0 instead of going
  // negative.
  EXPECT_EQ(tooWide.DefaultLeft(), 0);
}

TEST_F(FormPosSaverTest, SavesTheNormalRectangleAndTheState) {
  form_.move(100, 50);
  form_.resize(300, 200);
  saver_.Save();
  const std::vector<QString> keys = {"Top", "Left", "Width", "Height", "WindowState"};
  // A form that is not maximized saves WindowState 0.
  EXPECT_EQ(Stored(keys), (Values{{"Top", 50}, {"Left", 100}, {"Width", 300}, {"Height", 200}, {"WindowState", 0}}));
  form_.show();
  form_.setWindowState(Qt::WindowMaximized);
  saver_.Save();
  EXPECT_EQ(Stored({"WindowState"}).at("WindowState"), 2);
  UseRegistry();
  // The same save in registry mode writes the state there as well.
  saver_.Save();
  EXPECT_EQ(Stored({"WindowState"}).at("WindowState"), 2);
  form_.hide();
}

TEST_F(FormPosSaverTest, ADisabledSaverRestoresAndSavesNothing) {
  int events = 0;
  saver_.SetRestoring([&](QObject*) { ++events; });
  saver_.SetSaving([&](QObject*) { ++events; });
  saver_.SetEnabled(false);
  saver_.Save();
  saver_.Restore();
  EXPECT_EQ(events, 0);
  // No store was opened, so the INI file was never created.
  EXPECT_FALSE(QFile::exists(saver_.IniName()));
}

TEST_F(FormPosSaverTest, TheHooksRestoreOnShowAndSaveOnCloseUnlessSwitchedOff) {
  int restored = 0;
  saver_.SetRestoring([&](QObject*) { ++restored; });
  saver_.SetUsePlacement(false);
  Store({{"Left", 100}, {"Top", 50}, {"Width", 400}, {"Height", 300}});
  form_.show();
  // Showing the form ran one restore through the hook and placed the form at the stored position.
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(form_.pos(), QPoint(100, 50));
  form_.move(200, 60);
  form_.close();
  // Closing the form saved the position it was moved to.
  EXPECT_EQ(Stored({"Left"}).at("Left"), 200);

  ui::Form unhooked;
  unhooked.setObjectName("frmOther");
  TFormPosSaver off(&unhooked);
  off.SetIniName(saver_.IniName());
  // With the hooks off, neither show nor close fires an event.
  off.SetHookShowClose(false);
  int calls = 0;
  off.SetRestoring([&](QObject*) { ++calls; });
  off.SetSaving([&](QObject*) { ++calls; });
  unhooked.show();
  unhooked.close();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tallyfox
