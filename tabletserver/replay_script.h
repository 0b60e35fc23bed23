#pragma once
// Replay scripts: a scripted tablet session as UTF-8 text, one record per
// line, fields separated by blanks, "#" starting a comment:
//
//   axes <xmin> <xmax> <ymin> <ymax> <units 1=inch|2=cm>   once, the first record
//   device <name to the end of the line>
//   wait <milliseconds>
//   packet <x> <y> <buttons>            buttons: decimal bit mask
//   press <x> <y> <button-number>       a packet with that bit, 40 ms, a packet
//                                       with no button, 40 ms
//   open-fails <negative code>          the next open returns this code
//   cursor <buttons> <active 0|1> <name to the end of the line>
//                                       one cursor of the tablet, numbered
//                                       in the order of these records
//   virtual-tablet                      the tablet is a virtual one
//
// The reader is total: any text either gives a script or raises
// EReplayScriptError naming the line and what is wrong with it. A script
// plays for at most kMaxReplayPlayMs: its waits (a press's included) add up
// to no more, a wait beyond that time being cut to what is left of it.

#include "platform/base/exception.h"
#include "tabletserver/tablet_packet.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tallyfox::tablet {

class EReplayScriptError : public Exception {
 public:
  using Exception::Exception;
};

struct ReplayStep {
  enum class Kind { Wait, Packet, OpenFails };

  Kind kind = Kind::Wait;
  std::int32_t waitMs = 0;  // Wait
  TabletPacket packet;      // Packet
  std::int32_t code = 0;    // OpenFails

  bool operator==(const ReplayStep&) const = default;
};

struct ReplayScript {
  TabletAxes axes;
  QString deviceName;
  std::vector<TabletCursor> cursors{};
  bool virtualTablet = false;
  std::vector<ReplayStep> steps{};
};

// How long a press holds its button and then waits with none.
constexpr std::int32_t kPressHoldMs = 40;

// The longest a replay script plays, from its first wait to its end: an hour.
inline constexpr std::int32_t kMaxReplayPlayMs = 60 * 60 * 1000;

// The largest replay script read: hours of a session's packets.
inline constexpr std::int64_t kMaxReplayScriptBytes = std::int64_t{64} << 20;

ReplayScript ReadReplayScript(const QString& text);
// Reads the file as UTF-8; a file that cannot be read, is not a regular file
// or is larger than kMaxReplayScriptBytes raises EReplayScriptError.
ReplayScript ReadReplayScriptFile(const QString& path);

// The script as text that reads back to the same script (presses come back
// as their packets and waits).
QString ReplayScriptText(const ReplayScript& script);

}  // namespace tallyfox::tablet
