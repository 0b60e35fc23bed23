/*
 * Pins down the text form of GUIDs: MakeGuid reads the braced form at compile time and
 * GuidToString writes it in upper case. GuidFromString and CLSIDFromString accept hex digits in
 * either case but reject every other shape.
 */
#include "platform/com/guid_text.h"

#include <gtest/gtest.h>

namespace tallyfox::com {
namespace {

constexpr GUID kTablet = MakeGuid("ED3734F2-6695-4485-847E-66FA0113FC1F");

TEST(GuidText, BracedFormBothWays) {
  EXPECT_EQ(kTablet.Data1, 0xED3734F2u);
  // Data4 keeps text order: the first pair after the third dash is Data4[0], and the last pair is
  // Data4[7].
  EXPECT_EQ(kTablet.Data4[0], 0x84);
  EXPECT_EQ(kTablet.Data4[7], 0x1F);
  EXPECT_EQ(GuidToString(kTablet), u"{ED3734F2-6695-4485-847E-66FA0113FC1F}");
  EXPECT_EQ(GuidFromString(u"{ed3734f2-6695-4485-847e-66fa0113fc1f}"), kTablet);

  char16_t text[39];
  // Needs 38 characters plus the terminator and returns 39, counting the terminator; a buffer of
  // 38 gives 0.
  EXPECT_EQ(StringFromGUID2(kTablet, text, 39), 39);
  EXPECT_EQ(QString::fromUtf16(text), GuidToString(kTablet));
  EXPECT_EQ(StringFromGUID2(kTablet, text, 38), 0);
  CLSID read{};
  EXPECT_EQ(CLSIDFromString(text, &read), S_OK);
  EXPECT_EQ(read, kTablet);
}

TEST(GuidText, RejectsEverythingButTheBracedForm) {
  // Each text breaks one rule: it is empty, has no braces, lacks the closing brace, has a non-hex
  // digit, uses a wrong separator, has a trailing space, or puts a dash in the wrong place.
  for (const char16_t* bad : {u"", u"ED3734F2-6695-4485-847E-66FA0113FC1F", u"{ED3734F2-6695-4485-847E-66FA0113FC1F",
                              u"{ED3734F2-6695-4485-847E-66FA0113FC1G}", u"{ED3734F2+6695-4485-847E-66FA0113FC1F}",
                              u"{ED3734F2-6695-4485-847E-66FA0113FC1F} ", u"{ED3734F26-695-4485-847E-66FA0113FC1F}"}) {
    SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
    EXPECT_EQ(GuidFromString(QStringView(bad)), std::nullopt);
    CLSID read{};
    EXPECT_EQ(CLSIDFromString(bad, &read), CO_E_CLASSSTRING);
  }
}

}  // namespace
}  // namespace tallyfox::com
