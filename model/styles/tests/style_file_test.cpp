/*
 * Tests TStyleStringList's load and save round trip. A style's symbol -1 in the file is 12 in
 * memory and -1 again on save. Order, duplicates, blanks, quotes and comments are kept. Each
 * tested encoding comes back byte for byte. A failed save or load leaves both the list and the
 * file as they were.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "model/styles/style_string_list.h"
#include "model/styles/tests/style_test_support.h"
#include "platform/base/atomic_file.h"
#include "testsupport/file_bytes.h"

namespace tallyfox {
namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

class StyleFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path = dir.filePath("styles.sty");
};

TEST_F(StyleFile, CustomSymbolIsMinusOneInTheFileAndTwelveInMemory) {
  // Only a style line's second field changes: "[G]=-1,-1" stays, while "X=1,-1" becomes 12 even
  // with only two fields. The LF endings are saved as CR LF.
  ASSERT_TRUE(WriteFileBytes(path, "[G]=-1,-1\n  Text=255,-1,0,1,2,5,3,AB\n  Cross=0,0,0,1,2,6\n  X=1,-1\n"));
  TStyleStringList list;
  list.LoadFromFile(path);
  EXPECT_EQ(Lines(list), QStringList({"[G]=-1,-1", "  Text=255,12,0,1,2,5,3,AB", "  Cross=0,0,0,1,2,6", "  X=1,12"}));

  list.SaveToFile(path);
  EXPECT_EQ(ReadFileBytes(path), "[G]=-1,-1\r\n  Text=255,-1,0,1,2,5,3,AB\r\n  Cross=0,0,0,1,2,6\r\n  X=1,-1\r\n");
  EXPECT_EQ(Lines(list), QStringList({"[G]=-1,-1", "  Text=255,12,0,1,2,5,3,AB", "  Cross=0,0,0,1,2,6", "  X=1,12"}));
}

TEST_F(StyleFile, AFailedSaveLeavesTheLinesAndTheFile) {
  ASSERT_TRUE(WriteFileBytes(path, "[G]=0\r\n  Text=255,-1,0,1,2,5,3,AB\r\n"));
  TStyleStringList list;
  list.LoadFromFile(path);
  // The hook makes the save throw just before its rename. It is reset to empty so later saves
  // work.
  SetBeforeRenameHook([](const QString&) { throw std::runtime_error("disk gone"); });
  EXPECT_THROW(list.SaveToFile(path), std::runtime_error);
  SetBeforeRenameHook({});
  EXPECT_EQ(list.Strings(1), "  Text=255,12,0,1,2,5,3,AB");
  EXPECT_EQ(ReadFileBytes(path), "[G]=0\r\n  Text=255,-1,0,1,2,5,3,AB\r\n");
  EXPECT_THROW(list.SaveToFile(dir.filePath("no/such/folder.sty")), text::EFCreateError);
  EXPECT_EQ(list.Strings(1), "  Text=255,12,0,1,2,5,3,AB");
}

TEST_F(StyleFile, KeepsOrderDuplicatesBlanksAndQuotesUnlikeAnIniFile) {
  const QByteArray bytes = "[B]=2\r\n  Same=1,0,0,1,2,3\r\n  Same=2,0,0,1,2,4\r\n[A]=1\r\n  \"Q\" = 5 \r\n; note\r\n";
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  TStyleStringList list;
  list.LoadFromFile(path);
  EXPECT_EQ(Lines(list),
            QStringList({"[B]=2", "  Same=1,0,0,1,2,3", "  Same=2,0,0,1,2,4", "[A]=1", "  \"Q\" = 5 ", "; note"}));
  list.SaveToFile(path);
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST_F(StyleFile, KeepsItsEncodingThroughLoadAndSave) {
  const QByteArray cases[] = {
      QByteArray("[Caf\xE9]=0\r\n  \x80uro=0,-1,0,1,2,1,3,\xE9\r\n"),           // Windows-1252
      QByteArray("[Caf\xC3\xA9]=0\r\n  Text=0,-1,0,1,2,1,3,\xE2\x82\xAC\r\n"),  // UTF-8
      QByteArray("\xEF\xBB\xBF[G]=0\r\n  Text=0,-1,0,1,2,1,3,X\r\n"),           // UTF-8 with BOM
      QByteArray("\xFF\xFE[\0G\0]\0=\0"
                 "0\0\r\0\n\0",
                 16),  // UTF-16LE
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    TStyleStringList list;
    list.LoadFromFile(path);
    list.SaveToFile(path);
    EXPECT_EQ(ReadFileBytes(path), bytes);
  }
  ASSERT_TRUE(WriteFileBytes(path, "[Caf\xE9]=0\n"));
  TStyleStringList list;
  list.LoadFromFile(path);
  // A byte that is not valid UTF-8 is read as Windows-1252, so 0xE9 becomes é.
  EXPECT_EQ(list.Strings(0), u"[Caf\u00E9]=0"_qs);
}

TEST_F(StyleFile, AFileThatCannotBeReadLeavesTheList) {
  TStyleStringList list;
  list.Add("  Kept=1");
  EXPECT_THROW(list.LoadFromFile(dir.filePath("missing.sty")), text::EFOpenError);
  EXPECT_EQ(Lines(list), QStringList({"  Kept=1"}));
}

}  // namespace
}  // namespace tallyfox
