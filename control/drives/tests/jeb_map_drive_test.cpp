/*
 * Tests the drive mapper against FakeNetwork, an in-memory set of letters that counts every
 * connect attempt and logs every cancel in order; error boxes are matched by
 * ScriptedMessageDialogs.
 */
#include "control/drives/jeb_map_drive.h"

#include "platform/ui/testing/scripted_message_dialogs.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace tallyfox {
namespace {

// Connections held in memory; letters can be taken by local devices or
// remembered devices.
struct FakeNetwork {
  std::map<QChar, QString> connected;
  QSet<QChar> localDevices;
  // Letters that answer kErrorDeviceRemembered; they are checked before localDevices, so a letter
  // in both gives 1202.
  QSet<QChar> remembered;
  // When nonzero, every AddConnection returns it before any letter is looked at.
  int failWith = 0;
  int adds = 0;
  std::vector<QChar> cancelled;
};

class FakeConnections : public TConnectionProvider {
 public:
  explicit FakeConnections(FakeNetwork& network) : net_(network) {}
  QString GetConnection(QChar drive) const override {
    const auto found = net_.connected.find(drive);
    return found == net_.connected.end() ? QString() : found->second;
  }
  int AddConnection(const QString& remoteName, QChar drive) override {
    ++net_.adds;
    if (net_.failWith != 0) return net_.failWith;
    if (net_.remembered.contains(drive)) return kErrorDeviceRemembered;
    if (net_.localDevices.contains(drive) || net_.connected.count(drive)) return kErrorAlreadyAssigned;
    net_.connected[drive] = remoteName;
    return 0;
  }
  int CancelConnection(QChar drive) override {
    net_.cancelled.push_back(drive);
    // Returns a nonzero code when the letter had no connection; the mapper ignores the result
    // either way.
    return net_.connected.erase(drive) ? 0 : 2250;
  }

 private:
  FakeNetwork& net_;
};

class DriveMapperTest : public testing::Test {
 protected:
  std::unique_ptr<TJebDriveMapper> MakeMapper() {
    return std::make_unique<TJebDriveMapper>(nullptr, std::make_unique<FakeConnections>(net));
  }
  FakeNetwork net;
  ui::testing::ScriptedMessageDialogs dialogs;
};

TEST_F(DriveMapperTest, SameFolderTwiceGivesOneConnectionWhateverCaseOrTrailingBackslash) {
  auto mapper = MakeMapper();
  EXPECT_EQ(mapper->MapDrive(R"(\\server\Docs\Jane)"), "Z:");
  // The second call is answered from the mapper's own record, so adds stays 1 and the stored path
  // keeps the first spelling.
  EXPECT_EQ(mapper->MapDrive(R"(\\SERVER\docs\jane\)"), "Z:");
  EXPECT_EQ(net.adds, 1);
  ASSERT_EQ(mapper->Maps().size(), 1u);
  EXPECT_EQ(mapper->Maps()[0].Path, R"(\\server\Docs\Jane)");
}

TEST_F(DriveMapperTest, ExistingConnectionIsUsedAndLeftConnected) {
  net.connected[QChar(u'M')] = R"(\\server\docs\jane\)";
  {
    auto mapper = MakeMapper();
    EXPECT_EQ(mapper->MapDrive(R"(\\server\docs\jane)"), "M:");
    EXPECT_EQ(net.adds, 0);
    // The found connection on M was never recorded, so neither UnMapAll nor the destructor cancels
    // it.
    mapper->UnMapAll();
  }
  EXPECT_TRUE(net.cancelled.empty());
  EXPECT_EQ(net.connected.count(QChar(u'M')), 1u);
}

TEST_F(DriveMapperTest, LettersInUseAreSkippedDownwards) {
  net.localDevices = {QChar(u'Z')};
  net.remembered = {QChar(u'Y')};
  auto mapper = MakeMapper();
  // Z answers 85 and Y answers 1202; both codes move the search on, to X.
  EXPECT_EQ(mapper->MapDrive(R"(\\server\share)"), "X:");
}

TEST_F(DriveMapperTest, NoFreeLetterShowsTheLastErrorAndRecordsNothing) {
  // Every letter from C to Z is taken, so all 24 attempts fail and the box shows C's code. That
  // code is 85 when A is the remembered letter, since A is never tried, and 1202 when C is.
  struct Case {
    QChar rememberedLetter;
    const char* message;
  } cases[] = {
      {QChar(u'A'), R"(Error 85 mapping drive to "\\server\share")"},
      {QChar(u'C'), R"(Error 1202 mapping drive to "\\server\share")"},
  };
  for (const Case& c : cases) {
    // A fresh network for each case, since adds and the letter sets would otherwise carry over.
    net = FakeNetwork();
    for (char16_t l = u'D'; l <= u'Z'; ++l) net.localDevices.insert(QChar(l));
    net.localDevices.insert(QChar(u'C'));
    net.localDevices.remove(c.rememberedLetter);
    net.remembered = {c.rememberedLetter};
    dialogs.Expect(c.message).Type(ui::MsgDlgType::Error).Buttons(ui::mbOK);
    auto mapper = MakeMapper();
    EXPECT_EQ(mapper->MapDrive(R"(\\server\share)"), "");
    EXPECT_EQ(net.adds, 24);
    EXPECT_TRUE(mapper->Maps().empty());
  }
}

TEST_F(DriveMapperTest, OtherErrorEndsTheSearch) {
  net.failWith = 53;
  dialogs.Expect(R"(Error 53 mapping drive to "\\gone\share")");
  auto mapper = MakeMapper();
  EXPECT_EQ(mapper->MapDrive(R"(\\gone\share)"), "");
  // Code 53 is neither skip code, so only Z is tried.
  EXPECT_EQ(net.adds, 1);
}

TEST_F(DriveMapperTest, UnMapDriveCancelsOnlyItsOwnLetterAndDestructionTheRest) {
  {
    auto mapper = MakeMapper();
    mapper->MapDrive(R"(\\server\a)");
    mapper->MapDrive(R"(\\server\b)");
    mapper->MapDrive(R"(\\server\c)");
    // Z, Y and X were made in that order. Only the first character of "Y:\somewhere" matters, and
    // Q was never mapped here, so it is ignored.
    mapper->UnMapDrive("Y:\\somewhere");
    mapper->UnMapDrive("Q:");
    EXPECT_EQ(net.cancelled, (std::vector<QChar>{QChar(u'Y')}));
  }
  // Destruction cancels the remaining two in the order they were made.
  EXPECT_EQ(net.cancelled, (std::vector<QChar>{QChar(u'Y'), QChar(u'Z'), QChar(u'X')}));
  EXPECT_TRUE(net.connected.empty());
}

TEST_F(DriveMapperTest, SystemProviderHasNoConnectionsAndCannotConnect) {
  dialogs.Expect(R"(Error 50 mapping drive to "\\server\share")");
  TJebDriveMapper mapper;
  EXPECT_EQ(mapper.MapDrive(R"(\\server\share)"), "");
}

}  // namespace
}  // namespace tallyfox
