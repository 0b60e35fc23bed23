/*
 * Tests the about box by running it modally: ModalDriver scripts clicks and checks on the next
 * window that opens, ScriptedMessageDialogs answers the message boxes each test expects, and
 * LoopbackServer answers and records the posted version report. The fixture copies the test
 * program under the control's file name, so the version reader finds a real version record there,
 * and it points the box's report at the loopback server.
 */
#include "control/about/orskabtbox.h"

#include "foundation/version/get_ver.h"
#include "platform/net/testing/loopback_server.h"
#include "platform/ui/testing/modal_driver.h"
#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using net::testing::LoopbackServer;
using ui::testing::ModalDriver;
using ui::testing::ScriptedMessageDialogs;

class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared so that proxy settings in the environment do not route the report away from the
    // loopback server.
    net::testing::ClearProxyVariables();
    // A library of ours under the control's name: this test program carries a version record.
    control_ = dir_.filePath(QStringLiteral("TallyfoxXL.ocx"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), control_));
    TJebGetVersionInfo reader;
    reader.SetFileName(control_);
    reader.Execute();
    // The expected versions come from the copy itself, so the checks hold for whatever version
    // record the test program carries.
    fileVersion_ = reader.FileVerNum();
    productVersion_ = reader.ProdVerNum();
    server_.Reply("POST", "/registrations/ver_info.php", {200, "thanks"});
    box_.AppName = QStringLiteral("Tallyfox XL");
    box_.ExeName = control_;
    box_.CopyRight = QStringLiteral("2026 Quenbridge");
    box_.ReportServer = server_.Address();
  }
  static QString Text(QWidget& window, const char* name) {
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
  }

  QTemporaryDir dir_;
  QString control_;
  QString fileVersion_;
  QString productVersion_;
  LoopbackServer server_;
  ScriptedMessageDialogs dialogs_;
  ModalDriver driver_;
  TOrskAboutBox box_;
};

TEST_F(AboutBox, ShowsBothVersionsAndSendsTheReportOnlyWithAlt) {
  box_.XLAName = dir_.filePath(QStringLiteral("TallyfoxXL_7.xlam"));
  // The & and <b> show that the version reaches both the label and the report as written, without
  // escaping.
  box_.XLAVersion = QStringLiteral("1.0&<b>");
  QStringList seen;
  // The plain click on btnMail must send nothing; only the click with Alt held posts the report,
  // and then OK closes the dialog.
  driver_.Next(QStringLiteral("OrskAbout_Dlg"))
      .Do([&](QWidget& window) {
        seen << window.windowTitle() << Text(window, "lblP1") << Text(window, "lblV1") << Text(window, "lblP2")
             << Text(window, "lblV2") << Text(window, "labelVersion") << Text(window, "lblCopyright");
      })
      .Click(QStringLiteral("btnMail"))
      .Do([&](QWidget&) { EXPECT_TRUE(server_.Requests().empty()); })
      .Click(QStringLiteral("btnMail"), Qt::AltModifier)
      .Click(QStringLiteral("OKButton"));
  // Answers the box shown after the server's 200 reply.
  dialogs_.Expect(QStringLiteral("Version information successfully sent."))
      .Caption(QStringLiteral("About"))
      .Type(ui::MsgDlgType::Information);
  box_.execute();
  EXPECT_EQ(seen, QStringList({QStringLiteral("About"), QStringLiteral("XLAM Version:"), QStringLiteral("1.0&<b>"),
                               QStringLiteral("OCX Version:"), fileVersion_, productVersion_,
                               QStringLiteral("Copyright \u00a9 2026 Quenbridge")}));
  ASSERT_EQ(server_.Requests().size(), 1u);
  const auto report = server_.Requests()[0];
  EXPECT_EQ(report.target, "/registrations/ver_info.php");
  EXPECT_EQ(report.Header("User-Agent"), "Tallyfox XL");
  EXPECT_EQ(report.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_FALSE(report.HasHeader("Authorization"));
  // The XML follows the form fields without URL encoding, each line ending in CR LF, and the
  // control's entry carries its file version.
  EXPECT_EQ(report.body, "&env_report=REMOTE_HOST,REMOTE_ADDR&version_info=<?xml version=\"1.0\"?>\r\n"
                         "<version_information>\r\n"
                         "\t<action>Notify</action>\r\n"
                         "\t<application>Tallyfox XL</application>\r\n"
                         "\t<file_1_name>XLAM Version:</file_1_name>\r\n"
                         "\t<file_1_version>1.0&<b></file_1_version>\r\n"
                         "\t<file_2_name>OCX Version:</file_2_name>\r\n"
                         "\t<file_2_version>" + fileVersion_.toLatin1() + "</file_2_version>\r\n"
                         "</version_information>\r\n");
}

TEST_F(AboutBox, WithoutAnAddInOnlyTheControlLineAndNotAvailableInTheReport) {
  // The 404 turns the send into the error message expected below.
  server_.Reply("POST", "/registrations/ver_info.php", {404, "gone"});
  bool firstHidden = false;
  driver_.Next()
      .Do([&](QWidget& window) {
        // With no add-in name set, the first file line is hidden and the control takes the second
        // line.
        firstHidden = window.findChild<QLabel*>(QStringLiteral("lblP1"))->isHidden() &&
                      window.findChild<QLabel*>(QStringLiteral("lblV1"))->isHidden();
        EXPECT_EQ(Text(window, "lblP2"), QStringLiteral("OCX Version:"));
      })
      .Click(QStringLiteral("btnMail"), Qt::AltModifier)
      .Click(QStringLiteral("OKButton"));
  dialogs_.Expect(QStringLiteral("Error sending version information."))
      .Caption(QStringLiteral("About Error"))
      .Type(ui::MsgDlgType::Error);
  box_.execute();
  EXPECT_TRUE(firstHidden);
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_TRUE(server_.Requests()[0].body.contains("\t<file_1_name>n/a</file_1_name>\r\n"
                                                  "\t<file_1_version>n/a</file_1_version>\r\n"));
}

TEST_F(AboutBox, AMissingControlFileRaisesAndTheDialogIsFreed) {
  box_.ExeName = dir_.filePath(QStringLiteral("gone.ocx"));
  // Reading the missing file's version raises out of execute; the second run below shows that the
  // box still works afterwards.
  EXPECT_THROW(box_.execute(), eGetVerException);
  // No server: the report fails quietly into its message.
  box_.ExeName = control_;
  box_.ReportServer.clear();
  driver_.Next().Click(QStringLiteral("btnMail"), Qt::AltModifier).Click(QStringLiteral("OKButton"));
  dialogs_.Expect(QStringLiteral("Error sending version information.")).Caption(QStringLiteral("About Error"));
  box_.execute();
}

TEST_F(AboutBox, TheBaseDialogsIconDoubleClickTellsTheFileVersions) {
  TJebAbout_Base_Dlg dialog;
  dialog.ExeName = control_;
  dialog.XLAName = QStringLiteral("/opt/tallyfox/TallyfoxXL_7.xlam");
  // The callback supplies the add-in's revision, 7.2, which the message shows after the add-in's
  // path.
  dialog.GetVersionInfo1->SetOnGetRevisionNumber([](const QString&, QString& revision, QObject*) {
    revision = QStringLiteral("7.2");
  });
  const auto doubleClick = [&dialog] {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dialog.ProgramIcon, &event);
  };
  // Two files give a Custom box listing the add-in, then the control, each as path - version; one
  // file gives an Information box.
  dialogs_.Expect(QStringLiteral("/opt/tallyfox/TallyfoxXL_7.xlam - 7.2\n") + control_ + QStringLiteral(" - ") +
                  fileVersion_)
      .Type(ui::MsgDlgType::Custom);
  doubleClick();
  dialog.XLAName.clear();
  dialogs_.Expect(control_ + QStringLiteral(" - ") + fileVersion_).Type(ui::MsgDlgType::Information);
  doubleClick();
  int raised = 0;
  // Once a handler is set, the double-click goes to it with the dialog as sender, and no box is
  // expected.
  dialog.OnDoubleClick = [&](QObject* sender) {
    EXPECT_EQ(sender, &dialog);
    ++raised;
  };
  doubleClick();
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace tallyfox
