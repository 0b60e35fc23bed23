/*
 * Maps stored setup values to and from the positions of the dialog's choices, and falls back to a
 * fixed choice or value on input it does not know. It also picks the starting cursor, names the
 * button tabs and builds the recommended actions for each kind of pointing device. Each function
 * depends only on its arguments and the tabletName callback, so the dialog and its tests share
 * them without any widget. Recommended actions are prefixes of fixed per-device tables, cut to the
 * clamped button count.
 */
#include "takeoff/setup/setup_tables.h"

#include <algorithm>
#include <array>

namespace tallyfox {
namespace {

// A movement's item is its position here, so item 0 is 10 and item 3 is 100.
constexpr std::array kMovements{10, 20, 50, 100};
constexpr int kFallbackMovementItem = 2;
// Ordered as the radio items, not by value, so units 3 is item 1 and units 2 is item 2.
constexpr std::array kUnits{1, 3, 2};
constexpr int kMaxRecommended = 16;

using Table = std::array<int, kMaxRecommended>;
// Entry k is the recommended action of button k; Head keeps the first n entries.
constexpr Table kVirtualMany{1, 10, 2, 0, 7, 8, 9, 0, 4, 0, 0, 5, 6, 0, 0, 3};
constexpr Table kGtcoMany{1, 0, 0, 2, 7, 8, 9, 10, 4, 0, 0, 5, 6, 0, 0, 3};
constexpr Table kOtherMany{1, 0, 0, 7, 8, 9, 4, 0, 0, 6, 2, 10, 5, 3, 0, 0};

// Truncates and never pads: {1, 3} with n = 1 gives {1}, and n = 0 gives an empty list.
std::vector<int> Head(std::initializer_list<int> actions, int n) {
  std::vector<int> head(actions);
  head.resize(std::min<std::size_t>(head.size(), static_cast<std::size_t>(n)));
  return head;
}

// Needs n of at most 16; RecommendedActions clamps before calling.
std::vector<int> Head(const Table& table, int n) { return {table.begin(), table.begin() + n}; }

}  // namespace

int MovementItem(int movement) {
  // 50 sits at index 2, so this returns what the search would. An unknown value such as 33 also
  // gets item 2, which MovementOfItem reads back as 50.
  if (movement == 50) return kFallbackMovementItem;
  const auto* found = std::find(kMovements.begin(), kMovements.end(), movement);
  return found == kMovements.end() ? kFallbackMovementItem : static_cast<int>(found - kMovements.begin());
}

int MovementOfItem(int item) {
  return item >= 0 && item < static_cast<int>(kMovements.size()) ? kMovements[item] : 50;
}

int UnitsItem(int units) {
  const auto* found = std::find(kUnits.begin(), kUnits.end(), units);
  return found == kUnits.end() ? -1 : static_cast<int>(found - kUnits.begin());
}

int UnitsOfItem(int item) { return item >= 0 && item < static_cast<int>(kUnits.size()) ? kUnits[item] : 0; }

int ChooseCursor(int lastActive, int persisted, int count) {
  if (count <= 0) return -1;
  if (lastActive >= 0 && lastActive < count) return lastActive;
  // With two cursors, a last active 5 and a persisted 1 give 1, and a persisted 5 or -1 gives 0.
  return persisted >= 0 && persisted < count ? persisted : 0;
}

// A reported 1 becomes 2 and a reported 40 becomes 32.
int UsableButtonCount(int reported) { return std::clamp(reported, 2, 32); }

QString CursorItemText(const QString& name, int buttons) {
  // Case-sensitive: "Sixteen button cursor" stays as it is, while "Pen" with 1 becomes "Pen with 1
  // buttons".
  if (name.contains(QLatin1String("button"))) return name;
  return QStringLiteral("%1 with %2 buttons").arg(name).arg(buttons);
}

QStringList ButtonTabNames(TButtonNaming naming, int buttons, const std::function<QString(int)>& tabletName) {
  QStringList names;
  switch (naming) {
    case TButtonNaming::VirtualTablet: {
      static const QStringList kClicks{
          "Left Click",   "Right Click",    "Middle Click",   "Four Click",    "Five Click",   "Six Click",
          "Seven Click",  "Eight Click",    "Nine Click",     "Ten Click",     "Eleven Click", "Twelve Click",
          "Thirteen Click", "Fourteen Click", "Fifteen Click", "Sixteen Click"};
      // Left and right always; middle from 3 buttons; the rest from 4.
      const int shown = buttons < 3 ? 2 : buttons == 3 ? 3 : static_cast<int>(kClicks.size());
      // Four or more buttons show all sixteen captions whatever the count, so a 5-button cursor
      // still gets 16 names.
      return kClicks.mid(0, shown);
    }
    case TButtonNaming::DefaultNames:
      if (buttons == 2) return {"Tip", "Barrel"};
      if (buttons == 3) return {"Tip", "Lower Barrel", "Upper Barrel"};
      for (int i = 0; i < buttons; ++i) {
        // Up to 16 buttons the names are uppercase hex (12 buttons give 0 to 9, A, B); above that
        // they are decimal, so 20 buttons give 0 to 19.
        names << (buttons <= 16 ? QString::number(i, 16).toUpper() : QString::number(i));
      }
      return names;
    case TButtonNaming::FromWintab:
      for (int i = 0; i < buttons; ++i) names << tabletName(i);
      return names;
  }
  return names;
}

TPointingDevice DeviceKind(bool virtualTablet, const QString& deviceName, const QString& wintabId) {
  if (virtualTablet) return TPointingDevice::VirtualTablet;
  // Both the device name and the Wintab id are checked, case-sensitively; a virtual tablet wins
  // over either.
  for (const QString& text : {deviceName, wintabId}) {
    if (text.contains(QLatin1String("GTCO")) ||
        text.contains(QLatin1String("Calcomp"))) {
      return TPointingDevice::GtcoCalcomp;
    }
  }
  return TPointingDevice::OtherTablet;
}

std::vector<int> RecommendedActions(TPointingDevice device, int buttons) {
  // Counts above 16 get recommendations for the first 16 buttons only, and a negative count gets
  // none.
  const int n = std::clamp(buttons, 0, kMaxRecommended);
  switch (device) {
    case TPointingDevice::VirtualTablet:
      if (n <= 2) return Head({1, 3}, n);
      if (n == 3) return {1, 10, 2};
      if (n == 4) return {1, 10, 2, 3};
      return Head(kVirtualMany, n);
    case TPointingDevice::GtcoCalcomp:
      // Exactly three buttons get their own order; any other count takes a prefix of the table.
      return n == 3 ? std::vector<int>{1, 2, 10} : Head(kGtcoMany, n);
    case TPointingDevice::OtherTablet:
      if (n <= 2) return Head({1, 3}, n);
      // Three buttons fall through to the table, so they get its first three entries.
      if (n == 4) return {1, 10, 2, 3};
      return Head(kOtherMany, n);
  }
  return {};
}

}  // namespace tallyfox
