#pragma once
// A loopback HTTP server for tests: listens on 127.0.0.1 (a free port), runs
// on a thread of its own and answers one request per connection from a
// table of scripted replies, recording every request byte for byte.
//
//   LoopbackServer server;
//   server.Reply("POST", "/registrations/update_inquiry.php", {200, "<Result>0</Result>"});
//   server.RequireLogin("user", "secret");        // else 401
//   ... client posts to server.Address() ...
//   EXPECT_EQ(server.Requests().at(0).body, "...");
//
// A reply can also stall (send part of the body, then nothing), be cut off
// (the connection closes before the announced length), trickle, be generated
// as it is sent (a body of gigabytes costs no memory), be no HTTP at all,
// redirect, or carry any status. With Tls the server speaks https with the test certificate
// (CN localhost, 127.0.0.1), signed by the test authority TestCaFile().

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tallyfox::net::testing {

struct ScriptedReply {
  ScriptedReply(int status = 200, QByteArray body = {}, QList<QByteArray> headers = {})
      : status(status), body(std::move(body)), headers(std::move(headers)) {}
  int status;
  QByteArray body;
  // Extra header lines ("Location: http://..."), each without CR LF.
  QList<QByteArray> headers;
  // >= 0: send the headers and this many body bytes, then stall until the
  // client goes away.
  qsizetype stallAfter = -1;
  // >= 0: send the headers and this many body bytes, then close.
  qsizetype cutAfter = -1;
  // >= 0: the body is this many bytes of `body` repeated (or 'x' when it is
  // empty), made as they are sent.
  qint64 generatedSize = -1;
  // false: no Content-Length; the body ends when the connection closes.
  bool announceLength = true;
  // true: the body goes out in chunks (Transfer-Encoding: chunked), with no
  // Content-Length.
  bool chunked = false;
  // > 0: the body goes out one byte at a time, this many milliseconds apart.
  int trickleMs = 0;
  // true: `body` is sent as it stands, with no status line or headers.
  bool raw = false;
};

struct RecordedRequest {
  QByteArray raw;  // request line, headers and body as they arrived
  QByteArray method;
  QByteArray target;
  QByteArray body;
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  // The value of the first header `name` (case-insensitive); empty when absent.
  QByteArray Header(const QByteArray& name) const;
  bool HasHeader(const QByteArray& name) const;
};

enum class Transport { Plain, Tls };

class LoopbackServer {
 public:
  explicit LoopbackServer(Transport transport = Transport::Plain);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:PORT", or "https://127.0.0.1:PORT" over TLS.
  QByteArray Address() const;

  // The reply to `method` on `path` (the target without its query); other
  // requests get 404.
  void Reply(const QByteArray& method, const QByteArray& path, ScriptedReply reply);
  // Requests without this Basic login get 401.
  void RequireLogin(const QByteArray& user, const QByteArray& password);

  std::vector<RecordedRequest> Requests() const;

  // The test authority's certificate (PEM) that signed the server's.
  static QString TestCaFile();

 private:
  void Serve();
  void Answer(int socket);

  struct Tls;
  std::unique_ptr<Tls> tls_;
  int listener_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::pair<QByteArray, QByteArray>, ScriptedReply> replies_;
  QByteArray login_;
  std::vector<RecordedRequest> requests_;
  std::thread thread_;
};

}  // namespace tallyfox::net::testing

namespace tallyfox::net::testing {

// Unsets the proxy variables, so that a test's requests go straight to the
// loopback server.
void ClearProxyVariables();

}  // namespace tallyfox::net::testing
