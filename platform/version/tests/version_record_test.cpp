/*
 * Tests the version record reader on the running test executable, which the build gives a record.
 * It also runs the reader on damaged or shortened copies of that executable and checks the record
 * text parser. OwnExecutable supplies the ELF bytes. WriteFile puts a test case on disk for
 * ReadVersionRecord, and FromMemory serves bytes directly to ReadElfSection.
 */
#include "platform/version/version_record.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox::version {
namespace {

// EXPECT is used instead of ASSERT because the helper returns a value; when the open fails, the
// result is an empty array.
QByteArray OwnExecutable() {
  QFile file(QCoreApplication::applicationFilePath());
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Every call writes to the same path, so each case overwrites the one before; the QFile is closed
// and flushed when it goes out of scope, before the reader opens the file.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes) {
  const QString path = dir.filePath(QStringLiteral("file"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

ReadAt FromMemory(const QByteArray& bytes) {
  // The array is captured by reference, so the returned ReadAt must not outlive `bytes`; mid()
  // returns fewer bytes near the end, as ReadAt requires.
  return [&bytes](std::uint64_t offset, std::uint64_t length) {
    if (offset >= static_cast<std::uint64_t>(bytes.size())) return QByteArray();
    return bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
  };
}

// FileVersion and ProductVersion are both expected to equal the version that the test build was
// given; a table the record does not list has no strings.
TEST(VersionRecord, TheBuildEmbedsTheRecordInTheExecutable) {
  const auto record = ReadVersionRecord(QCoreApplication::applicationFilePath());
  ASSERT_TRUE(record.has_value());
  ASSERT_EQ(record->Translations().size(), 1u);
  EXPECT_EQ(record->Translations()[0].language, 0x0409);
  EXPECT_EQ(record->Translations()[0].codePage, 0x04E4);
  EXPECT_EQ(record->Translations()[0].Key(), QStringLiteral("040904E4"));
  EXPECT_EQ(record->String(QStringLiteral("040904E4"), QStringLiteral("FileVersion")),
            QStringLiteral(TALLYFOX_TEST_VERSION));
  EXPECT_EQ(record->String(QStringLiteral("040904E4"), QStringLiteral("ProductVersion")),
            QStringLiteral(TALLYFOX_TEST_VERSION));
  EXPECT_FALSE(record->String(QStringLiteral("04070000"), QStringLiteral("FileVersion")).has_value());
}

TEST(VersionRecord, FilesWithoutARecordHaveNone) {
  QTemporaryDir dir;
  const QByteArray elf = OwnExecutable();
  // Offset 0x28 is the 64-bit section-table offset, so this case and cutTable assume a 64-bit test
  // executable in the host's byte order.
  QByteArray farTable = elf.left(64);
  farTable.replace(0x28, 8, QByteArray("\xff\xff\xff\xff\xff\xff\xff\x7f", 8));  // section table past the end
  QByteArray cutTable = elf;  // the section table starts 10 bytes before the end
  // A 10-byte remainder cannot hold even one 64-byte section entry, so reading the name table's
  // entry fails.
  const quint64 nearEnd = static_cast<quint64>(elf.size() - 10);
  cutTable.replace(0x28, 8, QByteArray(reinterpret_cast<const char*>(&nearEnd), 8));
  // Rejected in turn: no bytes, text that is not ELF, the magic alone (shorter than 52 bytes), the
  // header with nothing after it, half a file, and the two broken section tables.
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("plain text, not a program"),
      QByteArray("\x7f" "ELF"),
      elf.left(64),
      elf.left(elf.size() / 2),
      farTable,
      cutTable,
  };
  for (const QByteArray& bytes : cases) {
    EXPECT_FALSE(ReadVersionRecord(WriteFile(dir, bytes)).has_value()) << bytes.size();
  }
  // A path that does not exist fails at the open.
  EXPECT_FALSE(ReadVersionRecord(dir.filePath(QStringLiteral("missing"))).has_value());
  // A library of the system has sections, none of them ours.
  EXPECT_FALSE(ReadElfSection(FromMemory(elf), ".no.such.section", 1024).has_value());
  // With the largest possible maxSize no size limit applies, so only the section's presence is
  // tested.
  EXPECT_TRUE(ReadElfSection(FromMemory(elf), ".text", std::numeric_limits<std::uint64_t>::max()).has_value());
}

TEST(VersionRecord, ParseTakesOnlyWellFormedLines) {
  // The header's "\r" is trimmed; "zz" is not hex, "=x" has an empty name and "no equals" has no
  // "=", so all three are dropped; the value keeps the text after the first "=".
  const auto record = VersionRecord::Parse(
      "TALLYFOX-VERSION 1\r\nTranslation=04070000\nTranslation=zz\n=x\nno equals\n"
      "04070000\\FileVersion=1.2=3\n");
  ASSERT_TRUE(record.has_value());
  ASSERT_EQ(record->Translations().size(), 1u);
  EXPECT_EQ(record->Translations()[0].Key(), QStringLiteral("04070000"));
  // The lookup ignores case, so "fileversion" finds "FileVersion".
  EXPECT_EQ(record->String(QStringLiteral("04070000"), QStringLiteral("fileversion")), QStringLiteral("1.2=3"));
  // A first line other than the exact header rejects the whole text, even when later lines are
  // valid.
  EXPECT_FALSE(VersionRecord::Parse("VERSION\nTranslation=040904E4\n").has_value());
}

}  // namespace
}  // namespace tallyfox::version
