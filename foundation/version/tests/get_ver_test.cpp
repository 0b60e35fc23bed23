/*
 * Tests version packing on fixed texts, reading the test program's own version record, the texts
 * kept after a file that has no record, the error for a missing file, and how the revision event
 * takes precedence over the stored value.
 */
#include "foundation/version/get_ver.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(GetVersionInfo, PacksVersionTexts) {
  // "3.x.2" packs the x as 0, and "1.2.3.4.5" drops the fifth part.
  const struct {
    const char* text;
    std::uint32_t packed;
  } cases[] = {
      {"3.1.2.105", 0x03010269}, {"3, 1, 2, 105", 0x03010269}, {"3.1", 0x03010000},
      {"3.1.256", 0x03020000},   {"", 0},                     {"3.x.2", 0x03000200},
      {"1.2.3.4.5", 0x01020304}, {"255.255.255.255", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TJebGetVersionInfo::StringToVersion(QString::fromLatin1(c.text)), c.packed) << c.text;
  }
  EXPECT_EQ(TJebGetVersionInfo::VersionAsString(0x03010269), QStringLiteral("3.1.2.105"));
  EXPECT_EQ(TJebGetVersionInfo::VersionAsString(0xFFFFFFFF), QStringLiteral("255.255.255.255"));
}

TEST(GetVersionInfo, ReadsTheRecordAndKeepsTheTextsOfAFileWithoutOne) {
  TJebGetVersionInfo reader;
  reader.SetFileName(QCoreApplication::applicationFilePath());
  reader.Execute();
  const QString fileVersion = reader.FileVerNum();
  // Shifting right by 16 leaves a*256+b, so the test binary's file version must begin with 0.1.
  EXPECT_EQ(TJebGetVersionInfo::StringToVersion(fileVersion) >> 16, 0x0001u) << fileVersion.toStdString();
  EXPECT_EQ(reader.ProdVerNum(), fileVersion);

  QTemporaryDir dir;
  const QString plain = dir.filePath(QStringLiteral("readme.txt"));
  QFile file(plain);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A plain text file has no version record, so Execute returns before assigning and the binary's
  // texts remain.
  file.write("no record here");
  file.close();
  reader.SetFileName(plain);
  reader.Execute();
  EXPECT_EQ(reader.FileVerNum(), fileVersion);
  EXPECT_EQ(reader.ProdVerNum(), fileVersion);

  // The file is never created, so Execute throws instead of reading it.
  const QString missing = dir.filePath(QStringLiteral("gone.ocx"));
  reader.SetFileName(missing);
  try {
    reader.Execute();
    ADD_FAILURE() << "no exception";
  } catch (const eGetVerException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("File does not exist: ") + missing);
  }
}

TEST(GetVersionInfo, RevisionNumberComesFromTheEventWhenAssigned) {
  TJebGetVersionInfo reader;
  reader.SetRevisionNumber(QStringLiteral("7"));
  EXPECT_EQ(reader.RevisionNumber(), QStringLiteral("7"));
  reader.SetFileName(QStringLiteral("/x/TallyfoxXL_7.xlam"));
  QString startedWith = QStringLiteral("unset");
  // The lambda records the text the event starts with, so the test can show that the stored "7" is
  // not passed in.
  reader.SetOnGetRevisionNumber([&](const QString& name, QString& revision, QObject* sender) {
    startedWith = revision;
    EXPECT_EQ(name, QStringLiteral("/x/TallyfoxXL_7.xlam"));
    EXPECT_EQ(sender, &reader);
    revision = QStringLiteral("3.1.2.105");
  });
  EXPECT_EQ(reader.RevisionNumber(), QStringLiteral("3.1.2.105"));
  EXPECT_TRUE(startedWith.isEmpty());
}

}  // namespace
}  // namespace tallyfox
