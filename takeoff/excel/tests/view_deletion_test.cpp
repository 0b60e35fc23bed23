// Every deletion in the takeoff window, from a key, the ribbon, the Edit menu
// or the view popup, in every kind of takeoff: the view is drawn anew and
// painted whole, so that nothing deleted stays on screen, and it shows what
// a fresh drawing of the takeoff shows.
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/excel/tests/started_component.h"

#include "foundation/controls/jeb_popup.h"
#include "foundation/controls/paint_box.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/paint_watch.h"
#include "platform/ui/testing/scripted_message_dialogs.h"
#include "platform/ui/widget_steps.h"
#include "takeoff/tablet/testing/replay_tablet.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

namespace tallyfox {
namespace {

// Cursor buttons as the demo's: 0 Point, 1 Stop, 2 Close Area/End Line,
// 4 Rectangle, 5 Positive/Negative Area.
constexpr const char* kSettings =
    "[Buttons]\nButton0_Action=1\nButton1_Action=2\nButton2_Action=3\nButton4_Action=9\nButton5_Action=6\n";
// Both axes are set before any press, and the short wait lets the component see them first.
constexpr const char* kAxes = "axes 0 24000 0 18000 1\nwait 10\n";
// Four doors, a bottom corner first.
constexpr const char* kFourDoors = "press 2000 2000 0\npress 8000 8000 0\npress 4000 5000 0\npress 6000 4000 0\n";
// The demo's floor of 4 by 3 feet less a deducted rectangle of 1 by 1 foot.
constexpr const char* kFloorAndShaft =
    "press 1000 1000 0\npress 5000 1000 0\npress 5000 4000 0\npress 1000 4000 0\npress 1000 4000 2\n"
    "press 2000 2000 5\npress 2000 2000 4\npress 3000 2000 0\npress 3000 3000 0\n";

using Takeoff = int (TJebDigitizer_InterfaceXL::*)(double&);

// One way of deleting: the takeoff it runs in, the replayed presses, the user's action and the
// quantity expected afterwards.
struct Deletion {
  const char* name;
  Takeoff takeoff;
  const char* presses;
  // Deletes as the user does, in the open window.
  std::function<void(TfrmDigCtrl_xl& window)> remove;
  double quantity;  // what is left, as the window's box for the kind shows it
};

// gtest prints a failing parameter by this name instead of by its bytes.
void PrintTo(const Deletion& deletion, std::ostream* out) { *out << deletion.name; }

// Count shows in Edit1, area in Edit3, and both length kinds in Edit2; the text is parsed with the
// current locale, which is how the box formats it.
double Shown(TfrmDigCtrl_xl& window, Takeoff takeoff) {
  const QLineEdit* box = takeoff == &TJebDigitizer_InterfaceXL::Digitize_Count  ? window.Edit1
                         : takeoff == &TJebDigitizer_InterfaceXL::Digitize_Area ? window.Edit3
                                                                                : window.Edit2;
  return QLocale().toDouble(box->text());
}

// Focus is put in the window first, so the key goes through its usual handling.
void Key(TfrmDigCtrl_xl& window, Qt::Key key) {
  window.Edit2->setFocus();
  QTest::keyClick(window.Edit2, key);
}

// QTest clicks at the widget's centre when no position is given.
void Ribbon(TfrmDigCtrl_xl& window) {
  QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("btnDeleteLast")), Qt::LeftButton);
}

void EditMenu(TfrmDigCtrl_xl& window) {
  // An empty result means the menu path was found and chosen.
  EXPECT_EQ(ui::ChooseMenuItem(window, QStringLiteral("Edit/Delete Last Point")), "");
}

void Popup(TfrmDigCtrl_xl& window, const char* item) {
  // Opens the popup over the centre of the drawing, then clicks the item by its object name; an
  // empty result means it was found.
  window.popView->popup(window.PaintBox1->mapToGlobal(window.PaintBox1->rect().center()));
  EXPECT_EQ(ui::ClickWidget(*window.popView, QString::fromLatin1(item)), "");
}

// Expected values: four doors less two is 2, and Home or Delete All leaves 0. The wall runs 4 + 3
// = 7 feet, and deleting its last corner leaves 4. There are two 4-foot sections, and deleting a
// point leaves 4. The floor is 12, and removing a shaft corner before the shaft closes leaves 12.
const Deletion kDeletions[] = {
    {"two doors by Backspace", &TJebDigitizer_InterfaceXL::Digitize_Count, kFourDoors,
     [](TfrmDigCtrl_xl& w) {
       Key(w, Qt::Key_Backspace);
       Key(w, Qt::Key_Backspace);
     },
     2},
    {"every door by Home", &TJebDigitizer_InterfaceXL::Digitize_Count, kFourDoors,
     [](TfrmDigCtrl_xl& w) { Key(w, Qt::Key_Home); }, 0},
    {"a door from the popup", &TJebDigitizer_InterfaceXL::Digitize_Count, kFourDoors,
     [](TfrmDigCtrl_xl& w) { Popup(w, "actDeleteLast"); }, 3},
    {"every door from the popup", &TJebDigitizer_InterfaceXL::Digitize_Count, kFourDoors,
     [](TfrmDigCtrl_xl& w) { Popup(w, "actDeleteAll"); }, 0},
    {"a wall's corner from the ribbon", &TJebDigitizer_InterfaceXL::Digitize_ContLength,
     "press 1000 1000 0\npress 5000 1000 0\npress 5000 4000 0\n", Ribbon, 4},
    {"a section from the Edit menu", &TJebDigitizer_InterfaceXL::Digitize_SecLength,
     "press 1000 1000 0\npress 5000 1000 0\npress 1000 3000 0\npress 5000 3000 0\n", EditMenu, 4},
    {"the shaft's corner by Backspace", &TJebDigitizer_InterfaceXL::Digitize_Area, kFloorAndShaft,
     [](TfrmDigCtrl_xl& w) { Key(w, Qt::Key_Backspace); }, 12},
};

// SetUp installs the product's popup list before any window exists; TearDown puts back a plain
// PopupList so later tests do not inherit it.
class ViewDeletion : public ::testing::TestWithParam<Deletion> {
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
  ui::testing::ScriptedMessageDialogs dialogs_;
  ui::testing::ModalDriver driver_;
};

// gtest accepts only letters, digits and underscores in test names, so everything but letters is
// stripped: "a wall's corner from the ribbon" becomes "awallscornerfromtheribbon".
INSTANTIATE_TEST_SUITE_P(EveryWay, ViewDeletion, ::testing::ValuesIn(kDeletions),
                         [](const ::testing::TestParamInfo<Deletion>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]")), QString())
                               .toStdString();
                         });

TEST_P(ViewDeletion, PaintsTheWholeViewAsAFreshDrawingShowsIt) {
  const Deletion& deletion = GetParam();
  replay_.Play(QString::fromLatin1(kAxes) + QString::fromLatin1(deletion.presses));
  auto digitizer = testing::StartedComponent(replay_.FilePath("settings.ini"));
  TfrmDigCtrl_xl& window = *digitizer->Window();
  driver_.Next("frmDigCtrl_xl").Do([&](QWidget&) {
    // Makes the window active, so keys and menu shortcuts reach it.
    QApplication::setActiveWindow(&window);
    clock_.Advance(100000);  // every point
    TPaintBox& view = *window.PaintBox1;
    // Paints caused by the replay are processed and discarded first, so only paints after the
    // deletion are counted.
    ui::testing::PaintWatch painted(view);
    QApplication::processEvents();
    painted.Take();
    deletion.remove(window);
    ASSERT_TRUE(painted.WaitForPaint());
    // The region painted after the deletion must cover the whole view, not only the deleted part.
    EXPECT_EQ(painted.Take().intersected(view.rect()), QRegion(view.rect()));
    // The canvas is copied because the redraw below paints over the same image.
    const QImage shown = std::as_const(view.Canvas()).Image().copy();
    // Redrawing from the draw list gives what a fresh drawing shows; an equal image means nothing
    // deleted was left behind.
    window.DrawList()->Draw();
    EXPECT_TRUE(shown == std::as_const(view.Canvas()).Image());
    EXPECT_NEAR(Shown(window, deletion.takeoff), deletion.quantity, 1e-9);
    window.actCancel->trigger();
  });
  double quantity = -1;
  // The window was cancelled, so every takeoff kind returns mrCancel.
  EXPECT_EQ((digitizer.get()->*deletion.takeoff)(quantity), ui::mrCancel);
}

}  // namespace
}  // namespace tallyfox
