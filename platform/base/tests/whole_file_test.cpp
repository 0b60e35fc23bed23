/*
 * Checks ReadWholeFile, CheckWholeFile and FileHolds against a regular file, a FIFO, a device, a
 * folder and a missing path in a temporary folder, with each case giving the expected status,
 * reason text and bytes.
 */
#include "platform/base/whole_file.h"

#include "testsupport/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

using Status = WholeFile::Status;

TEST(WholeFileTest, ReadsOnlyRegularFilesUpToTheLimit) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(testing_support::WriteFileBytes(dir.filePath("ten"), "0123456789"));
  struct Case {
    QString path;
    std::int64_t limit;
    Status status;
    QString reason;
  };
  // A limit equal to the file's 10 bytes passes, because only a size above the limit is refused; 9
  // is refused with the limit in the reason. The FIFO and /dev/zero must be refused before any
  // read, or the first would wait for a writer and the second would never end.
  const Case cases[] = {
      {dir.filePath("ten"), 10, Status::Ok, {}},
      {dir.filePath("ten"), 9, Status::TooLarge, "Larger than the 9 bytes allowed"},
      {fifo, 100, Status::NotRegular, "Not a regular file"},
      {"/dev/zero", 100, Status::NotRegular, "Not a regular file"},
      {dir.path(), 100, Status::NotRegular, "Not a regular file"},
      {dir.filePath("none"), 100, Status::Missing, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const WholeFile file = ReadWholeFile(c.path, c.limit);
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(file.reason.toStdString(), c.reason.toStdString());
    // Any refusal leaves the bytes empty.
    EXPECT_EQ(file.bytes, c.status == Status::Ok ? QByteArray("0123456789") : QByteArray());
    // CheckWholeFile gives the same status without reading.
    EXPECT_EQ(CheckWholeFile(c.path, c.limit), c.status);
  }
}

TEST(WholeFileTest, TellsWhetherAFileHoldsExactlyTheBytes) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Larger than one piece of the comparison, to compare across pieces.
  QByteArray large(200000, 'a');
  // The differing byte at 150000 lies in the third 65536-byte piece, after two pieces that match.
  large[150000] = 'b';
  ASSERT_TRUE(testing_support::WriteFileBytes(dir.filePath("large"), large));
  ASSERT_TRUE(testing_support::WriteFileBytes(dir.filePath("empty"), ""));
  QByteArray changed = large;
  changed[150000] = 'c';
  struct Case {
    QString path;
    QByteArray bytes;
    bool holds;
  };
  // Lengths one short or one long are refused by the size check before any comparison; the missing
  // path, the FIFO and the folder count as not holding even empty bytes.
  const Case cases[] = {
      {dir.filePath("large"), large, true},
      {dir.filePath("large"), changed, false},
      {dir.filePath("large"), large.left(large.size() - 1), false},
      {dir.filePath("large"), large + 'a', false},
      {dir.filePath("empty"), {}, true},
      {dir.filePath("empty"), "a", false},
      {dir.filePath("none"), {}, false},
      {fifo, {}, false},
      {dir.path(), {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.path + ' ' + QString::number(c.bytes.size())).toStdString());
    EXPECT_EQ(FileHolds(c.path, c.bytes), c.holds);
  }
}

}  // namespace
}  // namespace tallyfox
