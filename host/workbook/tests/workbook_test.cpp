/*
 * Tests the workbook host: the lock file's holder text, parsing of cell references, JSON round
 * trips that keep unknown members, refusal of malformed files, limits on what is read, and saves
 * that fail without harming the old file. WorkbookFileTest gives each test its own temporary
 * folder, and At turns a reference literal into an address.
 */
#include "host/workbook/workbook_file.h"
#include "host/workbook/workbook_lock.h"

#include "platform/base/atomic_file.h"
#include "testsupport/message_of.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace tallyfox::host {
namespace {

using testing_support::MessageOf;

// Dereferences the optional without a check, so only well-formed references may be passed.
CellAddress At(const char* reference) { return *ParseCellReference(QString::fromLatin1(reference)); }

// Another program may leave anything in a lock file: the message names its
// holder on one line.
TEST(WorkbookLockTest, TheHolderIsOneLineOfTheLockFilesText) {
  // The expectations show each control character becoming a space and the result being trimmed:
  // "\r\n\r\n" leaves four spaces, the escape and DEL vanish at the ends, and text that is blank
  // or empty names "another program".
  const struct {
    QByteArray bytes;
    QString holder;
  } cases[] = {
      {"ann on vm (process 42)\n", "ann on vm (process 42)"},
      {"ann on vm\r\n\r\nThe workbook was saved.", "ann on vm    The workbook was saved."},
      {"\x1b[31mann\x7f", "[31mann"},
      {" \t\n", "another program"},
      {"", "another program"},
  };
  for (const auto& c : cases) EXPECT_EQ(WorkbookLock::HolderText(c.bytes), c.holder) << c.bytes.toStdString();
}

TEST(CellAddressTest, ReferencesParseToOneSpelling) {
  struct Case {
    const char* text;
    const char* sheet;
    const char* cell;
    int column, row;
  };
  // Lower case and "$" signs are dropped; the sheet is split off at the last "!", so "Costs!2024"
  // stays whole; XFD1048576 is the last cell, column 16383, row 1048575.
  const Case cases[] = {
      {"Sheet1!A1", "Sheet1", "A1", 0, 0},
      {"Sheet1!$b$12", "Sheet1", "B12", 1, 11},
      {"Costs!2024!AA3", "Costs!2024", "AA3", 26, 2},
      {"S!XFD1048576", "S", "XFD1048576", 16383, 1048575},
  };
  for (const Case& c : cases) {
    const std::optional<CellAddress> address = ParseCellReference(QString::fromLatin1(c.text));
    ASSERT_TRUE(address) << c.text;
    EXPECT_EQ(address->sheet, c.sheet);
    EXPECT_EQ(address->cell, c.cell);
    EXPECT_EQ(address->column, c.column);
    EXPECT_EQ(address->row, c.row);
  }
  // In order: no sheet, an empty sheet, no address, digits first, row 0, column 16385, row
  // 1048577, text after the row, four letters, two "$", and a non-ASCII letter, which is why these
  // are read with fromUtf8.
  for (const char* bad : {"A1", "!A1", "Sheet1!", "Sheet1!1A", "Sheet1!A0", "Sheet1!XFE1", "Sheet1!A1048577",
                          "Sheet1!A1B", "Sheet1!ABCD1", "Sheet1!$$A1", "Sheet1!Ä1"}) {
    EXPECT_FALSE(ParseCellReference(QString::fromUtf8(bad))) << bad;
  }
}

class WorkbookFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
  void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion in a void helper ends only the helper, not the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Removed with everything in it when the fixture ends, so each test starts in an empty folder.
  QTemporaryDir folder_;
};

TEST_F(WorkbookFileTest, SavedWorkbookReopensWithItsTextsByteForByte) {
  Workbook book = Workbook::New();
  book.Sheets().append(Sheet{"Costs", {}});
  // Carries CRLF, a tab, quotes, a backslash and a non-ASCII letter, all of which must come back
  // unchanged through JSON escaping.
  const QString drawingData =
      "//Drawing Data//\r\n1,Sheet1=1,1\" = 1',12,,XL\r\n2,A1=2,0,\r\n3,1000,1000\r\n\r\n\ttab \"quoted\" \\ é\n";
  book.SetCell(At("Sheet1!A1"), Cell{4.0, drawingData});
  book.SetCell(At("Sheet1!B2"), Cell{QString("Doors"), {}});
  // A value that needs all the digits of a double, to show that numbers come back exactly.
  book.SetCell(At("Costs!C3"), Cell{2.5 + 1e-13, {}});
  // A cell that holds only drawing data is not empty and must be kept.
  book.SetCell(At("Costs!D4"), Cell{{}, "\r\n"});
  book.projectHeader = "//Drawing Data//\r\nSource=XL\r\nJob=A, B\r\n";
  book.projectData = "prefix\n//Drawing Data//\r\nVersion=3\r\n//Drawing Data Part 2//\r\nPlan=0,0\r\n";

  SaveWorkbookFile(book, Path("book.json"));
  const Workbook reopened = ReadWorkbookFile(Path("book.json"));
  EXPECT_EQ(reopened, book);
  EXPECT_EQ(reopened.CellAt(At("Sheet1!A1")).drawingData.toUtf8(), drawingData.toUtf8());
  EXPECT_EQ(reopened.Sheets()[1].name, "Costs");

  // Saved again, the file is the same.
  SaveWorkbookFile(reopened, Path("again.json"));
  // Equal bytes from two saves show that the output depends only on the workbook's content.
  QFile first(Path("book.json")), second(Path("again.json"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), second.readAll());
}

TEST_F(WorkbookFileTest, MembersThisHostDoesNotKnowAreKeptThroughOpenAndSave) {
  // "author", "tabColor" and "formula" are members this host does not read.
  Write(Path("other.json"),
        R"({"format": "sheethost workbook", "version": 1, "author": {"name": "Ann", "tools": [1, 2]},
            "sheets": [{"name": "Sheet1", "tabColor": "#FF0000",
                        "cells": {"A1": {"value": 3, "formula": "=B1+B2", "drawingData": "x"},
                                  "B1": {"formula": "=C1"}}}]})");
  Workbook book = ReadWorkbookFile(Path("other.json"));
  Cell a1 = book.CellAt(At("Sheet1!A1"));
  a1.value = 4.0;  // as a takeoff stores its quantity
  a1.drawingData = "y";
  book.SetCell(At("Sheet1!A1"), a1);
  SaveWorkbookFile(book, Path("saved.json"));

  QFile saved(Path("saved.json"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QJsonObject root = QJsonDocument::fromJson(saved.readAll()).object();
  // The unknown members come back at all three levels, the cell's formula beside its changed
  // value.
  EXPECT_EQ(root.value("author"), QJsonDocument::fromJson(R"({"name": "Ann", "tools": [1, 2]})").object());
  const QJsonObject sheet = root.value("sheets").toArray().at(0).toObject();
  EXPECT_EQ(sheet.value("tabColor"), "#FF0000");
  const QJsonObject cells = sheet.value("cells").toObject();
  EXPECT_EQ(cells.value("A1").toObject(),
            QJsonDocument::fromJson(R"({"value": 4, "formula": "=B1+B2", "drawingData": "y"})").object());
  // B1 holds only a formula, yet it is kept, since a cell's others make it non-empty.
  EXPECT_EQ(cells.value("B1").toObject(), QJsonDocument::fromJson(R"({"formula": "=C1"})").object());
  EXPECT_EQ(ReadWorkbookFile(Path("saved.json")).CellAt(At("Sheet1!A1")), a1);
}

TEST_F(WorkbookFileTest, EmptyCellsAreNotKept) {
  Workbook book = Workbook::New();
  book.SetCell(At("Sheet1!A1"), Cell{1.0, {}});
  // Setting an empty cell removes it rather than storing it.
  book.SetCell(At("Sheet1!A1"), Cell{});
  EXPECT_TRUE(book.Sheets()[0].cells.isEmpty());
  EXPECT_THROW(book.SetCell(At("Nowhere!A1"), Cell{1.0, {}}), Exception);
}

TEST_F(WorkbookFileTest, BadFilesRaiseAClearErrorNamingTheFault) {
  struct Case {
    const char* json;
    const char* says;
  };
  // Each case fails at a different check; the expected text need only appear in the message after
  // its fixed prefix, and the case with "S" and "s" reaches "two sheets" because sheet names
  // ignore case.
  const Case cases[] = {
      {"", "illegal value"},
      {"{\"format\": \"sheethost workbook\"", "at byte"},
      {"[1]", "no JSON object"},
      {"{\"format\": \"other\", \"version\": 1, \"sheets\": [{\"name\": \"S\"}]}", "\"format\""},
      {"{\"format\": \"sheethost workbook\", \"version\": 2, \"sheets\": [{\"name\": \"S\"}]}", "\"version\""},
      {"{\"format\": \"sheethost workbook\", \"version\": 1}", "\"sheets\""},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": []}", "\"sheets\""},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": [3]}", "a sheet is not"},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": [{\"name\": \"\"}]}", "sheet name"},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": [{\"name\": \"S\"}, {\"name\": \"s\"}]}",
       "two sheets"},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"projectHeader\": 5, \"sheets\": [{\"name\": \"S\"}]}",
       "\"projectHeader\""},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": [{\"name\": \"S\", \"cells\": []}]}",
       "\"cells\""},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": [{\"name\": \"S\", \"cells\": "
       "{\"a1\": {}}}]}",
       "not a cell address"},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": [{\"name\": \"S\", \"cells\": "
       "{\"A1\": {\"value\": true}}}]}",
       "neither a number nor a text"},
      {"{\"format\": \"sheethost workbook\", \"version\": 1, \"sheets\": [{\"name\": \"S\", \"cells\": "
       "{\"A1\": {\"drawingData\": [1]}}}]}",
       "\"drawingData\" of cell A1 of sheet \"S\""},
  };
  for (const Case& c : cases) {
    try {
      // Reads from bytes; "book.json" is only the name put in the message.
      WorkbookFromJson(c.json, "book.json");
      ADD_FAILURE() << "read: " << c.json;
    } catch (const EWorkbookFileError& error) {
      EXPECT_TRUE(error.Message().startsWith("\"book.json\" is not a workbook: ")) << error.what();
      EXPECT_TRUE(error.Message().contains(c.says)) << error.what();
    }
  }
}

TEST_F(WorkbookFileTest, OnlyRegularFilesOfABoundedSizeAreRead) {
  const QString fifo = Path("fifo.json");
  // A FIFO, /dev/zero and the folder itself are not regular files, and each must be refused with
  // the same message.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& path : {fifo, QString("/dev/zero"), QString(Path(""))}) {
    try {
      ReadWorkbookFile(path);
      ADD_FAILURE() << "read " << path.toStdString();
    } catch (const EWorkbookFileError& error) {
      EXPECT_EQ(error.Message(), "Cannot open the workbook \"" + path + "\": Not a regular file.");
    }
  }
  // A sparse file above the limit: refused before anything is read.
  QFile huge(Path("huge.json"));
  // resize makes a sparse file of kMaxWorkbookBytes + 1 bytes without writing them, so its size
  // alone must cause the refusal.
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(kMaxWorkbookBytes + 1));
  huge.close();
  EXPECT_EQ(MessageOf<EWorkbookFileError>([&] { ReadWorkbookFile(huge.fileName()); }),
            QStringLiteral("Cannot open the workbook \"%1\": Larger than the %2 bytes allowed.")
                .arg(huge.fileName())
                .arg(kMaxWorkbookBytes));
}

TEST_F(WorkbookFileTest, AFailedSaveLeavesTheOldFile) {
  Workbook book = Workbook::New();
  book.SetCell(At("Sheet1!A1"), Cell{1.0, {}});
  SaveWorkbookFile(book, Path("book.json"));
  book.SetCell(At("Sheet1!A1"), Cell{2.0, {}});
  // The hook throws just before the new file would replace the old one, as a crash in the middle
  // of a save would.
  SetBeforeRenameHook([](const QString&) { throw std::runtime_error("crash"); });
  EXPECT_ANY_THROW(SaveWorkbookFile(book, Path("book.json")));
  // Cleared again so that the hook does not reach later saves.
  SetBeforeRenameHook({});
  // Still 1.0: the old file was left in place.
  EXPECT_EQ(ReadWorkbookFile(Path("book.json")).CellAt(At("Sheet1!A1")).value, 1.0);
  EXPECT_THROW(SaveWorkbookFile(book, Path("missing/book.json")), EWorkbookFileError);
  EXPECT_THROW(ReadWorkbookFile(Path("none.json")), EWorkbookFileError);
}

}  // namespace
}  // namespace tallyfox::host
