/*
 * Tests TdlgBase and TJebBaseDlg together through TTestDialog. Each Execute_Int builds a fresh
 * dlgTest, lets the test adjust it before the run and inspect it afterwards, and clears fDialog on
 * every way out. The ModalDriver plays a queued script against each modal form as it appears:
 * moves, resizes, clicks and keys. Settings go to an INI file in a temporary directory, under the
 * section "Test Dialog", and Stored reads them back through a separate TJebSaver.
 */
#include "foundation/dialogs/dlg_base.h"
#include "foundation/dialogs/jeb_base_dlg.h"

#include "platform/ui/help_service.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/screen_cursor.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/window_placement.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace tallyfox {
namespace {

using ui::testing::ModalDriver;
using ui::testing::ModalScript;

// A dialog as the descendants build it: a TdlgBase with one edit field,
// counting its paints and noting where it stood when its show handler ran.
class dlgTest : public TdlgBase {
 public:
  dlgTest() {
    setObjectName("dlgTest");
    auto* edit = new QLineEdit(this);
    edit->setObjectName("edtName");
    edit->setGeometry(8, 8, 160, 21);
  }
  // paintsAtShow is 0 when the show handler ran before any paint, and -1 means it never ran.
  int paints = 0;
  int paintsAtShow = -1;
  QRect geometryAtShow;

 protected:
  void FormShow() override {
    TdlgBase::FormShow();
    paintsAtShow = paints;
    geometryAtShow = QRect(pos(), size());
  }
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    TdlgBase::paintEvent(event);
  }
};

// The component pattern: a fresh form in every Execute_Int, freed afterwards.
class TTestDialog : public TJebBaseDlg {
 public:
  using TJebBaseDlg::TJebBaseDlg;
  std::function<void(dlgTest&)> prepare;
  std::function<void(dlgTest&)> after;

  int Execute_Int() override {
    dlgTest form;
    fDialog = &form;
    // Clears fDialog even when Execute_Int throws, so the component never keeps a pointer to the
    // destroyed stack form.
    const auto forget = qScopeGuard([this] { fDialog = nullptr; });
    if (prepare) prepare(form);
    const int result = TJebBaseDlg::Execute_Int();
    if (after) after(form);
    return result;
  }
};

class DlgBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    component.SetINIFile(dir.filePath("TallyfoxXL.ini"));
    component.SetINISection("Test Dialog");
    component.SetUseRegistry(false);
  }

  // The values stored in the dialog's section.
  std::map<QString, int> Stored() {
    QObject owner;
    owner.setObjectName("reader");
    TJebSaver reader(&owner);
    reader.SetIniName(component.INIFile());
    reader.SetIniSection("Test Dialog");
    std::map<QString, int> values;
    // The values are read inside the restoring callback during Restore; -999 marks a missing key.
    reader.SetRestoring([&](QObject*) {
      for (const char* key : {"Left", "Top", "Width", "Height", "WindowState"}) {
        values[key] = reader.restoreInteger(key, -999);
      }
    });
    reader.Restore();
    return values;
  }

  QTemporaryDir dir;
  TTestDialog component;
  ModalDriver driver;
};

TEST_F(DlgBaseTest, ThePlacementIsSavedOnOkCancelAndTheCloseBox) {
  const std::vector<std::pair<const char*, std::function<void(ModalScript&)>>> closes = {
      {"OK", [](ModalScript& s) { s.Click("btnOK"); }},
      {"Cancel", [](ModalScript& s) { s.Click("btnCancel"); }},
      {"close box", [](ModalScript& s) { s.Do([](QWidget& w) { w.close(); }); }},
  };
  int left = 300;
  // Each close stores the current placement, and left grows by 10 per case so each run's value
  // differs from the one before.
  for (const auto& [what, close] : closes) {
    SCOPED_TRACE(what);
    ModalScript& script = driver.Next("dlgTest").Do([left](QWidget& w) {
      w.move(left, 200);
      w.resize(400, 300);
    });
    close(script);
    component.Execute();
    const std::map<QString, int> expected = {
        {"Left", left}, {"Top", 200}, {"Width", 400}, {"Height", 300}, {"WindowState", 0}};
    EXPECT_EQ(Stored(), expected);
    left += 10;
  }
}

TEST_F(DlgBaseTest, ThePlacementIsRestoredBeforeTheFirstPaint) {
  driver.Next().Click("btnOK");
  component.Execute();  // stores the default placement: centred, nothing stored yet
  driver.Next().Do([](QWidget& w) {
    w.move(500, 400);
    w.resize(320, 240);
  }).Click("btnOK");
  component.Execute();
  QRect shown;
  // after is set only for the third run, when the stored 500,400 placement must already be applied
  // at FormShow, before any paint.
  component.after = [&](dlgTest& form) {
    EXPECT_EQ(form.paintsAtShow, 0);
    shown = form.geometryAtShow;
  };
  driver.Next().Click("btnCancel");
  component.Execute();
  EXPECT_EQ(shown, QRect(QPoint(500, 400), QSize(320, 240)));
}

TEST_F(DlgBaseTest, ADialogIsCentredByDefaultAndFittedToTheFakeScreen) {
  component.prepare = [](dlgTest& form) {
    form.PosSaver->SetDefaultWidth(400);
    form.PosSaver->SetDefaultHeight(300);
    form.PosSaver->SetDefaultCenter(true);
  };
  QRect shown;
  QMargins frame;
  component.after = [&](dlgTest& form) { shown = form.geometryAtShow; };
  driver.Next().Do([](QWidget& w) { w.resize(3000, 2000); }).Click("btnOK");
  component.Execute();
  // Centring 400x300 on the 1920x1080 screen gives (1920-400)/2 = 760 and (1080-300)/2 = 390. The
  // 3000x2000 size is stored on close, and the next run fits it, frame included, to the screen.
  EXPECT_EQ(shown, QRect(760, 390, 400, 300));  // nothing stored: the centred default
  driver.Next().Do([&frame](QWidget& w) { frame = ui::FrameMargins(w); }).Click("btnOK");
  component.Execute();
  // Stored larger than the screen: the frame, not only the client area, fills it.
  EXPECT_EQ(shown, QRect(0, 0, 1920 - frame.left() - frame.right(), 1080 - frame.top() - frame.bottom()));
}

TEST_F(DlgBaseTest, ExecuteIsTrueOnlyForOk) {
  const std::vector<std::pair<int, bool>> cases = {{ui::mrOk, true}, {ui::mrCancel, false}, {7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // A modal result of 7 is neither OK nor Cancel and still gives false. A component without a
    // form returns Cancel and shows nothing.
    driver.Next().Do([result = c.first](QWidget& w) { static_cast<TdlgBase&>(w).SetModalResult(result); });
    EXPECT_EQ(component.Execute(), c.second);
  }
  TJebBaseDlg noForm;
  EXPECT_EQ(noForm.Execute_Int(), ui::mrCancel);
  EXPECT_FALSE(noForm.Execute());
}

TEST_F(DlgBaseTest, EnterCancelsAndEscCancels) {
  int result = 0;
  component.after = [&](dlgTest& form) { result = form.ModalResult(); };
  // Enter in the edit triggers the default button, which is Cancel.
  driver.Next().Do([](QWidget& w) { w.findChild<QLineEdit*>("edtName")->setFocus(); }).Key(Qt::Key_Return);
  EXPECT_FALSE(component.Execute());
  EXPECT_EQ(result, ui::mrCancel);
  driver.Next().Key(Qt::Key_Escape);
  EXPECT_EQ(component.Execute_Int(), ui::mrCancel);
}

TEST_F(DlgBaseTest, TheFontIsCopiedOnEveryExecute) {
  QFont font("Liberation Sans");
  font.setPixelSize(15);
  component.SetFont(&font);
  driver.Next().Do([&](QWidget& w) {
    EXPECT_EQ(w.font().pixelSize(), 15);
    font.setPixelSize(30);  // the form shown keeps its copy
    EXPECT_EQ(w.font().pixelSize(), 15);
  }).Click("btnOK");
  component.Execute();
  driver.Next().Do([](QWidget& w) { EXPECT_EQ(w.font().pixelSize(), 30); }).Click("btnOK");
  component.Execute();
}

TEST_F(DlgBaseTest, TheSettingsAreCopiedIntoTheForm) {
  component.SetHelpContext(2250);
  component.SetHelpFile("/nonexistent/TallyfoxXL.chm");
  component.SetShowHints(true);
  // InitDialog overwrites the form's own false with the component's true.
  component.prepare = [](dlgTest& form) { form.SetShowHint(false); };
  driver.Next().Do([&](QWidget& w) {
    auto& form = static_cast<TdlgBase&>(w);
    EXPECT_EQ(form.HelpContext(), 2250);
    EXPECT_EQ(form.HelpFile(), "/nonexistent/TallyfoxXL.chm");
    EXPECT_TRUE(form.ShowHint());
    EXPECT_EQ(form.INIFile(), component.INIFile());
    EXPECT_EQ(form.INISection(), "Test Dialog");
    EXPECT_TRUE(form.UseINI());
    // No screen cursor is set during the modal loop.
    EXPECT_FALSE(ui::ScreenCursor());
  }).Click("btnOK");
  component.Execute();
}

TEST_F(DlgBaseTest, TheCursorIsRestoredWhenTheDialogRaises) {
  component.SetINIFile("");  // the saver raises when the dialog shows
  ui::SetScreenCursor(QCursor(Qt::WaitCursor));
  EXPECT_THROW(component.Execute(), ePosSaverException);
  ASSERT_TRUE(ui::ScreenCursor());
  // The wait cursor set before the throw is back afterwards.
  EXPECT_EQ(ui::ScreenCursor()->shape(), Qt::WaitCursor);
  ui::SetScreenCursor(std::nullopt);
}

TEST_F(DlgBaseTest, HelpStartsOnShowStopsOnCloseAndAnswersRequests) {
  ui::SetApplicationHelpFile("/nonexistent/App.chm");
  component.SetHelpFile("/nonexistent/TallyfoxXL.chm");
  component.SetHelpContext(2100);
  ui::Help().ClearRequests();
  // The first F1 asks for context 2100. After the context is cleared, the second F1 opens the
  // contents. Initialize uses the dialog's file and Uninitialize the application's file.
  driver.Next()
      .Key(Qt::Key_F1)
      .Do([](QWidget& w) {
        static_cast<TdlgBase&>(w).SetHelpContext(0);
        w.setFocus();
      })
      .Key(Qt::Key_F1)
      .Click("btnOK");
  component.Execute();
  using Kind = ui::HelpService::Kind;
  const std::vector<ui::HelpService::Request> expected = {
      {Kind::Initialize, "/nonexistent/TallyfoxXL.chm", 0},
      {Kind::Context, "/nonexistent/TallyfoxXL.chm", 2100},
      {Kind::Contents, "/nonexistent/TallyfoxXL.chm", 0},
      {Kind::Uninitialize, "/nonexistent/App.chm", 0},
  };
  EXPECT_EQ(ui::Help().Requests(), expected);

  component.SetHelpFile("");  // no help file: the request is not handled and nothing is shown
  ui::Help().ClearRequests();
  driver.Next().Key(Qt::Key_F1).Click("btnOK");
  component.Execute();
  // Only Initialize and Uninitialize remain: F1 without a help file records no request.
  EXPECT_EQ(ui::Help().Requests().size(), 2u);
  ui::SetApplicationHelpFile("");
}

TEST_F(DlgBaseTest, WithoutPlacementTheSaverSetsTheBoundsItself) {
  driver.Next().Do([](QWidget& w) {
    w.move(100, 120);
    w.resize(300, 250);
  }).Click("btnOK");
  component.Execute();
  // With placement off, the saver restores the stored left, top, width and height itself, so
  // FormShow sees 100,120 at 300x250.
  component.prepare = [](dlgTest& form) { form.PosSaver->SetUsePlacement(false); };
  component.after = [](dlgTest& form) { EXPECT_EQ(form.geometryAtShow, QRect(QPoint(100, 120), QSize(300, 250))); };
  driver.Next().Click("btnOK");
  component.Execute();
}

}  // namespace
}  // namespace tallyfox
