/*
 * Tests the evdev decoder on event streams built by the test helpers. It checks which device
 * descriptions count as tablets and how raw positions become counts with Y flipped. It also checks
 * that a packet comes only from a report that changed something, and how leaving proximity and
 * dropped events reset the state. Other cases cover how an override button map sets the bits and
 * how the device's cursor is described.
 */
#include "tabletserver/evdev_decoder.h"
#include "tabletserver/tests/evdev_streams.h"

#include <gtest/gtest.h>

namespace tallyfox::tablet {
namespace {

using namespace testing;

EvdevTablet TabletOf(const EvdevDeviceDescription& device, const AppliedOverrides& overrides = {}) {
  EvdevTablet tablet;
  // This helper records a failure, rather than stopping, when the description is not fit.
  EXPECT_EQ(DescribeTablet(device, overrides, tablet), TabletFitness::Fit);
  return tablet;
}

// Feeds the stream and returns the packets that came out.
std::vector<TabletPacket> Decode(EvdevDecoder& decoder, const std::vector<input_event>& stream) {
  std::vector<TabletPacket> packets;
  for (const input_event& event : stream) {
    // Feed yields a packet only for some events; the rest return nothing and are skipped.
    if (const std::optional<TabletPacket> packet = decoder.Feed(event)) packets.push_back(*packet);
  }
  return packets;
}

TEST(EvdevDecoderTest, CountsAreAThousandPerInchWithYUpFromTheLowerLeft) {
  const EvdevTablet tablet = TabletOf(Puck());
  // The cases below show 2540 raw units per inch, so a raw X of 60960 gives 24000 and a raw Y of
  // 45720 is the bottom edge.
  EXPECT_EQ(CountAxes(tablet), (TabletAxes{0, 24000, 0, 18000, kUnitsInch}));
  const struct {
    int rawX, rawY;
    std::int32_t x, y;
  } cases[] = {
      {0, 45720, 0, 0},           // lower-left corner
      {2540, 45720 - 2540, 1000, 1000},
      {60960, 0, 24000, 18000},   // upper-right corner
      {127, 45720, 50, 0},        // 0.05 inch
      {1, 45720, 0, 0},           // 0.39 count
      {2, 45720, 1, 0},           // 0.79 count
      {-254, 45720 + 254, -100, -100},  // beyond the axis
  };
  for (const auto& c : cases) {
    // Each case gets a fresh decoder reset to an empty state, so its single report stands alone.
    EvdevDecoder decoder(tablet, nullptr);
    decoder.Reset({});
    const std::vector<TabletPacket> packets = Decode(decoder, {Abs(ABS_X, c.rawX), Abs(ABS_Y, c.rawY), Report()});
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], (TabletPacket{0, c.x, c.y})) << c.rawX << "," << c.rawY;
  }
}

TEST(EvdevDecoderTest, OnePacketPerReportThatChangedSomething) {
  EvdevDecoder decoder(TabletOf(Puck()), nullptr);
  // The reset state has X 2540, Y 45720 and the mouse tool in proximity, so the first report
  // yields {0, 1000, 0}.
  decoder.Reset({2540, 45720, {BTN_TOOL_MOUSE}});
  const std::vector<TabletPacket> packets =
      Decode(decoder, {Report(),                                        // the first report gives the state
                       Abs(ABS_X, 2540), Report(),                      // nothing changed
                       Key(BTN_RIGHT, 1), Report(),                     // button 1
                       Key(BTN_RIGHT, 2), Report(),                     // a key repeat is no change
                       Key(BTN_LEFT, 1), Abs(ABS_X, 5080), Report(),    // buttons 0 and 1, X moved
                       Abs(ABS_MISC, 7), Report(),                      // an axis the server ignores
                       Key(BTN_LEFT, 0), Key(BTN_RIGHT, 0), Report()});
  // BTN_LEFT is bit 0 and BTN_RIGHT bit 1, giving masks 2 and then 3. The key value 2 and ABS_MISC
  // change nothing and give no packet.
  const std::vector<TabletPacket> expected{{0, 1000, 0}, {2, 1000, 0}, {3, 2000, 0}, {0, 2000, 0}};
  EXPECT_EQ(packets, expected);
}

TEST(EvdevDecoderTest, LeavingProximityReleasesEveryButton) {
  EvdevDecoder decoder(TabletOf(Puck()), nullptr);
  decoder.Reset({0, 45720, {}});
  const std::vector<TabletPacket> packets =
      Decode(decoder, {Key(BTN_TOOL_MOUSE, 1), Key(BTN_MIDDLE, 1), Report(),
                       Key(BTN_TOOL_MOUSE, 0), Report(),                     // out, BTN_MIDDLE never released
                       Key(BTN_TOOL_MOUSE, 1), Report(),                     // back: nothing held
                       Key(BTN_SIDE, 1), Key(BTN_TOOL_MOUSE, 0), Report()}); // pressed and out in one report
  // BTN_MIDDLE is bit 2, giving mask 4. Leaving proximity gives an all-released packet. Coming
  // back with nothing held changes nothing, and a button pressed in the report that leaves gives
  // nothing either.
  const std::vector<TabletPacket> expected{{4, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(packets, expected);
}

TEST(EvdevDecoderTest, DroppedEventsAreDiscardedAndTheStateReadAfresh) {
  EvdevState device{2540, 45720, {BTN_TOOL_MOUSE, BTN_LEFT}};
  // The lambda returns the state the decoder reads after a drop: X 2540 with the left button held.
  EvdevDecoder decoder(TabletOf(Puck()), [&] { return device; });
  decoder.Reset({0, 45720, {BTN_TOOL_MOUSE}});
  std::vector<TabletPacket> packets =
      Decode(decoder, {Report(), Abs(ABS_X, 254), Dropped(), Abs(ABS_X, 9999), Key(BTN_RIGHT, 1), Report()});
  // The X of 254 before the drop, and the 9999 and BTN_RIGHT after it up to the report, are all
  // discarded. The packet is the state read: X 1000 with bit 0.
  const std::vector<TabletPacket> expected{{0, 0, 0}, {1, 1000, 0}};
  EXPECT_EQ(packets, expected);
  // Later reports go on from the state read.
  EXPECT_EQ(Decode(decoder, {Key(BTN_LEFT, 0), Report()}), std::vector<TabletPacket>({{0, 1000, 0}}));
}

TEST(EvdevDecoderTest, OnlyTabletsAreTaken) {
  EvdevDeviceDescription keyboard;
  keyboard.keys = {KEY_A, KEY_B, KEY_ENTER};
  EvdevDeviceDescription touchpad = Puck();
  touchpad.keys = {BTN_LEFT, BTN_TOUCH, BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP};
  EvdevDeviceDescription noKeys = Puck();
  noKeys.keys.clear();
  EvdevDeviceDescription noY = Puck();
  noY.y.reset();
  EvdevDeviceDescription pen = Puck();
  pen.keys = {BTN_TOUCH, BTN_STYLUS, BTN_STYLUS2};
  EvdevDeviceDescription noResolution = Puck();
  noResolution.y->resolution = 0;
  EvdevTablet tablet;
  // The pen with BTN_TOUCH is taken, while the touchpad, which also has BTN_TOUCH but with finger
  // tool keys, is refused.
  EXPECT_EQ(DescribeTablet(keyboard, {}, tablet), TabletFitness::NotATablet);
  EXPECT_EQ(DescribeTablet(touchpad, {}, tablet), TabletFitness::NotATablet);
  EXPECT_EQ(DescribeTablet(noKeys, {}, tablet), TabletFitness::NotATablet);
  EXPECT_EQ(DescribeTablet(noY, {}, tablet), TabletFitness::NotATablet);
  EXPECT_EQ(DescribeTablet(pen, {}, tablet), TabletFitness::Fit);
  // A missing resolution on one axis gives its own result rather than NotATablet, and an override
  // for that axis makes the device fit.
  EXPECT_EQ(DescribeTablet(noResolution, {}, tablet), TabletFitness::NoResolution);
  AppliedOverrides resolution;
  resolution.resolutionY = 50;
  EXPECT_EQ(DescribeTablet(noResolution, resolution, tablet), TabletFitness::Fit);
  // At 50 raw units per millimetre, the 45720-unit Y axis spans 914.4 mm, or 36 inches, which is
  // 36000 counts.
  EXPECT_EQ(CountAxes(tablet).yMax, 36000);
}

TEST(EvdevDecoderTest, TheDevicesCursorHasAButtonUpToItsHighestBitAndIsActiveInProximity) {
  AppliedOverrides overrides;
  overrides.buttonMap = {{BTN_LEFT, 0}, {BTN_0, 15}};
  EvdevDeviceDescription puck = Puck();
  puck.keys.push_back(BTN_0);
  const EvdevTablet tablet = TabletOf(puck, overrides);
  // The highest mapped bit is 15, so the cursor reports 16 buttons.
  EXPECT_EQ(DeviceCursor("DrawingBoard", tablet, true), (TabletCursor{"DrawingBoard", 16, true}));
  EvdevDecoder decoder(tablet, nullptr);
  decoder.Reset({0, 45720, {}});
  // A reset with no tool key held leaves the tool out of proximity until BTN_TOOL_MOUSE arrives.
  EXPECT_FALSE(decoder.InProximity());
  Decode(decoder, {Key(BTN_TOOL_MOUSE, 1), Report()});
  EXPECT_TRUE(decoder.InProximity());
}

TEST(EvdevDecoderTest, OverrideButtonMapReplacesTheStandardBits) {
  AppliedOverrides overrides;
  overrides.buttonMap = {{BTN_LEFT, 5}, {BTN_0, 31}};
  EvdevDeviceDescription puck = Puck();
  puck.keys.push_back(BTN_0);
  EvdevDecoder decoder(TabletOf(puck, overrides), nullptr);
  decoder.Reset({0, 45720, {BTN_TOOL_MOUSE}});
  const std::vector<TabletPacket> packets =
      Decode(decoder, {Key(BTN_LEFT, 1), Report(), Key(BTN_0, 1), Key(BTN_RIGHT, 1), Report()});
  // BTN_LEFT now sets bit 5 and BTN_0 sets bit 31, while BTN_RIGHT, absent from the map, keeps its
  // standard bit 1 (value 2).
  const std::vector<TabletPacket> expected{{1u << 5, 0, 0}, {(1u << 5) | (1u << 31) | 2u, 0, 0}};
  EXPECT_EQ(packets, expected);
}

}  // namespace
}  // namespace tallyfox::tablet
