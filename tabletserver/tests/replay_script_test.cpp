/*
 * Checks the replay script text format from both sides. ReadReplayScript turns text into axes, a
 * device name, cursors, a virtual-tablet flag and a list of steps, ReplayScriptText writes a
 * script back as text, and ReadReplayScriptFile adds checks on the file itself. Errors arrive as
 * EReplayScriptError, whose message names the line at fault. The last test drives ReplayRecorder
 * against a path it cannot write and counts the messages it reports.
 */
#include "tabletserver/replay_script.h"

#include "tabletserver/replay_recorder.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace tallyfox::tablet {
namespace {

using Kind = ReplayStep::Kind;

// Steps compare field by field, so these helpers fix the unused fields at zero; a packet's brace
// order is buttons, x, y, not the x y buttons order of the script text.
ReplayStep Packet(std::int32_t x, std::int32_t y, std::uint32_t buttons) { return {Kind::Packet, 0, {buttons, x, y}, 0}; }
ReplayStep Wait(std::int32_t ms) { return {Kind::Wait, ms, {}, 0}; }

TEST(ReplayScriptTest, ReadsEveryRecord) {
  const ReplayScript script = ReadReplayScript(
      "# a recorded session\n"
      "axes 0 36000 -5 24000 2   # centimetres\n"
      "device  CalComp  DrawingBoard\t VI \r\n"
      "\n"
      "open-fails -3\n"
      "wait 10\n"
      "packet 12345 -678 4294967295\n"
      "press 5 6 31\n");
  // Units 2 reads as centimetres, and the trailing # comment on the axes line is dropped.
  EXPECT_EQ(script.axes, (TabletAxes{0, 36000, -5, 24000, kUnitsCentimetre}));
  // Leading and trailing blanks and the \r are trimmed, while inner runs of spaces and tabs are
  // kept.
  EXPECT_EQ(script.deviceName, "CalComp  DrawingBoard\t VI");
  // press 5 6 31 expands to four steps: a packet with bit 31 set (1u << 31 = 0x80000000), a wait
  // of 40, the same point with no buttons, and another wait of 40. The blank line adds no step.
  const std::vector<ReplayStep> expected{{Kind::OpenFails, 0, {}, -3}, Wait(10), Packet(12345, -678, 0xFFFFFFFFu),
                                         Packet(5, 6, 0x80000000u), Wait(40), Packet(5, 6, 0), Wait(40)};
  EXPECT_EQ(script.steps, expected);
}

TEST(ReplayScriptTest, BadLinesNameTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "Replay script: no axes record"},
      {"# only a comment\n", "Replay script: no axes record"},
      {"wait 5\naxes 0 1 0 1 1\n", "Replay script line 1: the script must start with an axes record"},
      {"axes 0 1 0 1 1\naxes 0 1 0 1 1\n", "Replay script line 2: a second axes record"},
      {"axes 0 1 0 1\n", "Replay script line 1: expected \"axes <xmin> <xmax> <ymin> <ymax> <units>\""},
      {"axes 0 1 0 1 3\n", "Replay script line 1: 3 is out of range 1 to 2"},
      {"axes 5 1 0 1 1\n", "Replay script line 1: an axis minimum above its maximum"},
      {"axes 0 1 0 1 1\n\nwait -1\n", "Replay script line 3: -1 is out of range 0 to 2147483647"},
      {"axes 0 1 0 1 1\nwait 1.5\n", "Replay script line 2: \"1.5\" is not an integer"},
      {"axes 0 1 0 1 1\npacket 1 2\n", "Replay script line 2: expected \"packet <x> <y> <buttons>\""},
      {"axes 0 1 0 1 1\npacket 1 2 -1\n", "Replay script line 2: \"-1\" is not a button mask"},
      {"axes 0 1 0 1 1\npacket 1 2 4294967296\n", "Replay script line 2: \"4294967296\" is not a button mask"},
      {"axes 0 1 0 1 1\npacket 2147483648 2 0\n", "Replay script line 2: \"2147483648\" is not an integer"},
      {"axes 0 1 0 1 1\npress 1 2 32\n", "Replay script line 2: 32 is out of range 0 to 31"},
      {"axes 0 1 0 1 1\nopen-fails 0\n", "Replay script line 2: 0 is out of range -2147483648 to -1"},
      {"axes 0 1 0 1 1\nclick 1 2\n", "Replay script line 2: unknown record \"click\""},
  };
  for (const auto& c : cases) {
    try {
      ReadReplayScript(c.text);
      // Reached only when the bad text was accepted.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EReplayScriptError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.text;
    }
  }
}

TEST(ReplayScriptTest, TextReadsBackToTheSameScript) {
  ReplayScript script;
  script.axes = {0, 12000, 0, 9000, kUnitsInch};
  script.deviceName = "Pen # 2\nsecond line";
  script.steps = {{Kind::OpenFails, 0, {}, -7}, Wait(25), Packet(-1, 2, 5)};
  const ReplayScript back = ReadReplayScript(ReplayScriptText(script));
  EXPECT_EQ(back.axes, script.axes);
  // Writing turns the # and the newline of the name into spaces, so "Pen # 2" reads back as "Pen
  // 2" with three spaces; the steps come back unchanged.
  EXPECT_EQ(back.deviceName, "Pen   2 second line");
  EXPECT_EQ(back.steps, script.steps);
}

TEST(ReplayScriptTest, CursorsAndAVirtualTabletReadAndReadBack) {
  // A cursor record is a button count, an active flag, then an optional name that keeps its inner
  // spaces and loses a trailing comment.
  const ReplayScript script = ReadReplayScript(
      "axes 0 1 0 1 1\ncursor 16 1 Puck  of 16 # comment\ncursor 4 0 Stylus\ncursor 2 0\nvirtual-tablet\n");
  const std::vector<TabletCursor> expected{{"Puck  of 16", 16, true}, {"Stylus", 4, false}, {"", 2, false}};
  EXPECT_EQ(script.cursors, expected);
  EXPECT_TRUE(script.virtualTablet);
  const ReplayScript back = ReadReplayScript(ReplayScriptText(script));
  EXPECT_EQ(back.cursors, expected);
  EXPECT_TRUE(back.virtualTablet);
  EXPECT_FALSE(ReadReplayScript("axes 0 1 0 1 1\n").virtualTablet);
  // Refused: a cursor with no active flag, one with 33 buttons, an active flag of 2, and
  // virtual-tablet followed by an argument.
  for (const char* bad : {"axes 0 1 0 1 1\ncursor 16\n", "axes 0 1 0 1 1\ncursor 33 1 Puck\n",
                          "axes 0 1 0 1 1\ncursor 4 2 Puck\n", "axes 0 1 0 1 1\nvirtual-tablet 1\n"}) {
    EXPECT_THROW(ReadReplayScript(bad), EReplayScriptError) << bad;
  }
}

TEST(ReplayScriptTest, MissingFileIsAnError) {
  EXPECT_THROW(ReadReplayScriptFile("/nonexistent/script.txt"), EReplayScriptError);
}

TEST(ReplayScriptTest, RefusesFilesThatAreNotScripts) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo.tab");
  // Both paths exist but neither is a regular file; the message gives the path and that reason.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const std::pair<QString, QString> cases[] = {
      {fifo, "Replay script " + fifo + " cannot be read: Not a regular file"},
      {"/dev/zero", "Replay script /dev/zero cannot be read: Not a regular file"},
  };
  for (const auto& [path, message] : cases) {
    try {
      ReadReplayScriptFile(path);
      ADD_FAILURE() << "read " << path.toStdString();
    } catch (const EReplayScriptError& e) {
      EXPECT_EQ(e.Message().toStdString(), message.toStdString());
    }
  }
}

TEST(ReplayScriptTest, ARecordingThatCannotBeWrittenIsToldOnce) {
  QTemporaryDir dir;
  QStringList told;
  // The recording path is the temporary directory itself, which cannot be written as a file;
  // failures are reported through the callback.
  ReplayRecorder recorder(dir.path(), TabletAxes{}, "pad", [&](const QString& message) { told.append(message); });
  recorder.Record(TabletPacket{});
  // Both flushes fail, yet only the first failure reaches the callback.
  EXPECT_FALSE(recorder.Flush());
  EXPECT_FALSE(recorder.Flush());
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith("The tablet session cannot be recorded to \"" + dir.path() + "\": ")) << told[0].toStdString();
}

}  // namespace
}  // namespace tallyfox::tablet
