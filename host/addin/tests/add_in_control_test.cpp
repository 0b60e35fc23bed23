// The add-in over the real control library, created through the class
// factory as the spreadsheet creates it, with the tablet server replaying
// a session: the drawing manager adds and registers a drawing and scales
// it on the tablet, a count lands on a new cell of that drawing, and a new
// control opens the saved workbook with the same project texts.
#include "host/addin/add_in.h"

#include "host/workbook/workbook_file.h"
#include "platform/com/runtime.h"
#include "platform/ui/testing/modal_driver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tallyfox::host {
namespace {

using ui::testing::ModalDriver;

const QString kProgId = QStringLiteral("TallyfoxXL.ITallyfox_IF");

// The replayed sessions, 1,000 counts per inch, each played from its
// tablet's first open on. In the manager: the registration's two points,
// then, a while later, the two points of the scale 2 inches apart. In the
// reopened project: a count's point and Stop Digitizing.
constexpr const char* kManagerSession =
    "axes 0 24000 0 18000 1\nwait 10\n"
    "press 1000 1000 0\npress 21000 1500 0\nwait 4000\n"
    "press 1000 1000 0\npress 3000 1000 0\n";
constexpr const char* kCountSession = "axes 0 24000 0 18000 1\nwait 10\npress 6000 4000 0\npress 6000 4000 1\n";

// Lets the control's timers and the replayed tablet run until `done`.
void RunUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  EXPECT_TRUE(done()) << "timed out";
}

CellAddress At(const char* reference) { return *ParseCellReference(QString::fromLatin1(reference)); }

bool Visible(QWidget& window, const char* name) {
  auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
  return widget != nullptr && widget->isVisible();
}

class AddInControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, folder] : {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                       std::pair{"TALLYFOX_MACHINE_REGISTRY", "machine"},
                                       std::pair{"TALLYFOX_PUBLIC_DOCUMENTS", "public"}}) {
      qputenv(name, root_.filePath(folder).toLocal8Bit());
    }
    const QString settings = root_.filePath("home/Documents/Quenbridge/Tallyfox XL/TallyfoxXL.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    QFile buttons(settings);
    ASSERT_TRUE(buttons.open(QIODevice::WriteOnly));
    // Styles off: a drawing then keeps the look it was added with, and the
    // reopened records can be compared byte for byte.
    buttons.write("[Main]\nUse Styles=0\n[Buttons]\nButton0_Action=1\nButton1_Action=2\n");
    buttons.close();
    for (const char* server : {TABLET_SERVER, CONTROL_LIBRARY}) {
      QProcess regsvr;
      // Run by root, regsvr takes the test's store only below its staging root.
      regsvr.start(REGSVR, {"--root", QDir::tempPath(), QString::fromLocal8Bit(server)});
      ASSERT_TRUE(regsvr.waitForFinished());
      ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAll().toStdString();
    }
    ASSERT_EQ(com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED), com::S_OK);
    SaveWorkbookFile(Workbook::New(), path_);
  }
  void TearDown() override {
    addIn_.reset();
    control_.reset();
    com::CoUninitialize();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TALLYFOX_MACHINE_REGISTRY", "TALLYFOX_PUBLIC_DOCUMENTS",
                             "TALLYFOX_TABLET"}) {
      qunsetenv(name);
    }
  }
  // A new control and add-in on the workbook, its tablet replaying the
  // session.
  void OpenWithNewControl(const char* session) {
    addIn_.reset();
    control_.reset();
    QFile file(root_.filePath(QStringLiteral("session%1.tab").arg(++sessions_)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(session);
    file.close();
    qputenv("TALLYFOX_TABLET", ("replay:" + file.fileName()).toLocal8Bit());
    control_.emplace(ControlDispatch::Create(kProgId));
    addIn_.emplace(*control_);
    EXPECT_TRUE(addIn_->Start().isEmpty());
    addIn_->Open(path_);
  }
  QStringList DrawingRecords() {
    QStringList records;
    const com::LONG count = control_->Long(QStringLiteral("DrawingCount"));
    for (com::LONG i = 0; i < count; ++i) records << control_->Text(QStringLiteral("DrawingInfo"), i);
    return records;
  }

  QTemporaryDir root_;
  int sessions_ = 0;
  QString path_ = root_.filePath("book.json");
  ModalDriver driver_;
  std::optional<ControlDispatch> control_;
  std::optional<AddIn> addIn_;
};

TEST_F(AddInControlTest, ADrawingAddedRegisteredAndScaledInTheManagerReopensAndServesTheNextCount) {
  OpenWithNewControl(kManagerSession);
  addIn_->Select({At("Sheet1!B2")});
  driver_.Next("dlgDwgMgr")
      .Do([](QWidget&) { QCoreApplication::processEvents(); })
      .Click("cbDrawingNames")
      .Click("rgSelectDrawings")
      .Click("btnAddDwg")
      .SetText("edtName", "Plan A")
      .Click("btnAccept")
      .Click("btnRegister")
      .Do([](QWidget& window) { EXPECT_EQ(window.findChild<QLabel*>("lblRegistered")->text(), "Registered"); })
      .Click("btnScale")
      .Click("btnOK");
  driver_.Next("dlgRegister_2").Do([](QWidget& window) { RunUntil([&] { return !window.isVisible(); }); });
  driver_.Next("dlgScale_v2")
      .Do([](QWidget&) { QCoreApplication::processEvents(); })
      .Click("btnDigScale")
      .Click("btnOK");
  driver_.Next("dlgScale_2")
      .Do([](QWidget& window) { RunUntil([&] { return Visible(window, "btnOK"); }); })
      .SetText("numDistance", "16")
      .Click("btnOK");
  EXPECT_TRUE(addIn_->ManageDrawings());

  // The project data keeps the drawing, registered and at 1/8" = 1'.
  const Workbook& book = addIn_->Book();
  EXPECT_TRUE(book.projectHeader.contains("UseDrawingNames=1\r\n"));
  EXPECT_TRUE(book.projectHeader.contains("DrawingCount=2\r\n"));
  const QString planA = book.projectData.section("\r\n", -2, -2);
  EXPECT_TRUE(planA.startsWith("Plan A=1,1000,1000,0.0249947936")) << planA.toStdString();
  EXPECT_TRUE(planA.contains(",1/8\",96,1,")) << planA.toStdString();

  addIn_->Save();
  const QStringList records = DrawingRecords();
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[1], planA);
  control_->Put(QStringLiteral("SRC"), QStringLiteral("Sheet1!B2"));
  const QString header = control_->Text(QStringLiteral("DefaultHeader"));

  // A new control reopens the same drawings and header.
  OpenWithNewControl(kCountSession);
  EXPECT_EQ(DrawingRecords(), records);
  control_->Put(QStringLiteral("SRC"), QStringLiteral("Sheet1!B2"));
  EXPECT_EQ(control_->Text(QStringLiteral("DefaultHeader")).toStdString(), header.toStdString());

  // A count on a new cell takes the drawing's scale.
  addIn_->Select({At("Sheet1!B3")});
  driver_.Next("frmDigCtrl_xl").Do([](QWidget& window) { RunUntil([&] { return !window.isVisible(); }); });
  const TakeoffOutcome count = addIn_->Takeoff(TakeoffKind::Count);
  EXPECT_EQ(count.result, 1);
  EXPECT_EQ(count.quantity, 1);
  const Cell cell = addIn_->Book().CellAt(At("Sheet1!B3"));
  EXPECT_TRUE(cell.drawingData.contains("1/8\",96")) << cell.drawingData.toStdString();

  // A cancelled manager changes nothing.
  addIn_->Select({At("Sheet1!B3")});
  driver_.Next("dlgDwgMgr")
      .Do([](QWidget&) { QCoreApplication::processEvents(); })
      .Click("rgSelectDrawings")
      .Click("btnAddDwg")
      .SetText("edtName", "Roof")
      .Click("btnAccept")
      .Click("btnCancel");
  const Workbook before = addIn_->Book();
  const QStringList recordsBefore = DrawingRecords();
  EXPECT_FALSE(addIn_->ManageDrawings());
  EXPECT_EQ(addIn_->Book(), before);
  EXPECT_EQ(DrawingRecords(), recordsBefore);
}

}  // namespace
}  // namespace tallyfox::host
