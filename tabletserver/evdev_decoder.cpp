/*
 * Decides whether an evdev device is a tablet, builds its EvdevTablet from the kernel's axes and
 * keys plus any overrides, and decodes its event stream into packets. DescribeTablet must succeed
 * before an EvdevDecoder is built on its result. The decoder keeps the raw X and Y and a bitset of
 * pressed keys, which Feed updates event by event. At each SYN_REPORT it turns them into a packet
 * through ToCounts and the button map.
 */
#include "tabletserver/evdev_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallyfox::tablet {
namespace {

// The standard bits of puck and pen buttons; an override map replaces them.
constexpr std::array<std::pair<std::uint16_t, int>, 21> kStandardButtons{{
    {BTN_LEFT, 0},  {BTN_TOUCH, 0},   {BTN_RIGHT, 1},   {BTN_STYLUS, 1}, {BTN_MIDDLE, 2}, {BTN_STYLUS2, 2},
    {BTN_SIDE, 3},  {BTN_EXTRA, 4},   {BTN_FORWARD, 5}, {BTN_BACK, 6},   {BTN_TASK, 7},   {BTN_0, 8},
    {BTN_1, 9},     {BTN_2, 10},      {BTN_3, 11},      {BTN_4, 12},     {BTN_5, 13},     {BTN_6, 14},
    {BTN_7, 15},    {BTN_8, 16},      {BTN_9, 17},
}};

// Tools whose presence marks a tablet; fingers mark touchpads and screens.
constexpr std::array<std::uint16_t, 7> kToolKeys{BTN_TOOL_PEN,      BTN_TOOL_RUBBER, BTN_TOOL_BRUSH, BTN_TOOL_PENCIL,
                                                 BTN_TOOL_AIRBRUSH, BTN_TOOL_MOUSE,  BTN_TOOL_LENS};

bool Has(const std::vector<std::uint16_t>& keys, std::uint16_t code) {
  return std::find(keys.begin(), keys.end(), code) != keys.end();
}

// Device units from the axis origin to counts at 1,000 per inch: units / (units
// per mm) / 25.4 * 1000, rounded half to even.
std::int32_t ToCounts(std::int64_t units, std::int32_t perMm) {
  // Multiplying through keeps the arithmetic in integers: units / perMm / 25.4 * 1000 equals units
  // * 10000 / (perMm * 254). With perMm 100, 2540 units give 25,400,000 / 25,400 = 1000 counts. 2
  // units give 20,000 / 25,400, whose rest is above half, so the result is 1.
  const std::int64_t numerator = units * 10000;
  const std::int64_t denominator = std::int64_t{perMm} * 254;
  std::int64_t quotient = numerator / denominator;
  std::int64_t twiceRest = 2 * (numerator % denominator);
  // Division truncates toward zero, so a negative rest moves the quotient down, away from zero,
  // instead of up.
  if (twiceRest < 0) {
    twiceRest = -twiceRest;
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0)) --quotient;
  } else if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0)) {
    ++quotient;
  }
  return static_cast<std::int32_t>(quotient);
}

}  // namespace

TabletFitness DescribeTablet(const EvdevDeviceDescription& device, const AppliedOverrides& overrides,
                             EvdevTablet& tablet) {
  const bool hasTool = std::any_of(kToolKeys.begin(), kToolKeys.end(), [&](std::uint16_t k) { return Has(device.keys, k); });
  // A digitizer with BTN_STYLUS but no tool key still counts; a device missing its X or Y axis
  // never does.
  if (!device.x || !device.y || !(hasTool || Has(device.keys, BTN_STYLUS))) return TabletFitness::NotATablet;
  tablet = EvdevTablet{*device.x, *device.y, {}, {}};
  if (overrides.resolutionX) tablet.x.resolution = *overrides.resolutionX;
  if (overrides.resolutionY) tablet.y.resolution = *overrides.resolutionY;
  // Checked after the overrides, so an override resolution can stand in for an axis the kernel
  // reports as 0.
  if (tablet.x.resolution <= 0 || tablet.y.resolution <= 0) return TabletFitness::NoResolution;
  for (const auto& [code, bit] : kStandardButtons) {
    if (Has(device.keys, code)) tablet.buttonBits[code] = bit;
  }
  // The override map goes on top of the standard bits, replacing a code's bit or adding a new
  // code.
  for (const auto& [code, bit] : overrides.buttonMap) tablet.buttonBits[code] = bit;
  for (std::uint16_t code : kToolKeys) {
    if (Has(device.keys, code)) tablet.toolKeys.push_back(code);
  }
  return TabletFitness::Fit;
}

TabletAxes CountAxes(const EvdevTablet& tablet) {
  return TabletAxes{0, ToCounts(std::int64_t{tablet.x.maximum} - tablet.x.minimum, tablet.x.resolution), 0,
                    ToCounts(std::int64_t{tablet.y.maximum} - tablet.y.minimum, tablet.y.resolution), kUnitsInch};
}

EvdevDecoder::EvdevDecoder(EvdevTablet tablet, StateReader readState)
    : tablet_(std::move(tablet)), readState_(std::move(readState)) {}

void EvdevDecoder::Reset(const EvdevState& state) {
  dropping_ = false;
  last_.reset();
  Apply(state);
}

void EvdevDecoder::Apply(const EvdevState& state) {
  rawX_ = state.x;
  rawY_ = state.y;
  keysDown_.reset();
  for (std::uint16_t code : state.keysDown) SetKey(code, true);
}

void EvdevDecoder::SetKey(std::uint16_t code, bool down) {
  if (code < keysDown_.size()) keysDown_.set(code, down);
}

TabletPacket EvdevDecoder::Current() const {
  TabletPacket packet;
  // Y counts up from the axis maximum: with maximum 10000, raw Y 10000 gives 0 and raw Y 0 gives
  // the full height.
  packet.x = ToCounts(std::int64_t{rawX_} - tablet_.x.minimum, tablet_.x.resolution);
  packet.y = ToCounts(std::int64_t{tablet_.y.maximum} - rawY_, tablet_.y.resolution);
  for (const auto& [code, bit] : tablet_.buttonBits) {
    if (keysDown_.test(code)) packet.buttons |= std::uint32_t{1} << bit;
  }
  return packet;
}

std::optional<TabletPacket> EvdevDecoder::Feed(const input_event& event) {
  if (event.type == EV_SYN && event.code == SYN_DROPPED) {
    dropping_ = true;
    return std::nullopt;
  }
  if (dropping_) {
    if (event.type != EV_SYN || event.code != SYN_REPORT) return std::nullopt;
    dropping_ = false;
    // The report that ends the dropped run loads the device's fresh state and still goes on to
    // yield a packet below.
    if (readState_) Apply(readState_());
  } else if (event.type == EV_ABS && event.code == ABS_X) {
    rawX_ = event.value;
  } else if (event.type == EV_ABS && event.code == ABS_Y) {
    rawY_ = event.value;
  } else if (event.type == EV_KEY && event.value != 2) {  // 2 is a key repeat
    SetKey(event.code, event.value != 0);
  }
  if (event.type != EV_SYN || event.code != SYN_REPORT) return std::nullopt;

  // Out of proximity every key is cleared, tool keys included, so all buttons read as released.
  if (!InProximity()) keysDown_.reset();
  const TabletPacket packet = Current();
  // Only a change from the last packet is sent. Reset clears last_, so the next report always
  // gives a packet.
  if (last_ && *last_ == packet) return std::nullopt;
  last_ = packet;
  return packet;
}

TabletCursor DeviceCursor(const QString& name, const EvdevTablet& tablet, bool inProximity) {
  int buttons = 0;
  // Bits 0, 1 and 8 in the map give 9 buttons; an empty map gives 0.
  for (const auto& [code, bit] : tablet.buttonBits) buttons = std::max(buttons, bit + 1);
  return TabletCursor{name, buttons, inProximity};
}

bool EvdevDecoder::InProximity() const {
  return tablet_.toolKeys.empty() || std::any_of(tablet_.toolKeys.begin(), tablet_.toolKeys.end(),
                                                 [&](std::uint16_t code) { return keysDown_.test(code); });
}

}  // namespace tallyfox::tablet
