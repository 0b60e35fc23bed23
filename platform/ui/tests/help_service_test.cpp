#include "platform/ui/help_service.h"

#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tallyfox::ui {
namespace {

using testing::ScriptedMessageDialogs;

// A help service of its own (the tests' shared one neither opens nor tells),
// with the standard notice and a recording opener.
class HelpServiceTest : public ::testing::Test {
 protected:
  HelpServiceTest() {
    help_.SetOpener([this](const QString& file, int context) { opened_.emplace_back(file, context); });
  }

  QString MakeFile(const QString& name) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName();
  }

  QTemporaryDir dir_;
  ScriptedMessageDialogs dialogs_;
  HelpService help_;
  std::vector<std::pair<QString, int>> opened_;
};

TEST_F(HelpServiceTest, AMissingHelpFileIsNamedOnceInARun) {
  const QString missing = dir_.filePath("TallyfoxXL.chm");
  dialogs_.Expect("Help is not available: the help file \"" + missing + "\" is missing.").Type(MsgDlgType::Warning);
  help_.ShowContext(missing, 33);
  help_.ShowContents(missing);
  help_.ShowContext(missing, 10);
  EXPECT_EQ(dialogs_.Pending(), 0);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(help_.Requests().size(), 3u);  // every request is still recorded

  // Another missing file is named in its turn; no file named at all says so.
  dialogs_.Expect("Help is not available: the help file \"" + dir_.filePath("other.chm") + "\" is missing.");
  dialogs_.Expect("Help is not available: no help file is named.");
  help_.ShowContents(dir_.filePath("other.chm"));
  help_.ShowContents(QString());
  help_.ShowContext(QString(), 4);
}

TEST_F(HelpServiceTest, AnExistingHelpFileOpensAtTheContextWithoutANotice) {
  const QString file = MakeFile("TallyfoxXL.chm");
  help_.ShowContext(file, 33);
  help_.ShowContents(file);
  EXPECT_EQ(opened_, (std::vector<std::pair<QString, int>>{{file, 33}, {file, 0}}));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// The desktop's viewer as a stand-in on the PATH that fails as xdg-open does
// with no program for a file's kind: the user reads why.
TEST_F(HelpServiceTest, AViewerThatFailsIsReportedToTheUser) {
  const QString file = MakeFile("TallyfoxXL.chm");
  QFile viewer(dir_.filePath("xdg-open"));
  ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
  viewer.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
  viewer.close();
  viewer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dir_.path()));
  QProcess* process = DesktopViewerOpen(file, 0);
  qputenv("PATH", path);
  ASSERT_NE(process, nullptr);
  dialogs_.Expect("The help file \"" + file + "\" could not be opened: the desktop's viewer (xdg-open) failed: " +
                  "xdg-open: no method available for opening 'file://" + file + "'")
      .Type(MsgDlgType::Warning);
  ASSERT_TRUE(process->waitForFinished(-1));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs_.Pending(), 0);

  // No viewer at all.
  qputenv("PATH", QFile::encodeName(dir_.filePath("empty")));
  dialogs_.Expect("The help file \"" + file +
                  "\" could not be opened: the desktop's viewer (xdg-open) could not be started.");
  EXPECT_EQ(DesktopViewerOpen(file, 0), nullptr);
  qputenv("PATH", path);
  EXPECT_EQ(dialogs_.Pending(), 0);
}

TEST(DesktopViewerArguments, OneAddressWithTheTopicWhereTheViewerTakesIt) {
  struct Case {
    QString file;
    int context;
    QString argument;
  };
  const std::vector<Case> cases = {
      {"/opt/help/TallyfoxXL.chm", 33, "file:///opt/help/TallyfoxXL.chm"},
      {"/opt/help/index.html", 33, "file:///opt/help/index.html#33"},
      {"/opt/help/Index.HTM", 0, "file:///opt/help/Index.HTM"},
      // Blanks, a quote and a semicolon stay inside the one argument.
      {"/opt/my help/a\"b;rm -rf x.html", 7, "file:///opt/my%20help/a%22b;rm%20-rf%20x.html#7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopViewerArguments(c.file, c.context), QStringList{c.argument}) << c.file.toStdString();
  }
}

}  // namespace
}  // namespace tallyfox::ui
