/*
 * Checks the update answer readers against literal reply texts. The server cases cover how a reply
 * turns into a result code, which answers keep the installer names and size, and which file names
 * are turned away. The local case covers the version file's codes. The file-list case covers the
 * defaults that missing or unreadable fields fall back to.
 */
#include "control/update/update_answer.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(UpdateAnswer, ServerAnswerCodes) {
  // Each reply text paired with the Result it must give. "2" and "-1" are numbers but not accepted
  // codes, so they give 31. A Fail without a numeric Code, a reply with no Result tag, or a Result
  // tag that is never closed gives 22.
  const struct {
    const char* reply;
    int result;
  } cases[] = {
      {"<Result>0</Result>", 0},
      {"<Result>13</Result>", 13},
      {"<Result>11</Result>", 11},
      {"<Result>2</Result>", 31},
      {"<Result>-1</Result>", 31},
      {"<Result>Fail</Result><Code>25</Code>", 25},
      {"<Result>Fail</Result><Code>x</Code>", 22},
      {"<Result>Fail</Result>", 22},
      {"<html>Service unavailable</html>", 22},
      {"<Result>3", 22},
      {"", 22},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadServerAnswer(c.reply).Result, c.result) << c.reply;

  const TInquiryAnswer update = ReadServerAnswer(
      "<Result>3</Result><UpdFileName>tfx-update.run</UpdFileName><MajorUpdFileName>tfx-8.run</MajorUpdFileName>"
      "<UpdFileSize>3000</UpdFileSize>");
  EXPECT_EQ(update.UpdFileName, "tfx-update.run");
  EXPECT_EQ(update.MajorUpdFileName, "tfx-8.run");
  EXPECT_EQ(update.UpdFileSize, 3000);
  // "3 MB" is not a whole integer, so the size falls back to -1.
  EXPECT_EQ(ReadServerAnswer("<Result>3</Result><UpdFileSize>3 MB</UpdFileSize>").UpdFileSize, -1);
  // A Fail answer returns before the names and size are read, so this UpdFileName is ignored.
  const TInquiryAnswer failed = ReadServerAnswer("<Result>Fail</Result><Code>25</Code><UpdFileName>a</UpdFileName>");
  EXPECT_TRUE(failed.UpdFileName.isEmpty());
  EXPECT_EQ(failed.UpdFileSize, -1);
}

TEST(UpdateAnswer, FileNamesThatLeaveTheFolderAreNotAccepted) {
  // Each name is ".", "..", or holds a slash, a backslash or a control character (tab, carriage
  // return).
  for (const char* name : {"..", ".", "../evil.run", "/etc/passwd", "a\\b.exe", "tab\there", "cr\r"}) {
    const TInquiryAnswer answer = ReadServerAnswer(QByteArray("<Result>3</Result><UpdFileName>") + name +
                                                   "</UpdFileName>");
    EXPECT_EQ(answer.Result, kAnswerNotAccepted) << name;
    EXPECT_TRUE(answer.UpdFileName.isEmpty()) << name;
    // The same check applies to MajorUpdFileName, here with 13, another accepted code.
    EXPECT_EQ(ReadServerAnswer(QByteArray("<Result>13</Result><MajorUpdFileName>") + name + "</MajorUpdFileName>")
                  .Result,
              kAnswerNotAccepted)
        << name;
  }
  EXPECT_TRUE(IsPlainFileName("Tallyfox XL 7.2 setup.run"));
  EXPECT_FALSE(IsPlainFileName(""));
}

TEST(UpdateAnswer, LocalCodes) {
  EXPECT_EQ(ReadLocalAnswer("<Result>0</Result>"), 0);
  EXPECT_EQ(ReadLocalAnswer("<Result>10</Result>"), 10);
  // 3 is a number but neither 0 nor 10, so it gives 21.
  EXPECT_EQ(ReadLocalAnswer("<Result>3</Result>"), 21);
  EXPECT_EQ(ReadLocalAnswer("<Result>ten</Result>"), 22);
  EXPECT_EQ(ReadLocalAnswer(""), 22);
}

TEST(UpdateAnswer, FileListWithDefaults) {
  // The third Version is one past the largest 32-bit value and the fourth has a sign, so both read
  // as 0. Use_Revision "x" falls back to 0. The File after the closing Files tag is outside the
  // list and is not read.
  const auto files = ReadAnswerFiles(
      "<Files><File><Name>TallyfoxXL.ocx</Name><Use_Revision>0</Use_Revision><Path>{app}</Path>"
      "<Version>50397801</Version></File>"
      "<File><Name>TallyfoxXL_7.xlam</Name><Use_Revision>x</Use_Revision><Path>{app}</Path>"
      "<Version>4294967295</Version></File>"
      "<File><Name>a</Name><Version>4294967296</Version></File><File><Name>b</Name><Version>-1</Version></File>"
      "</Files><File><Name>outside</Name></File>");
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].Name, "TallyfoxXL.ocx");
  EXPECT_EQ(files[0].Path, "{app}");
  // The decimal 50397801 is the same value as 0x03010269.
  EXPECT_EQ(files[0].Version, 0x03010269u);
  EXPECT_EQ(files[1].UseRevision, 0);
  EXPECT_EQ(files[1].Version, 0xFFFFFFFFu);
  EXPECT_EQ(files[2].Version, 0u);
  EXPECT_EQ(files[3].Version, 0u);
  EXPECT_TRUE(ReadAnswerFiles("<Result>0</Result>").empty());
}

}  // namespace
}  // namespace tallyfox
