#pragma once
// One HTTP request over libcurl, synchronous on the calling thread, with the
// failure numbers of the Windows Internet functions (12000 + n), so that they
// never collide with the callers' own result codes:
// - the server is "host[:port]" (HTTP, port 80) or "https://host[:port]"
//   (port 443); any other text fails with kInvalidUrl before any traffic;
// - no "Expect:" header, no headers of libcurl's own beyond Host, the agent
//   and the login (an empty agent sends no User-Agent);
// - redirects are followed only to http and https, and the login never goes
//   to another host, port or scheme; a POST follows a redirect only within
//   its own origin (its body never goes elsewhere);
// - a connect timeout, a low-speed rule, an optional deadline and an optional
//   limit on the reply bodies, which every body counts against, a
//   redirect's too; the system's proxy variables apply;
// - the caller's pump runs at least every kPumpIntervalMs while the transfer
//   lasts, whether bytes arrive or not, and can stop it.
// The final HTTP status is returned, not judged: callers decide what a 404
// means to them.

#include <QByteArray>
#include <QString>

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <optional>

namespace tallyfox::net {

// Failure numbers (the Windows Internet functions' own).
enum : int {
  kTimeout = 12002,
  kInternalError = 12004,
  kInvalidUrl = 12005,
  kNameNotResolved = 12007,
  kLoginFailure = 12015,
  kOperationCancelled = 12017,
  kCannotConnect = 12029,
  kConnectionAborted = 12030,
  kConnectionReset = 12031,
  kCertDateInvalid = 12037,
  kCertNameInvalid = 12038,
  kInvalidCertificateAuthority = 12045,
  kInvalidServerResponse = 12152,
  kRedirectFailed = 12156,
  kSecureChannelError = 12157,
  kReplyTooLarge = 12184,  // the reply body passed the request's limit
};

// The longest time between two runs of a request's pump.
inline constexpr int kPumpIntervalMs = 100;

struct Server {
  bool https = false;
  QByteArray host;
  int port = 80;
  // "http://host:port" or "https://host:port".
  QByteArray Origin() const;
};

// Reads "host[:port]" or "https://host[:port]"; nullopt for anything else.
std::optional<Server> ParseServer(const QByteArray& text);

// "scheme://host:port" of an absolute address (a request's, or a redirect's
// Location), in lower case, that reads back as itself; empty when it is none.
// A redirect is followed only to an origin of http or https, and the login
// only to the request's own.
QByteArray OriginOfUrl(const char* url);

// A GET, or a POST when it has a body.
struct HttpRequest {
  QByteArray server;  // as ParseServer reads it
  QByteArray object;  // the path below the server; "/" is added in front when missing
  QByteArray headers;  // extra header lines, separated by CR LF
  std::optional<QByteArray> body;  // POST body, sent as it stands (also when empty)
  QByteArray agent;
  QByteArray userName;
  QByteArray password;
  QString caFile;  // trusted authorities for https; empty: the system's
  int connectTimeoutMs = 30000;
  // Low-speed rule: a transfer that moves fewer than lowSpeedBytesPerSecond
  // on average (both ways together) over lowSpeedMs fails with kTimeout.
  int lowSpeedBytesPerSecond = 1000;
  int lowSpeedMs = 30000;
  // > 0: the whole request, redirects included, fails with kTimeout after this long.
  int deadlineMs = 0;
  // >= 0: reply bodies (the redirects' and the final one together) longer
  // than this fail with kReplyTooLarge; the sink never receives more.
  qint64 maxBodyBytes = -1;
  // Milliseconds of a monotonic clock for the low-speed rule and the
  // deadline; empty: the steady clock.
  std::function<qint64()> nowMs;
  // Runs at least every kPumpIntervalMs while the transfer lasts; false stops
  // it (kOperationCancelled, cancelled).
  std::function<bool()> pump;
};

struct HttpResult {
  int error = 0;   // 0, or one of the failure numbers above
  long status = 0; // the final response's status; 0 when none arrived
  bool cancelled = false;  // the sink or the pump asked to stop
};

// Takes each piece of the reply body as it arrives; false stops the transfer.
using BodySink = std::function<bool(const char* data, std::size_t size)>;

HttpResult Perform(const HttpRequest& request, const BodySink& sink);

}  // namespace tallyfox::net
