/*
 * Reads, writes, applies and takes back the takeoff window's template keys through a TJebSaver.
 * Restore and Save use the same nine names. "Template Enabled" is read only when
 * enabled-while-digitizing is false, so restored keys never have both switches true. Apply pushes
 * the keys onto a card. Take copies the card's orientation, corners and enabled state back, and
 * rounds the corners to 32-bit counts.
 */
#include "takeoff/template/template_keys.h"

#include "foundation/settings/jeb_saver.h"
#include "takeoff/template/jeb_custom_template_interface.h"

#include <cmath>
#include <limits>

namespace tallyfox {
namespace {

// These strings are the stored key names, so a changed name reads its default from settings saved
// before.
const QString kUseDrawingNames = QStringLiteral("Use Drawing Names");
const QString kVertical = QStringLiteral("Vertical Template");
const QString kLeft = QStringLiteral("Template Left");
const QString kBottom = QStringLiteral("Template Bottom");
const QString kRight = QStringLiteral("Template Right");
const QString kTop = QStringLiteral("Template Top");
const QString kEnabledWhile = QStringLiteral("Template Enabled while Digitizing");
const QString kEnabled = QStringLiteral("Template Enabled");
const QString kTraceResolution = QStringLiteral("Trace Resolution");

// A corner coordinate as a whole count; one beyond 32 bits is unknown.
std::int32_t WholeCount(double value) {
  // Under the default rounding mode, halves go to the even count, so 10000.5 gives 10000.
  const double rounded = std::nearbyint(value);
  // The negated test sends NaN and both infinities to -1, the same value as an unlocated corner.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
    return -1;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

TWindowTemplateKeys RestoreWindowTemplateKeys(TJebSaver& saver) {
  TWindowTemplateKeys keys;
  keys.UseDrawingNames = saver.restoreBool(kUseDrawingNames, false);
  keys.VerticalTemplate = saver.restoreBool(kVertical, false);
  // -1 in all four corners means the card has never been located.
  keys.Left = saver.restoreInteger(kLeft, -1);
  keys.Bottom = saver.restoreInteger(kBottom, -1);
  keys.Right = saver.restoreInteger(kRight, -1);
  keys.Top = saver.restoreInteger(kTop, -1);
  keys.EnabledWhileDigitizing = saver.restoreBool(kEnabledWhile, false);
  // Thanks to the short circuit, "Template Enabled" is not read at all when
  // enabled-while-digitizing is on.
  keys.Enabled = !keys.EnabledWhileDigitizing && saver.restoreBool(kEnabled, false);
  keys.TraceResolution = saver.restoreInteger(kTraceResolution, 50);
  return keys;
}

void SaveWindowTemplateKeys(TJebSaver& saver, const TWindowTemplateKeys& keys) {
  // The write order is fixed and differs from the struct's order.
  saver.saveInteger(kTraceResolution, keys.TraceResolution);
  saver.saveBool(kEnabledWhile, keys.EnabledWhileDigitizing);
  saver.saveBool(kUseDrawingNames, keys.UseDrawingNames);
  // This keeps the saved pair from ever having both switches true.
  saver.saveBool(kEnabled, keys.Enabled && !keys.EnabledWhileDigitizing);
  saver.saveBool(kVertical, keys.VerticalTemplate);
  saver.saveInteger(kLeft, keys.Left);
  saver.saveInteger(kBottom, keys.Bottom);
  saver.saveInteger(kRight, keys.Right);
  saver.saveInteger(kTop, keys.Top);
}

void ApplyTemplateKeys(const TWindowTemplateKeys& keys, TJebCustomTemplateInterface& card) {
  // The corners go first, so the orientation and enabled state below act on the restored
  // placement.
  card.SetLowerLeft(RealPoint(keys.Left, keys.Bottom));
  card.SetUpperRight(RealPoint(keys.Right, keys.Top));
  // If the orientation is unchanged the card is not toggled, and only the final enabled step can
  // change it.
  if (card.VerticalTemplate() != keys.VerticalTemplate) {
    // The transform belongs to the layout: re-enable under the new one.
    const bool enabled = card.Enabled();
    card.SetEnabled(false);
    card.SetVerticalTemplate(keys.VerticalTemplate);
    card.SetEnabled(enabled);
  }
  // Enabled while digitizing, the tablet decides.
  if (!keys.EnabledWhileDigitizing) card.SetEnabled(keys.Enabled);
}

void TakeTemplateKeys(const TJebCustomTemplateInterface& card, TWindowTemplateKeys& keys) {
  // UseDrawingNames, EnabledWhileDigitizing and TraceResolution are not touched, so they keep the
  // caller's values.
  keys.VerticalTemplate = card.VerticalTemplate();
  // A corner that does not fit 32 bits comes back as -1.
  keys.Left = WholeCount(card.LowerLeft().X);
  keys.Bottom = WholeCount(card.LowerLeft().Y);
  keys.Right = WholeCount(card.UpperRight().X);
  keys.Top = WholeCount(card.UpperRight().Y);
  keys.Enabled = card.Enabled();
}

}  // namespace tallyfox
