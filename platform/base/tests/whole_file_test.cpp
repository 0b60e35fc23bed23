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
    EXPECT_EQ(file.bytes, c.status == Status::Ok ? QByteArray("0123456789") : QByteArray());
    EXPECT_EQ(CheckWholeFile(c.path, c.limit), c.status);
  }
}

}  // namespace
}  // namespace tallyfox
