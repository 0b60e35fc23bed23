// Every form of the layout test, and the host's window, on a real X server
// with a window manager (formtests/on_x_desktop.sh starts both), so that the
// window manager's frame counts: opened with nothing saved and with the whole
// screen saved, each frame, as the X server has it, must lie wholly on the
// screen, and every control must be in view. The desktop's scale comes from
// the environment the test row sets (Xft.dpi, QT_FONT_DPI, QT_SCALE_FACTOR);
// TALLYFOX_X_ROW names the row, for the pictures written to the build
// folder's "snapshots/x" folder.
#include "formtests/form_layout_checks.h"
#include "formtests/form_rows.h"
#include "formtests/x_window_frame.h"

#include "host/addin/add_in.h"
#include "host/addin/control_dispatch.h"
#include "host/testing/fake_control.h"
#include "host/window/sheet_window.h"
#include "platform/ui/screen_facts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace tallyfox::formtests {
namespace {

QString RowName() {
  const QString row = qEnvironmentVariable("TALLYFOX_X_ROW");
  return row.isEmpty() ? QStringLiteral("x") : row;
}

// The faults of a window that the window manager has framed: its frame, as
// the X server has it, off the screen; and the layout's faults.
QStringList FramedFaults(QWidget& window, const QStringList& mustShow) {
  QString why;
  const std::optional<QRect> frame = testing::WaitForFrame(window, why);
  if (!frame) return {why};
  const std::optional<QRect> screen = testing::RootWindowRect(why);
  if (!screen) return {why};
  QStringList faults;
  if (!screen->contains(*frame)) {
    faults << QStringLiteral("its frame (%1,%2 %3x%4 device pixels) is not wholly on the %5x%6 screen")
                  .arg(frame->x())
                  .arg(frame->y())
                  .arg(frame->width())
                  .arg(frame->height())
                  .arg(screen->width())
                  .arg(screen->height());
  }
  return faults + testing::LayoutFaults(window, QGuiApplication::primaryScreen()->geometry(), mustShow);
}

class OnXDesktop : public FormsTest {
 protected:
  void SetUp() override {
    // formtests/on_x_desktop.sh starts the server, or reports the run
    // skipped when it cannot: here it must be there.
    if (QGuiApplication::platformName() != u"xcb") {
      GTEST_FAIL() << "needs an X server with a window manager (formtests/on_x_desktop.sh)";
    }
    FormsTest::SetUp();
  }
};

using Case = std::pair<int /*row*/, Saved>;

class FormsOnXDesktop : public OnXDesktop, public ::testing::WithParamInterface<Case> {};

TEST_P(FormsOnXDesktop, FitsTheScreenWithItsFrame) {
  const FormRow& row = Forms()[std::get<0>(GetParam())];
  const Saved saved = std::get<1>(GetParam());
  const QStringList faults = Faults(row, saved, [&](QWidget& form, const QString& page) {
    if (!page.isEmpty()) return testing::LayoutFaults(form, QGuiApplication::primaryScreen()->geometry(), row.mustShow);
    const QStringList found = FramedFaults(form, row.mustShow);
    if (saved == Saved::Nothing) {
      form.grab().save(SnapshotPath(QStringLiteral("x/%1-%2").arg(QString::fromLatin1(row.name), RowName())), "PNG");
    }
    return found;
  });
  for (const QString& fault : faults) ADD_FAILURE() << row.name << ": " << fault.toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto [index, saved] = info.param;
  return std::string(Forms()[index].name) + (saved == Saved::Nothing ? "_Default" : "_WholeScreenSaved");
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormsOnXDesktop,
                         ::testing::ValuesIn(FormsFromSavedPlacements({Saved::Nothing, Saved::WholeScreen})), CaseName);

// The host's window as the program opens it, its status bar in view.
TEST_F(OnXDesktop, TheHostsWindowFitsWithItsFrame) {
  QTemporaryDir folder;
  com::ComPtr<host::testing::FakeControl> fake = com::MakeObject<host::testing::FakeControl>();
  host::ControlDispatch control{com::ComPtr<com::IDispatch>(fake.Get())};
  host::AddIn addIn{control};
  addIn.New(folder.filePath("book.json"));
  host::SheetWindow window(addIn);
  window.show();
  window.statusBar()->showMessage(QStringLiteral("Count: result 1"));
  const QStringList faults = FramedFaults(window, {});
  window.grab().save(SnapshotPath(QStringLiteral("x/SheetHost-%1").arg(RowName())), "PNG");
  for (const QString& fault : faults) ADD_FAILURE() << "sheethost: " << fault.toStdString();
}

}  // namespace
}  // namespace tallyfox::formtests
