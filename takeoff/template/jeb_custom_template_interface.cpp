/*
 * Implements the card geometry. The corners arrive through SetLowerLeft and SetUpperRight and are
 * stored by SetCorner. Whenever the template is enabled and located, ComputeTransform derives a
 * skew angle and a shrink factor from the corners and the layout size. TabletToTemplate uses them
 * to turn a tablet point into card units, which FindTemplateButton passes to the layout lookup,
 * while IsCommand decides whether a packet belongs to the card. PositionCommandTemplate works the
 * other way, from two digitised reference points to both corners. fEnabled is true only while the
 * corners locate the card, because SetEnabled refuses and SetCorner disables otherwise.
 */
#include "takeoff/template/jeb_custom_template_interface.h"

#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

#include <cmath>
#include <limits>

namespace tallyfox {
namespace {

// Exact comparison, with no tolerance.
bool SamePoint(TJebRealPoint a, TJebRealPoint b) { return a.X == b.X && a.Y == b.Y; }
// A corner is unknown when either coordinate is -1.
bool Unknown(TJebRealPoint p) { return p.X == -1 || p.Y == -1; }

// The direction of a diagonal (W, H) from the Y axis, in single precision as
// the card's own term has always been computed.
double CardDiagonalAngle(double W, double H) {
  // Equal W and H give pi/4.
  return static_cast<double>(std::atan2(static_cast<float>(W), static_cast<float>(H)));
}

struct CardSize {
  double W;
  double H;
};
CardSize SizeOf(const TTemplateLayout& layout) {
  // The span from the lower-left corner, placed at (X0, Y0), to the upper-right, placed at (X1+W,
  // Y1+H).
  return {static_cast<double>(layout.Width) + layout.X1 - layout.X0,
          static_cast<double>(layout.Height) + layout.Y1 - layout.Y0};
}

// Rounds half to even; nothing when the result leaves 32 bits.
std::optional<std::int32_t> Round32(double value) {
  // With the default rounding mode, 2.5 rounds to 2 and 3.5 to 4.
  const double rounded = std::nearbyint(value);
  // Written as a negated range test so that NaN also gives nothing.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

TJebCustomTemplateInterface::TJebCustomTemplateInterface(QObject* owner) : QObject(owner) {}

TJebButtonHandler* TJebCustomTemplateInterface::ButtonHandler() const {
  // The QPointer becomes null when the handler is destroyed, so this then returns nullptr.
  return static_cast<TJebButtonHandler*>(fButtonHandler.data());
}
void TJebCustomTemplateInterface::SetButtonHandler(TJebButtonHandler* handler) { fButtonHandler = handler; }

bool TJebCustomTemplateInterface::TemplateLocated() const {
  return !Unknown(fLowerLeft) && !Unknown(fUpperRight) && !SamePoint(fLowerLeft, fUpperRight);
}

bool TJebCustomTemplateInterface::NoTabletConnected() const {
  return TabletInterface == nullptr || TabletInterface->NoTabletConnected();
}

void TJebCustomTemplateInterface::SetLowerLeft(TJebRealPoint corner) { SetCorner(fLowerLeft, corner); }

void TJebCustomTemplateInterface::SetUpperRight(TJebRealPoint corner) { SetCorner(fUpperRight, corner); }

void TJebCustomTemplateInterface::SetCorner(TJebRealPoint& stored, TJebRealPoint corner) {
  // An unchanged corner neither recomputes the transform nor disables the template.
  if (SamePoint(corner, stored)) return;
  stored = corner;
  // While disabled the corner is only stored; the transform waits for SetEnabled(true).
  if (!fEnabled) return;
  // When the new corners no longer locate the card, the template is disabled and the old transform
  // stays as it was.
  if (TemplateLocated()) ComputeTransform();
  else fEnabled = false;
}

void TJebCustomTemplateInterface::SetEnabled(bool enabled) {
  // An enabled template is always located, so the early return never leaves a template enabled on
  // bad corners.
  if (enabled == fEnabled || !TemplateLocated()) return;
  fEnabled = enabled;
  if (fEnabled) ComputeTransform();
}

void TJebCustomTemplateInterface::ComputeTransform() {
  const CardSize size = SizeOf(Layout());
  const double dx = fUpperRight.X - fLowerLeft.X;
  const double dy = fUpperRight.Y - fLowerLeft.Y;
  // Example: a card of W=300 and H=400 located with dx=600 and dy=800 has equal angles, so skew 0.
  // Its shrink is 500/1000 = 0.5.
  fSkew = std::atan2(dx, dy) - CardDiagonalAngle(size.W, size.H);
  // Callers check TemplateLocated first, so the corners differ and the divisor is not zero.
  fShrink = std::hypot(size.W, size.H) / std::hypot(dx, dy);
  fShrinkCos = fShrink * std::cos(fSkew);
  fShrinkSin = fShrink * std::sin(fSkew);
}

std::optional<std::pair<std::int32_t, std::int32_t>> TJebCustomTemplateInterface::TabletToTemplate(
    TJebRealPoint point) const {
  // The point's distance d and direction theta from the lower-left corner,
  // turned by the skew and scaled: shrink * d * (cos, sin)(theta + skew),
  // written with the corner offsets so that no angle is computed per press.
  const double dx = point.X - fLowerLeft.X;
  const double dy = point.Y - fLowerLeft.Y;
  const std::optional<std::int32_t> x = Round32(dx * fShrinkCos - dy * fShrinkSin);
  const std::optional<std::int32_t> y = Round32(dx * fShrinkSin + dy * fShrinkCos);
  // Either coordinate out of range gives no point.
  if (!x || !y) return std::nullopt;
  // With skew 0 and shrink 0.5, a point 10 and 20 counts from the lower-left corner maps to (5,
  // 10).
  return std::pair{*x, *y};
}

TTemplateCommand TJebCustomTemplateInterface::FindTemplateButton(TJebRealPoint point) const {
  const auto card = TabletToTemplate(point);
  // A point beyond 32 bits counts as off every button.
  if (!card) return TTemplateCommand::None;
  return tallyfox::FindTemplateButton(Layout(), card->first, card->second);
}

void TJebCustomTemplateInterface::IsCommand(const TMyPacket& thePacket, bool Changed, bool& bCommand, QObject*) {
  // Tests an upright box in tablet counts between the two corners, edges included, with no
  // rotation.
  bCommand = fLowerLeft.X <= thePacket.pkX && thePacket.pkX <= fUpperRight.X && fLowerLeft.Y <= thePacket.pkY &&
             thePacket.pkY <= fUpperRight.Y;
  if (!bCommand) return;
  // A release or a cursor passing over the card is the takeoff's.
  if (thePacket.pkButtons == 0) {
    bCommand = false;
    return;
  }
  // The rest of a hold over the card runs nothing.
  if (!Changed) return;
  TemplateCommand(thePacket);
}

void TJebCustomTemplateInterface::PositionCommandTemplate(bool Vertical, bool Enable, TJebRealPoint LocatePoint0,
                                                          TJebRealPoint LocatePoint1) {
  // Disabling and clearing the upper corner first means the template is unlocated while the new
  // corners go in, so nothing is recomputed before both are placed.
  SetEnabled(false);
  SetUpperRight({-1, -1});
  fVerticalTemplate = Vertical;
  const TTemplateLayout& layout = Layout();
  const double W = layout.Width;
  const double H = layout.Height;
  // r is how far the located diagonal is turned from the card's W by H diagonal, and s is counts
  // per card unit, the inverse of shrink.
  const double r =
      std::atan2(LocatePoint1.X - LocatePoint0.X, LocatePoint1.Y - LocatePoint0.Y) - CardDiagonalAngle(W, H);
  const double s = std::hypot(LocatePoint1.X - LocatePoint0.X, LocatePoint1.Y - LocatePoint0.Y) / std::hypot(W, H);
  // Example: with r=0 and s=2, card point (3, 4) lies at distance 5. It lands 6 and 8 counts from
  // LocatePoint0, each rounded to whole counts.
  const auto place = [&](double qx, double qy) {
    const double a = std::hypot(qx, qy);
    const double delta = std::atan2(qy, qx);
    return RealPoint(LocatePoint0.X + std::nearbyint(a * s * std::cos(delta - r)),
                     LocatePoint0.Y + std::nearbyint(a * s * std::sin(delta - r)));
  };
  // The corners take in the layout's X0, Y0, X1 and Y1 offsets around the W by H rectangle the
  // user located.
  SetLowerLeft(place(layout.X0, layout.Y0));
  SetUpperRight(place(layout.X1 + W, layout.Y1 + H));
  // Enabling computes the transform once, from the two new corners.
  if (Enable) SetEnabled(true);
}

}  // namespace tallyfox
