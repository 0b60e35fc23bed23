/*
 * Tests the override file reader: which sections match a device description and how their
 * attributes combine in file order, the message for each badly formed value, and that a missing
 * file gives no overrides.
 */
#include "tabletserver/device_overrides.h"
#include "tabletserver/tests/evdev_streams.h"

#include <gtest/gtest.h>

namespace tallyfox::tablet {
namespace {

TEST(DeviceOverridesTest, MatchingSectionsApplyInFileOrder) {
  const DeviceOverrides overrides = ReadDeviceOverrides(
      "; all USB digitizers of this maker\n"
      "[Maker]\n"
      "MatchBus=USB\n"
      "MatchVendor=0x1234\n"
      "AttrResolution=40\n"
      "AttrButtonMap=BTN_LEFT:3;BTN_0:4\n"
      "[This model]\n"
      "MatchName=test digitizer*\n"
      "MatchProduct=66\n"
      "AttrResolution=100x80\n"
      "AttrButtonMap=BTN_LEFT:0; 0x102 : 31 ;\n"
      "[Other model]\n"
      "MatchProduct=0x0043\n"
      "AttrResolution=7\n"
      "[No match keys]\n"
      "AttrResolution=9\n");
  // Every section is kept, the one with no match keys included.
  ASSERT_EQ(overrides.size(), 4u);
  const AppliedOverrides applied = OverridesFor(overrides, testing::Puck());
  // 100x80 from "This model" replaces the Maker's 40. The 9 of "No match keys", which would come
  // last, does not appear, so that section applies to this device.
  EXPECT_EQ(applied.resolutionX, 100);
  EXPECT_EQ(applied.resolutionY, 80);
  // Button maps merge per key: BTN_LEFT goes from 3 to 0 through the later section, and BTN_0
  // keeps its 4 from the first. Code 0x102, read as hex, is BTN_2 at bit 31, and blanks around the
  // separators and a trailing ';' are accepted.
  const std::map<std::uint16_t, int> buttons{{BTN_LEFT, 0}, {BTN_0, 4}, {BTN_2, 31}};
  EXPECT_EQ(applied.buttonMap, buttons);

  EvdevDeviceDescription other = testing::Puck();
  other.name = "Other digitizer";
  other.bus = BUS_BLUETOOTH;
  // A name and bus that no section matches leave the resolution unset.
  EXPECT_FALSE(OverridesFor(overrides, other).resolutionX.has_value());
}

TEST(DeviceOverridesTest, BadValuesNameSectionAndKey) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[A]\nMatchBus=parallel\n", "Tablet override [A]: MatchBus \"parallel\" cannot be read"},
      {"[A]\nMatchVendor=0x10000\n", "Tablet override [A]: MatchVendor \"0x10000\" cannot be read"},
      {"[A]\nMatchVendor=-1\n", "Tablet override [A]: MatchVendor \"-1\" cannot be read"},
      {"[A]\nMatchProduct=0x\n", "Tablet override [A]: MatchProduct \"0x\" cannot be read"},
      {"[A]\nAttrResolution=0\n", "Tablet override [A]: AttrResolution \"0\" cannot be read"},
      {"[A]\nAttrResolution=1x2x3\n", "Tablet override [A]: AttrResolution \"1x2x3\" cannot be read"},
      {"[A]\nAttrResolution=abc\n", "Tablet override [A]: AttrResolution \"abc\" cannot be read"},
      {"[A]\nAttrButtonMap=BTN_LEFT:32\n", "Tablet override [A]: AttrButtonMap \"32\" cannot be read"},
      {"[A]\nAttrButtonMap=BTN_NOPE:1\n", "Tablet override [A]: AttrButtonMap \"BTN_NOPE\" cannot be read"},
      {"[A]\nAttrButtonMap=BTN_LEFT\n", "Tablet override [A]: AttrButtonMap \"BTN_LEFT\" cannot be read"},
      {"[A]\nAttrButtonMap=:1\n", "Tablet override [A]: AttrButtonMap \"\" cannot be read"},
  };
  for (const auto& c : cases) {
    try {
      ReadDeviceOverrides(c.text);
      // A read that returns instead of throwing fails the test and names the text.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EDeviceOverridesError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.text;
    }
  }
}

TEST(DeviceOverridesTest, MissingFileHasNoOverrides) {
  // A missing file is not an error, unlike a bad value inside a file.
  EXPECT_TRUE(ReadDeviceOverridesFile("/nonexistent/tablet-overrides.ini").empty());
}

}  // namespace
}  // namespace tallyfox::tablet
