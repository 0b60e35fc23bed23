/*
 * Turns replay script text into a ReplayScript and back. ReadReplayScript cuts each line's
 * comment, splits the rest on blanks and dispatches on the first field. A LineReader made per line
 * carries the line number, so every failed check throws EReplayScriptError naming that line. One
 * PlayTime receives every wait the reader makes, a press's two holds included, so the total play
 * time stays capped. ReplayScriptText writes the records in the order the reader requires: axes
 * first, then device, cursors, virtual-tablet and the steps.
 */
#include "tabletserver/replay_script.h"

#include "platform/base/whole_file.h"

#include "platform/text/number_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace tallyfox::tablet {
namespace {

class LineReader {
 public:
  LineReader(int lineNo, const QStringList& fields) : lineNo_(lineNo), fields_(fields) {}

  [[noreturn]] void Fail(const QString& what) const {
    throw EReplayScriptError(QString("Replay script line %1: %2").arg(lineNo_).arg(what));
  }

  void ExpectFields(const char* usage) const {
    // The field count comes from the usage text: "wait <milliseconds>" holds one space, so exactly
    // two fields are required.
    if (fields_.size() != QString(usage).count(' ') + 1) Fail(QString("expected \"%1\"").arg(usage));
  }

  std::int32_t Int(int index, std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                   std::int32_t max = std::numeric_limits<std::int32_t>::max()) const {
    std::int32_t value = 0;
    if (!text::TryReadInt(fields_[index], value)) Fail(QString("\"%1\" is not an integer").arg(fields_[index]));
    // The range check runs only after the text has read as an integer; for example, "wait -5"
    // fails here as below 0.
    if (value < min || value > max) Fail(QString("%1 is out of range %2 to %3").arg(value).arg(min).arg(max));
    return value;
  }

  std::uint32_t Mask(int index) const {
    const QString& field = fields_[index];
    // Only text starting with a decimal digit is passed on, and toUInt then rejects trailing
    // non-digits or a value beyond 32 bits.
    bool ok = !field.isEmpty() && field.front().isDigit();
    const std::uint32_t value = ok ? field.toUInt(&ok, 10) : 0;
    if (!ok) Fail(QString("\"%1\" is not a button mask").arg(field));
    return value;
  }

 private:
  int lineNo_;
  // This is a reference, so a reader must not outlive the field list it was built from;
  // ReadReplayScript makes one per line beside its list.
  const QStringList& fields_;
};

ReplayStep Packet(std::int32_t x, std::int32_t y, std::uint32_t buttons) {
  return ReplayStep{ReplayStep::Kind::Packet, 0, TabletPacket{buttons, x, y}, 0};
}

ReplayStep Wait(std::int32_t ms) { return ReplayStep{ReplayStep::Kind::Wait, ms, {}, 0}; }

// The waits of a script as it is read, cut so that they add up to no more
// than the time a replay may play.
class PlayTime {
 public:
  ReplayStep Wait(std::int32_t ms) {
    // Example: with 100 ms left, a wait of 250 becomes a 100 ms step, and every later wait becomes
    // 0. Those steps stay in the script but play no time.
    const std::int32_t played = std::min(ms, left_);
    left_ -= played;
    return tablet::Wait(played);
  }

 private:
  std::int32_t left_ = kMaxReplayPlayMs;
};

}  // namespace

ReplayScript ReadReplayScript(const QString& text) {
  static const QRegularExpression blanks("\\s+");
  ReplayScript script;
  PlayTime playTime;
  bool haveAxes = false;
  const QStringList lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    // Everything from the first '#' on is a comment. A line left empty is skipped, yet it still
    // counts toward the line numbers of later errors.
    const QString line = lines[i].section('#', 0, 0).trimmed();
    if (line.isEmpty()) continue;
    // The trimmed line is not empty, so the split gives a non-empty fields[0].
    const QStringList fields = line.split(blanks);
    const QString& record = fields[0];
    const LineReader reader(i + 1, fields);
    // This is checked before dispatch, so even an unknown record before axes reports the missing
    // axes.
    if (!haveAxes && record != "axes") reader.Fail("the script must start with an axes record");
    if (record == "axes") {
      if (haveAxes) reader.Fail("a second axes record");
      reader.ExpectFields("axes <xmin> <xmax> <ymin> <ymax> <units>");
      script.axes = TabletAxes{reader.Int(1), reader.Int(2), reader.Int(3), reader.Int(4),
                               static_cast<std::uint16_t>(reader.Int(5, kUnitsInch, kUnitsCentimetre))};
      if (script.axes.xMin > script.axes.xMax || script.axes.yMin > script.axes.yMax)
        reader.Fail("an axis minimum above its maximum");
      haveAxes = true;
    } else if (record == "device") {
      // The name is taken from the raw rest of the line, not from the fields, so its inner blanks
      // are kept; an empty name is accepted.
      script.deviceName = line.mid(record.size()).trimmed();
    } else if (record == "wait") {
      reader.ExpectFields("wait <milliseconds>");
      script.steps.push_back(playTime.Wait(reader.Int(1, 0)));
    } else if (record == "packet") {
      reader.ExpectFields("packet <x> <y> <buttons>");
      script.steps.push_back(Packet(reader.Int(1), reader.Int(2), reader.Mask(3)));
    } else if (record == "press") {
      reader.ExpectFields("press <x> <y> <button-number>");
      const std::int32_t x = reader.Int(1);
      const std::int32_t y = reader.Int(2);
      // Button numbers 0..31 keep the shift within 32 bits. For example, "press 5 6 2" gives mask
      // 4, a hold, a packet with mask 0 at the same point, and a second hold.
      script.steps.push_back(Packet(x, y, std::uint32_t{1} << reader.Int(3, 0, 31)));
      script.steps.push_back(playTime.Wait(kPressHoldMs));
      script.steps.push_back(Packet(x, y, 0));
      script.steps.push_back(playTime.Wait(kPressHoldMs));
    } else if (record == "cursor") {
      // Only a minimum is checked, so the name may be missing or span any number of words.
      if (fields.size() < 3) reader.Fail("expected \"cursor <buttons> <active 0|1> <name>\"");
      // Up to 32 buttons are allowed, matching bits 0 to 31 of a packet's mask.
      const std::int32_t buttons = reader.Int(1, 0, 32);
      const bool active = reader.Int(2, 0, 1) == 1;
      // Joins the fourth field onward, skipping empty sections.
      const QString name = line.section(blanks, 3, -1, QString::SectionSkipEmpty);
      script.cursors.push_back(TabletCursor{name, buttons, active});
    } else if (record == "virtual-tablet") {
      reader.ExpectFields("virtual-tablet");
      script.virtualTablet = true;
    } else if (record == "open-fails") {
      reader.ExpectFields("open-fails <negative-code>");
      // Only negative codes are accepted, since 0 is the success code.
      const std::int32_t code = reader.Int(1, std::numeric_limits<std::int32_t>::min(), -1);
      script.steps.push_back(ReplayStep{ReplayStep::Kind::OpenFails, 0, {}, code});
    } else {
      reader.Fail(QString("unknown record \"%1\"").arg(record));
    }
  }
  // This covers text with no records at all, where the check inside the loop never ran.
  if (!haveAxes) throw EReplayScriptError("Replay script: no axes record");
  return script;
}

ReplayScript ReadReplayScriptFile(const QString& path) {
  // The size limit and the failure reason both come from ReadWholeFile.
  const WholeFile file = ReadWholeFile(path, kMaxReplayScriptBytes);
  if (!file) throw EReplayScriptError(QString("Replay script %1 cannot be read: %2").arg(path, file.reason));
  return ReadReplayScript(QString::fromUtf8(file.bytes));
}

QString ReplayScriptText(const ReplayScript& script) {
  const TabletAxes& a = script.axes;
  QString text = QString("axes %1 %2 %3 %4 %5\n").arg(a.xMin).arg(a.xMax).arg(a.yMin).arg(a.yMax).arg(a.units);
  // A name keeps to its line and holds no comment.
  QString name = script.deviceName;
  // Without this, a '#' would turn the rest of the name into a comment on read back, and a line
  // break would start a new record.
  name.replace(QRegularExpression("[#\\r\\n]"), " ");
  // A blank name writes no device record and so reads back as the empty default.
  if (!name.trimmed().isEmpty()) text += "device " + name.trimmed() + '\n';
  for (const TabletCursor& cursor : script.cursors) {
    QString cursorName = cursor.name;
    cursorName.replace(QRegularExpression("[#\\r\\n]"), " ");
    // trimmed removes the trailing space an empty name leaves, so "cursor 3 1" is written, which
    // the reader accepts because it needs only three fields.
    text += QString("cursor %1 %2 %3").arg(cursor.buttons).arg(cursor.active ? 1 : 0).arg(cursorName).trimmed() + '\n';
  }
  if (script.virtualTablet) text += "virtual-tablet\n";
  for (const ReplayStep& step : script.steps) {
    switch (step.kind) {
      case ReplayStep::Kind::Wait:
        // Waits are written as stored; reading them back caps their sum again.
        text += QString("wait %1\n").arg(step.waitMs);
        break;
      case ReplayStep::Kind::Packet:
        text += QString("packet %1 %2 %3\n").arg(step.packet.x).arg(step.packet.y).arg(step.packet.buttons);
        break;
      case ReplayStep::Kind::OpenFails:
        text += QString("open-fails %1\n").arg(step.code);
        break;
    }
  }
  return text;
}

}  // namespace tallyfox::tablet
