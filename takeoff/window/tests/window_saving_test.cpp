// The takeoff window's options as it closes on a settings file that cannot
// be written: the close steps all run, the result stands, the user is told
// once afterwards and the file is left whole.
#include "takeoff/window/dig_ctrl_vb.h"

#include "platform/ini/ini_file.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "takeoff/window/tests/window_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using testing::WindowTakeoff;
using ui::testing::ModalDriver;

// Notes how far the window's close had got when each message showed.
class MessagesDuringClose : public ui::testing::ScriptedMessageDialogs {
 public:
  explicit MessagesDuringClose(const testing::TestTakeoffWindow& window) : window_(window) {}
  int Show(const ui::MessageRequest& request) override {
    closeStepsDone.push_back(window_.stops == 1 && window_.TabletAction() == taNone && !window_.isVisible());
    return ScriptedMessageDialogs::Show(request);
  }
  std::vector<bool> closeStepsDone;

 private:
  const testing::TestTakeoffWindow& window_;
};

TEST(TakeoffWindowSaving, ASaveThatCannotBeWrittenAsTheWindowClosesIsToldOnceAfterTheCloseSteps) {
  WindowTakeoff t(taCount, {"2,500,500"});
  const QString settings = t.dir.filePath("settings.ini");
  MessagesDuringClose dialogs(t.window);
  ModalDriver driver;
  driver.Next("frmDigCtrl_VB").Do([&](QWidget&) {
    t.Point(1, 1);
    // The file goes; a folder takes its place, so no write can replace it.
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QDir().mkdir(settings));
    dialogs.ExpectAny(ui::mrOk);
  }).Click("btnOK");
  EXPECT_EQ(t.window.StartFunction("Takeoff (Count)", taCount), ui::mrOk);
  EXPECT_EQ(t.Lines(), QStringList({"2,500,500", "2,1000,1000"}));  // the result stands
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_TRUE(dialogs.Shown()[0].text.startsWith("Unable to write to " + settings + ": "));
  EXPECT_EQ(dialogs.closeStepsDone, std::vector<bool>({true}));
  EXPECT_TRUE(QFileInfo(settings).isDir());

  // Once the file can be written again, the next close writes the values.
  ASSERT_TRUE(QDir().rmdir(settings));
  driver.Next("frmDigCtrl_VB").Click("btnOK");
  EXPECT_EQ(t.window.StartFunction("Takeoff (Count)", taCount), ui::mrOk);
  const auto file = ini::IniFile::Open(settings);
  EXPECT_EQ(file->ReadString(u"Main", u"Show All Takeoffs", "absent"), "1");
  EXPECT_EQ(file->ReadString(u"Keyboard Shortcuts", u"Stop Takeoff Shortcut", "absent"), "35");
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

}  // namespace
}  // namespace tallyfox
