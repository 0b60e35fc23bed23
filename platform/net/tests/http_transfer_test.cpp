/*
 * Tests Perform, ParseServer and OriginOfUrl against LoopbackServer instances on 127.0.0.1. Each
 * test scripts replies, runs requests, and checks the result's error and status, the body passed
 * to the sink, and what the server recorded. The fixture clears the proxy variables before each
 * test, collects every body into body_, and can replace a request's clock with one advanced by the
 * pump. Time rules then fire after a counted number of pump runs rather than after real seconds.
 */
#include "platform/net/http_transfer.h"
#include "platform/net/testing/loopback_server.h"

#include <gtest/gtest.h>

namespace tallyfox::net {
namespace {

using testing::LoopbackServer;
using testing::ScriptedReply;
using testing::Transport;

class HttpTransfer : public ::testing::Test {
 protected:
  void SetUp() override { testing::ClearProxyVariables(); }

  // The timeouts stay at their defaults: a loaded machine must not make a
  // test fail. Tests of the timing rules run the clock by hand.
  HttpResult Run(HttpRequest request) {
    // Cleared on each run, so every check sees only that transfer's body. The sink returns true,
    // so it never cancels.
    body_.clear();
    return Perform(request, [this](const char* data, std::size_t size) {
      body_.append(data, static_cast<qsizetype>(size));
      return true;
    });
  }
  // A clock that moves one second each time the pump runs once `bytes` of
  // the body have arrived, so that a rule fires after as many pump runs as it
  // has seconds, however slowly the machine runs.
  void RunClockByHand(HttpRequest& request, qsizetype bytes) {
    now_ = 0;
    request.nowMs = [this] { return now_; };
    request.pump = [this, bytes] {
      // Example: with bytes 100 and a stall after 100 body bytes, now_ stays at 0 until the 100th
      // byte arrives. It then gains 1000 ms per pump run, so a 30 s rule fires after about 30
      // runs.
      if (body_.size() >= bytes) now_ += 1000;
      return true;
    };
  }

  QByteArray body_;
  qint64 now_ = 0;
};

// One server answers both requests; the GET has no scripted reply and gets the default 404.
TEST_F(HttpTransfer, SendsTheRequestAsGivenAndReturnsTheFinalStatus) {
  LoopbackServer server;
  server.Reply("POST", "/registrations/a.php", {200, "<Result>0</Result>"});
  HttpRequest post;
  post.server = server.Address();
  post.object = "/registrations/a.php";
  post.headers = "Content-Type: application/x-www-form-urlencoded";
  post.body = QByteArray("x=1&y=<b>");
  post.agent = "Update Check ()";
  const HttpResult posted = Run(post);
  EXPECT_EQ(posted.error, 0);
  EXPECT_EQ(posted.status, 200);
  EXPECT_EQ(body_, "<Result>0</Result>");

  HttpRequest get;
  get.server = server.Address();
  // The object has no leading slash, yet the recorded request line starts "GET /updates/…", so the
  // client adds one.
  get.object = "updates/missing.exe";
  const HttpResult missing = Run(get);
  EXPECT_EQ(missing.error, 0);
  EXPECT_EQ(missing.status, 404);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].raw.startsWith("POST /registrations/a.php HTTP/1.1\r\n"));
  EXPECT_EQ(requests[0].body, "x=1&y=<b>");
  EXPECT_EQ(requests[0].Header("User-Agent"), "Update Check ()");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  // The client sends no Expect header with the POST, and no Authorization when userName is unset.
  EXPECT_FALSE(requests[0].HasHeader("Expect"));
  EXPECT_FALSE(requests[0].HasHeader("Authorization"));
  EXPECT_TRUE(requests[1].raw.startsWith("GET /updates/missing.exe HTTP/1.1\r\n"));
  // With agent left unset, no User-Agent header goes out at all.
  EXPECT_FALSE(requests[1].HasHeader("User-Agent"));
}

TEST_F(HttpTransfer, RefusesServerTextsThatAreNoHostAndPort) {
  // Every text must fail ParseServer and make Perform return kInvalidUrl; the texts cover a
  // missing or out-of-range port, a sign, a path, another scheme, a second port and user info.
  for (const char* text : {"", "http://127.0.0.1", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:+80", "ho st",
                           "https://", "127.0.0.1/x", "ftp://127.0.0.1", "127.0.0.1:80:81", "user@127.0.0.1"}) {
    EXPECT_FALSE(ParseServer(text).has_value()) << text;
    HttpRequest request;
    request.server = text;
    EXPECT_EQ(Run(request).error, kInvalidUrl) << text;
  }
  // A bare host gets the http scheme and port 80 in its origin.
  EXPECT_EQ(ParseServer("updates.example.com")->Origin(), "http://updates.example.com:80");
  EXPECT_EQ(ParseServer("https://127.0.0.1:8443")->Origin(), "https://127.0.0.1:8443");
}

// Every non-empty origin must parse back to itself; an empty origin means the URL is refused.
TEST(OriginOfUrl, GivesNoneThatWouldReadBackAsAnother) {
  const struct {
    const char* url;
    const char* origin;
  } cases[] = {
      {"HTTP://Ex%41mple.COM/x", "http://example.com:80"},
      {"http://[::1]:8080/x", "http://[::1]:8080"},
      // "%25" decodes to "%": read again, "%41.example" would be a.example.
      {"https://%25%34%31.example/", ""},
      // "%34" decodes to "4": read again, the number 463 is 0.0.1.207.
      {"https://%3463", ""},
      {"file:///etc/passwd", ""},
  };
  for (const auto& c : cases) {
    const QByteArray origin = OriginOfUrl(c.url);
    EXPECT_EQ(origin, c.origin) << c.url;
    if (!origin.isEmpty()) {
      EXPECT_EQ(OriginOfUrl(origin.constData()), origin) << c.url;
    }
  }
}

TEST_F(HttpTransfer, RedirectsKeepTheLoginAtHomeAndStayOnHttp) {
  LoopbackServer home;
  LoopbackServer other;
  other.Reply("GET", "/file", {200, "moved here"});
  // Same host, different port: a different origin, so the login must not be sent there.
  home.Reply("GET", "/other-port", {302, {}, {"Location: http://127.0.0.1:" + QByteArray::number(other.Port()) + "/file"}});
  home.Reply("GET", "/by-name", {302, {}, {"Location: http://localhost:" + QByteArray::number(other.Port()) + "/file"}});
  home.Reply("GET", "/ftp", {302, {}, {"Location: ftp://127.0.0.1/file"}});
  home.Reply("GET", "/file-scheme", {302, {}, {"Location: file:///etc/passwd"}});
  // An origin that reads back as another cannot be compared with home's.
  home.Reply("GET", "/escaped-host",
             {302, {}, {"Location: http://%25%34%31.localhost:" + QByteArray::number(other.Port()) + "/file"}});
  HttpRequest request;
  request.server = home.Address();
  request.userName = "user";
  request.password = "secret";
  // Both redirects to the other server are followed; the result and body are those of the final
  // reply.
  for (const char* object : {"/other-port", "/by-name"}) {
    request.object = object;
    const HttpResult result = Run(request);
    EXPECT_EQ(result.error, 0) << object;
    EXPECT_EQ(result.status, 200) << object;
    EXPECT_EQ(body_, "moved here");
  }
  // A redirect to another scheme, or to an origin that reads back as another, ends with
  // kRedirectFailed.
  for (const char* object : {"/ftp", "/file-scheme", "/escaped-host"}) {
    request.object = object;
    EXPECT_EQ(Run(request).error, kRedirectFailed) << object;
  }
  const auto atHome = home.Requests();
  // Five requests reach home: two redirects that were followed and three that were refused.
  ASSERT_EQ(atHome.size(), 5u);
  EXPECT_EQ(atHome[0].Header("Authorization"), "Basic " + QByteArray("user:secret").toBase64());
  const auto elsewhere = other.Requests();
  ASSERT_EQ(elsewhere.size(), 2u);
  for (const auto& moved : elsewhere) EXPECT_FALSE(moved.HasHeader("Authorization")) << moved.raw.toStdString();
}

TEST_F(HttpTransfer, StallsCutsAndClosedPortsFail) {
  const QByteArray body(8192, 'x');
  LoopbackServer server;
  // The body is 8192 bytes, so the 100-byte stall and cut both fall well inside it.
  ScriptedReply stall{200, body};
  stall.stallAfter = 100;
  ScriptedReply cut{200, body};
  cut.cutAfter = 100;
  server.Reply("GET", "/stall", stall);
  server.Reply("GET", "/cut", cut);
  HttpRequest request;
  request.server = server.Address();
  request.object = "/stall";
  // The clock starts only once the 100 stalled bytes have arrived.
  RunClockByHand(request, 100);
  EXPECT_EQ(Run(request).error, kTimeout);
  EXPECT_EQ(body_.size(), 100);
  EXPECT_GE(now_, 30000);  // the low-speed rule's 30 s
  // Reset so the hand-run clock and pump don't carry over to the cut request.
  request = HttpRequest{};
  request.server = server.Address();
  request.object = "/cut";
  // The connection closes after 100 of the 8192 announced bytes, which is kConnectionAborted, not
  // a timeout.
  EXPECT_EQ(Run(request).error, kConnectionAborted);
  EXPECT_EQ(body_.size(), 100);

  // Once the destructor has closed the listener, nothing listens on that port, so connecting fails
  // with kCannotConnect.
  int closedPort = 0;
  {
    LoopbackServer gone;
    closedPort = gone.Port();
  }
  request.server = "127.0.0.1:" + QByteArray::number(closedPort);
  EXPECT_EQ(Run(request).error, kCannotConnect);
}

// The sink returns false on its first call; the result must be marked cancelled, with
// kOperationCancelled.
TEST_F(HttpTransfer, SinkCancels) {
  LoopbackServer server;
  server.Reply("GET", "/big", {200, QByteArray(1 << 20, 'x')});
  HttpRequest request;
  request.server = server.Address();
  request.object = "/big";
  const HttpResult result = Perform(request, [](const char*, std::size_t) { return false; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.error, kOperationCancelled);
}

TEST_F(HttpTransfer, TheLowSpeedRuleEndsATrickleAndTheDeadlineAnyTransfer) {
  LoopbackServer server;
  ScriptedReply trickle{200, "t"};
  trickle.generatedSize = 1 << 20;
  trickle.trickleMs = 20;  // 50 bytes a second at most, far below the rule's 1,000
  server.Reply("GET", "/trickle", trickle);
  HttpRequest request;
  request.server = server.Address();
  request.object = "/trickle";
  // bytes 1: the clock starts with the first trickled byte.
  RunClockByHand(request, 1);
  EXPECT_EQ(Run(request).error, kTimeout);
  // The window 30000 to 31000 shows the rule fires within one pump second after 30 s.
  EXPECT_GE(now_, 30000);
  EXPECT_LT(now_, 31000);

  // A deadline ends even a transfer that the low-speed rule lets go on.
  request.lowSpeedMs = 0;
  // RunClockByHand below resets now_ to 0, so the 15 s are counted from the first byte again.
  request.deadlineMs = 15000;
  RunClockByHand(request, 1);
  EXPECT_EQ(Run(request).error, kTimeout);
  EXPECT_GE(now_, 15000);
  EXPECT_LT(now_, 16000);
}

TEST_F(HttpTransfer, ThePumpRunsDuringAStallAndCanStopIt) {
  LoopbackServer server;
  ScriptedReply stall{200, QByteArray(1000, 's')};
  stall.stallAfter = 100;
  server.Reply("GET", "/stall", stall);
  HttpRequest request;
  request.server = server.Address();
  request.object = "/stall";
  int runsDuringTheStall = 0;
  // Returns true until 100 bytes have arrived. During the stall ++ yields 1 and 2 (true), then 3
  // (false), so the third run cancels.
  request.pump = [&] { return body_.size() < 100 || ++runsDuringTheStall < 3; };
  const HttpResult result = Run(request);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.error, kOperationCancelled);
  EXPECT_EQ(runsDuringTheStall, 3);
  EXPECT_EQ(body_.size(), 100);
}

TEST_F(HttpTransfer, RepliesStopAtTheirLimit) {
  LoopbackServer server;
  ScriptedReply endless{200};
  endless.generatedSize = qint64(2) << 30;  // 2 GiB, made as it is sent
  // With no length announced, the client can only find the size by counting as it receives.
  endless.announceLength = false;
  server.Reply("GET", "/endless", endless);
  ScriptedReply announced = endless;
  announced.announceLength = true;
  server.Reply("GET", "/announced", announced);
  server.Reply("GET", "/exact", {200, QByteArray(4096, 'e')});
  HttpRequest request;
  request.server = server.Address();
  request.maxBodyBytes = 1 << 20;
  request.object = "/endless";
  // The sink never receives more than maxBodyBytes, even though the server would send 2 GiB.
  EXPECT_EQ(Run(request).error, kReplyTooLarge);
  EXPECT_LE(body_.size(), 1 << 20);
  request.object = "/announced";  // refused before its body
  EXPECT_EQ(Run(request).error, kReplyTooLarge);
  EXPECT_TRUE(body_.isEmpty());
  request.maxBodyBytes = 4096;
  // A body exactly as large as the limit passes, so the limit is inclusive.
  request.object = "/exact";
  EXPECT_EQ(Run(request).error, 0);
  EXPECT_EQ(body_.size(), 4096);
}

TEST_F(HttpTransfer, RedirectBodiesCountAgainstTheLimit) {
  LoopbackServer server;
  // A redirect whose chunked body never ends, and one whose body with the
  // final one's passes the limit.
  ScriptedReply endless{307, {}, {"Location: /final"}};
  endless.generatedSize = qint64(2) << 30;
  endless.chunked = true;
  server.Reply("POST", "/endless", endless);
  server.Reply("GET", "/endless", endless);
  // 600 KiB of redirect body plus 600 KiB of final body makes 1200 KiB, over the 1024 KiB limit.
  server.Reply("GET", "/half", {302, QByteArray(600 * 1024, 'r'), {"Location: /final"}});
  server.Reply("GET", "/final", {200, QByteArray(600 * 1024, 'f')});
  server.Reply("POST", "/final", {200, "done"});
  HttpRequest request;
  request.server = server.Address();
  request.maxBodyBytes = 1 << 20;
  // POST first, then GET; the same endless redirect must stop both.
  for (const bool post : {true, false}) {
    request.object = "/endless";
    if (post) request.body = QByteArray("form=1");
    else request.body.reset();
    const HttpResult result = Run(request);
    EXPECT_EQ(result.error, kReplyTooLarge) << post;
    EXPECT_TRUE(body_.isEmpty());  // a redirect's body is nobody's
  }
  request.object = "/half";
  // /final alone below is 600 KiB, under the limit, so this failure comes only from adding the
  // redirect body.
  EXPECT_EQ(Run(request).error, kReplyTooLarge);
  request.object = "/final";
  EXPECT_EQ(Run(request).error, 0);
  EXPECT_EQ(body_.size(), 600 * 1024);
}

TEST_F(HttpTransfer, AChunkedReplyArrivesWhole) {
  LoopbackServer server;
  ScriptedReply chunked{200, "piece"};
  // 200000 generated bytes in 64 KiB pieces go out as four chunks: three of 65536 bytes and one of
  // 3392.
  chunked.generatedSize = 200000;
  chunked.chunked = true;
  server.Reply("GET", "/chunked", chunked);
  HttpRequest request;
  request.server = server.Address();
  request.object = "/chunked";
  EXPECT_EQ(Run(request).error, 0);
  EXPECT_EQ(body_.size(), 200000);
  // The pattern repeats from the first byte, so the body starts with the pattern twice.
  EXPECT_TRUE(body_.startsWith("piecepiece"));
}

TEST_F(HttpTransfer, APostFollowsRedirectsOnlyWithinItsOrigin) {
  LoopbackServer home;
  LoopbackServer other;
  const QByteArray elsewhere = "Location: http://127.0.0.1:" + QByteArray::number(other.Port()) + "/report";
  other.Reply("POST", "/report", {200, "got it"});
  // A 307 or 308 to another origin would resend the form body there; both must fail, and other
  // must record nothing.
  home.Reply("POST", "/307", {307, "moved", {elsewhere}});
  home.Reply("POST", "/308", {308, "moved", {elsewhere}});
  // A same-origin 307 keeps the method and body, so the POST to /report gets "posted here".
  home.Reply("POST", "/here-307", {307, "moved", {"Location: /report"}});
  // A 302 turns the POST into a GET, so the reply is "fetched here".
  home.Reply("POST", "/here-302", {302, "moved", {"Location: /report"}});
  home.Reply("POST", "/report", {200, "posted here"});
  home.Reply("GET", "/report", {200, "fetched here"});
  HttpRequest request;
  request.server = home.Address();
  request.body = QByteArray("user=estimator&host=desk-7");
  for (const char* object : {"/307", "/308"}) {
    request.object = object;
    EXPECT_EQ(Run(request).error, kRedirectFailed) << object;
  }
  EXPECT_TRUE(other.Requests().empty());
  request.object = "/here-307";
  EXPECT_EQ(Run(request).error, 0);
  EXPECT_EQ(body_, "posted here");
  request.object = "/here-302";
  EXPECT_EQ(Run(request).error, 0);
  EXPECT_EQ(body_, "fetched here");
  const auto requests = home.Requests();
  // Recorded in order: /307, /308, /here-307, POST /report, /here-302, GET /report.
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[3].method, "POST");
  EXPECT_EQ(requests[3].body, "user=estimator&host=desk-7");
  EXPECT_EQ(requests[5].method, "GET");
}

TEST_F(HttpTransfer, AReplyThatIsNoHttpIsAnInvalidResponse) {
  LoopbackServer server;
  // A reply with no status line must end in kInvalidServerResponse.
  ScriptedReply garbage{200, "SSH-2.0-OpenSSH_9.2\r\n"};
  garbage.raw = true;
  server.Reply("GET", "/", garbage);
  HttpRequest request;
  request.server = server.Address();
  EXPECT_EQ(Run(request).error, kInvalidServerResponse);
}

TEST_F(HttpTransfer, HttpsIsTrustedOnlyWithTheAuthority) {
  LoopbackServer server(Transport::Tls);
  server.Reply("GET", "/secure", {200, "sealed"});
  HttpRequest request;
  request.server = server.Address();
  request.object = "/secure";
  // Trust comes only from caFile, the authority that signed the test certificate.
  request.caFile = LoopbackServer::TestCaFile();
  const HttpResult trusted = Run(request);
  EXPECT_EQ(trusted.error, 0);
  EXPECT_EQ(body_, "sealed");
  // The certificate also names localhost, so the same server is trusted under that host name.
  request.server = "https://localhost:" + QByteArray::number(server.Port());
  EXPECT_EQ(Run(request).error, 0);
  // Without the authority the certificate can't be verified, and the transfer fails with
  // kInvalidCertificateAuthority.
  request.caFile.clear();
  EXPECT_EQ(Run(request).error, kInvalidCertificateAuthority);
}

}  // namespace
}  // namespace tallyfox::net
