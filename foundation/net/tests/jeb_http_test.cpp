/*
 * Runs GoogleTest cases that drive TJebHTTPGet against a LoopbackServer, which plays scripted
 * replies and records each request. They cover posting, broken and stalled replies, block-wise
 * downloads, cancelling from either event, size limits, and the split between failures returned as
 * numbers and file failures thrown as EInOutError. In the stall case a manual clock replaces real
 * time, so the low-speed rule fires without waiting thirty seconds.
 */
#include "foundation/net/jeb_http.h"

#include "platform/base/exception.h"
#include "platform/net/testing/loopback_server.h"
#include "platform/ui/manual_clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace tallyfox {
namespace {

using net::testing::LoopbackServer;
using net::testing::ScriptedReply;

class JebHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    net::testing::ClearProxyVariables();
    // Each test starts at the loopback address; a test that changes Server sets it back before the
    // next download.
    http_.Server = server_.Address();
  }
  QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // EXPECT rather than ASSERT: a failed open returns empty bytes, which then fail the
    // comparison.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // server_ is declared before http_, so it exists before the client is built and is destroyed
  // after it.
  LoopbackServer server_;
  TJebHTTPGet http_;
  QTemporaryDir dir_;
};

TEST_F(JebHttp, PostSendsEmptyHeaderAndBodyAsTheyAreAndCollectsTheReply) {
  server_.Reply("POST", "/empty", {200, ""});
  server_.Reply("POST", "/echo", {200, QByteArray(10000, 'r')});
  http_.Action = "/empty";
  EXPECT_EQ(http_.Post(), 0);
  EXPECT_EQ(http_.Error(), 0u);
  EXPECT_TRUE(http_.PostResult().isEmpty());
  EXPECT_EQ(http_.StatusCode(), 200);

  http_.Action = "/echo";
  http_.Header = "Content-Type: application/x-www-form-urlencoded";
  http_.Data = QByteArray(2 * 1024 * 1024, 'd');  // large enough for libcurl to ask "Expect: 100-continue"
  EXPECT_EQ(http_.Post(), 0);
  EXPECT_EQ(http_.PostResult(), QByteArray(10000, 'r'));

  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // An empty Data and Header still send Content-Length 0 and no Content-Type.
  EXPECT_EQ(requests[0].Header("Content-Length"), "0");
  EXPECT_TRUE(requests[0].body.isEmpty());
  EXPECT_FALSE(requests[0].HasHeader("Content-Type"));
  EXPECT_FALSE(requests[1].HasHeader("Expect"));
  EXPECT_EQ(requests[1].body.size(), 2 * 1024 * 1024);
}

TEST_F(JebHttp, PostReportsABrokenReplyAndKeepsWhatArrived) {
  ScriptedReply cut{200, QByteArray(5000, 'c')};
  // The connection drops after 300 body bytes: Post returns 12030 and keeps those 300.
  cut.cutAfter = 300;
  ScriptedReply stall{200, QByteArray(5000, 's')};
  stall.stallAfter = 10;
  server_.Reply("POST", "/cut", cut);
  server_.Reply("POST", "/stall", stall);
  http_.Action = "/cut";
  EXPECT_EQ(http_.Post(), 12030);
  EXPECT_EQ(http_.PostResult(), QByteArray(300, 'c'));
  // The clock moves a second each time messages run once the ten bytes are
  // in: the low-speed rule ends the stall after 30 of them.
  ui::ManualClock clock;
  ui::ScopedClock useClock(clock);
  http_.OnWaiting = [&](bool&) {
    // The clock moves only while exactly ten bytes are in, so only the stall uses time; at least
    // 30 steps of 1,000 ms pass before 12002.
    if (http_.PostResult().size() == 10) clock.Advance(1000);
  };
  http_.Action = "/stall";
  EXPECT_EQ(http_.Post(), 12002);
  EXPECT_EQ(http_.Error(), 12002u);
  EXPECT_EQ(http_.PostResult(), QByteArray(10, 's'));
  EXPECT_GE(clock.NowMs(), 30000);
  EXPECT_EQ(TJebHTTPGet::getErrorString(12029), "HTTP Error 12029.");
}

TEST_F(JebHttp, DownloadHandsOnFullBlocksThenTheShortOneThenTheEnd) {
  QByteArray installer(3000, '\0');
  // Bytes vary with their position, so blocks written out of order or twice would not match.
  for (int i = 0; i < installer.size(); ++i) installer[i] = static_cast<char>(i * 7);
  server_.Reply("GET", "/updates/setup.bin", {200, installer});
  std::vector<int> blocks;
  http_.OnGetFileStatus = [&](int count, bool& cancel, QObject* sender) {
    EXPECT_FALSE(cancel);
    EXPECT_EQ(sender, &http_);
    blocks.push_back(count);
  };
  const QString target = dir_.filePath(QStringLiteral("setup.bin"));
  EXPECT_EQ(http_.GetInetFile("updates/setup.bin", target), 0);
  EXPECT_EQ(ReadFile(target), installer);
  // 3,000 bytes give full blocks 1 and 2, the 952-byte block 3 and the empty end call 4.
  EXPECT_EQ(blocks, (std::vector<int>{1, 2, 3, 4}));

  // An error page is written like any other body; the caller judges the status.
  EXPECT_EQ(http_.GetInetFile("updates/none.bin", target), 0);
  EXPECT_EQ(http_.StatusCode(), 404);
}

TEST_F(JebHttp, CancelOnTheFirstBlockStopsTheDownload) {
  server_.Reply("GET", "/big", {200, QByteArray(1 << 20, 'b')});
  int raised = 0;
  http_.OnGetFileStatus = [&](int, bool& cancel, QObject*) {
    ++raised;
    cancel = true;
  };
  const QString target = dir_.filePath(QStringLiteral("big"));
  // Cancelling at the first block gives 3 after one event, with at most that block written.
  EXPECT_EQ(http_.GetInetFile("/big", target), 3);
  EXPECT_EQ(raised, 1);
  EXPECT_LE(QFile(target).size(), 1024);
}

TEST_F(JebHttp, RepliesAndFilesStopAtTheirLimits) {
  ScriptedReply endless{200};
  // A 2 GiB body with no length: Post stops at the default 1 MiB MaxReplySize and the download at
  // 3,001,024 bytes, both with 12184.
  endless.generatedSize = qint64(2) << 30;
  endless.announceLength = false;
  server_.Reply("POST", "/endless", endless);
  server_.Reply("GET", "/endless", endless);
  http_.Action = "/endless";
  EXPECT_EQ(http_.Post(), 12184);
  EXPECT_LE(http_.PostResult().size(), 1 << 20);
  http_.MaxFileSize = 3000 * 1000 + 1024;
  const QString target = dir_.filePath(QStringLiteral("endless"));
  EXPECT_EQ(http_.GetInetFile("/endless", target), 12184);
  EXPECT_LE(QFile(target).size(), 3000 * 1000 + 1024);
}

TEST_F(JebHttp, CancelDuringAStallEndsTheDownload) {
  ScriptedReply stall{200, QByteArray(5000, 's')};
  stall.stallAfter = 2048;
  server_.Reply("GET", "/stall", stall);
  int blocks = 0;
  http_.OnGetFileStatus = [&](int count, bool&, QObject*) { blocks = count; };
  // The stall begins after 2,048 bytes, which are exactly two blocks, so cancel is set only while
  // stalled and the file holds those two blocks.
  http_.OnWaiting = [&](bool& cancel) { cancel = blocks == 2; };  // a Cancel click once the stall has begun
  const QString target = dir_.filePath(QStringLiteral("stall"));
  EXPECT_EQ(http_.GetInetFile("/stall", target), 3);
  EXPECT_EQ(QFile(target).size(), 2048);
}

TEST_F(JebHttp, DownloadFailuresAreNumbersAndFileFailuresRaise) {
  ScriptedReply cut{200, QByteArray(5000, 'c')};
  cut.cutAfter = 2100;
  server_.Reply("GET", "/cut", cut);
  server_.Reply("GET", "/big", {200, QByteArray(1 << 20, 'b')});
  const QString target = dir_.filePath(QStringLiteral("cut"));
  EXPECT_EQ(http_.GetInetFile("/cut", target), 12030);
  // 2,100 bytes arrive: two blocks are written and the 52 left over are dropped, because the short
  // block is handed on only after a complete transfer.
  EXPECT_EQ(QFile(target).size(), 2048);
  http_.Server = "127.0.0.1/updates";
  EXPECT_EQ(http_.GetInetFile("/cut", target), 12005);
  http_.Server = server_.Address();
  // /dev/full opens but cannot take writes, so the failure is thrown once the transfer ends; the
  // missing folder fails at open.
  EXPECT_THROW(http_.GetInetFile("/big", QStringLiteral("/dev/full")), EInOutError);
  EXPECT_THROW(http_.GetInetFile("/big", dir_.filePath(QStringLiteral("no/such/folder/file"))), EInOutError);
}

}  // namespace
}  // namespace tallyfox
