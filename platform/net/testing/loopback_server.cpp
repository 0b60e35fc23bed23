#include "platform/net/testing/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace tallyfox::net::testing {
namespace {

// How often, in milliseconds, WaitForClose looks at the stopping flag while a stalled reply waits;
// this bounds how long the destructor waits on a stall.
constexpr int kPollMs = 50;

// Statuses missing from the table still get a status line, with a generic phrase after the number.
QByteArray ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// Owns the server's SSL_CTX; SSL_CTX_free ignores a null context, so a failed SSL_CTX_new leaves
// nothing to free.
struct LoopbackServer::Tls {
  SSL_CTX* context = nullptr;
  ~Tls() { SSL_CTX_free(context); }
};

// One connection, plain or TLS.
class Connection {
 public:
  // With no context the connection stays plain. Otherwise the TLS handshake runs here and blocks
  // the server thread; a failed handshake only sets failed_, and Answer then drops the connection
  // without reading.
  Connection(int socket, SSL_CTX* context) : socket_(socket) {
    if (context == nullptr) return;
    ssl_ = SSL_new(context);
    SSL_set_fd(ssl_, socket);
    if (SSL_accept(ssl_) != 1) failed_ = true;
  }
  // The close_notify alert is sent only after a completed handshake. The socket is closed in every
  // case, so the Connection owns it from construction on.
  ~Connection() {
    if (ssl_ != nullptr) {
      if (!failed_) SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    ::close(socket_);
  }
  bool Failed() const { return failed_; }
  // Some bytes, or none when the peer has gone.
  QByteArray Read() {
    // One read of at most 16 KiB; a zero or negative result (closed peer or error) becomes an
    // empty array, which callers treat as the end of input.
    char buffer[16384];
    const long n = ssl_ != nullptr ? SSL_read(ssl_, buffer, sizeof buffer) : ::recv(socket_, buffer, sizeof buffer, 0);
    return n > 0 ? QByteArray(buffer, static_cast<qsizetype>(n)) : QByteArray();
  }
  // Loops because send and SSL_write may accept fewer bytes than offered. MSG_NOSIGNAL turns a
  // vanished client into a false return instead of SIGPIPE.
  bool Write(const char* data, qsizetype size) {
    while (size > 0) {
      const long n = ssl_ != nullptr ? SSL_write(ssl_, data, static_cast<int>(size))
                                     : ::send(socket_, data, static_cast<size_t>(size), MSG_NOSIGNAL);
      if (n <= 0) return false;
      data += n;
      size -= n;
    }
    return true;
  }
  // Waits until the peer closes or the server stops.
  void WaitForClose(const std::atomic<bool>& stopping) {
    while (!stopping) {
      pollfd fd{socket_, POLLIN, 0};
      if (::poll(&fd, 1, kPollMs) > 0) {
        char byte;
        // The one-byte peek on the raw socket sees an orderly close as 0. Otherwise whatever the
        // client sent is read and discarded, so readable data can't make poll return at once
        // forever.
        if (::recv(socket_, &byte, 1, MSG_PEEK) <= 0) return;
        if (Read().isEmpty()) return;
      }
    }
  }

 private:
  int socket_;
  SSL* ssl_ = nullptr;
  bool failed_ = false;
};

// Linear scan in arrival order; when a name repeats, only the first value is returned.
QByteArray RecordedRequest::Header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

// Tells a header that is present with an empty value apart from an absent one, which Header cannot
// do.
bool RecordedRequest::HasHeader(const QByteArray& name) const {
  for (const auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Certificates come from the TALLYFOX_TEST_CERTS folder. A TLS server that can't load them throws
// rather than serving plain HTTP.
LoopbackServer::LoopbackServer(Transport transport) {
  if (transport == Transport::Tls) {
    tls_ = std::make_unique<Tls>();
    tls_->context = SSL_CTX_new(TLS_server_method());
    const QByteArray folder = QByteArray(TALLYFOX_TEST_CERTS) + '/';
    if (tls_->context == nullptr ||
        SSL_CTX_use_certificate_chain_file(tls_->context, (folder + "server.pem").constData()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_->context, (folder + "server.key").constData(), SSL_FILETYPE_PEM) != 1) {
      throw std::runtime_error("test server: the TLS certificate cannot be loaded");
    }
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The zeroed address leaves port 0, so bind takes any free port; getsockname writes the real
  // port back into the same struct, and port_ is read from it.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The backlog of 16 lets clients queue while Answer serves one connection at a time.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe(wakePipe_) != 0) {
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, so the thread finds the listener, the pipe and port_ ready. A throw above leaves
  // no thread to join.
  thread_ = std::thread([this] { Serve(); });
}

// stopping_ must be set before the wake byte: Serve returns from poll on the pipe and then sees
// the flag in its loop test. The write's result is discarded.
LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  const char wake = 0;
  (void)!::write(wakePipe_[1], &wake, 1);
  thread_.join();
  ::close(listener_);
  ::close(wakePipe_[0]);
  ::close(wakePipe_[1]);
}

// The plain form has no scheme; only TLS adds one.
QByteArray LoopbackServer::Address() const {
  return (tls_ ? QByteArray("https://") : QByteArray()) + "127.0.0.1:" + QByteArray::number(port_);
}

// A second call for the same method and path replaces the first reply.
void LoopbackServer::Reply(const QByteArray& method, const QByteArray& path, ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  replies_[{method, path}] = std::move(reply);
}

// Stores the whole expected Authorization value, "Basic " plus the base64 of "user:password".
// Answer compares the header with it byte for byte.
void LoopbackServer::RequireLogin(const QByteArray& user, const QByteArray& password) {
  std::lock_guard lock(mutex_);
  login_ = "Basic " + (user + ':' + password).toBase64();
}

// Returns a copy taken under the lock, so the caller can read it while the thread keeps recording.
std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

QString LoopbackServer::TestCaFile() { return QString::fromUtf8(TALLYFOX_TEST_CERTS "/ca.pem"); }

void LoopbackServer::Serve() {
  while (!stopping_) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    // The wake byte is never read back, so after the destructor writes it every poll returns at
    // once. The loop then ends only through stopping_. A poll error also just retries.
    if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN) != 0) continue;
    // Each connection is served to the end on this thread, so a stalling or trickling reply holds
    // up later clients until it finishes.
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket >= 0) Answer(socket);
  }
}

void LoopbackServer::Answer(int socket) {
  Connection connection(socket, tls_ ? tls_->context : nullptr);
  if (connection.Failed()) return;
  RecordedRequest request;
  qsizetype headerEnd = -1;
  // Reads until the blank line that ends the headers. A peer that closes first leaves nothing
  // recorded.
  while ((headerEnd = request.raw.indexOf("\r\n\r\n")) < 0) {
    const QByteArray piece = connection.Read();
    if (piece.isEmpty()) return;
    request.raw += piece;
  }
  // Splits on LF only; trimmed drops each line's CR. For "GET /x HTTP/1.1" the method is "GET" and
  // the target is "/x". value() gives an empty array for a short request line.
  const QList<QByteArray> lines = request.raw.left(headerEnd).split('\n');
  const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
  request.method = requestLine.value(0);
  request.target = requestLine.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) request.headers.emplace_back(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed());
  }
  // A missing or non-numeric Content-Length gives 0. Example: headers end at 100, raw holds 120
  // bytes and the length is 50. Then 120-100-4 = 16 < 50, so reading goes on until 54 body bytes
  // arrive or the peer closes.
  const qsizetype length = request.Header("Content-Length").toLongLong();
  while (request.raw.size() - headerEnd - 4 < length) {
    const QByteArray piece = connection.Read();
    if (piece.isEmpty()) break;
    request.raw += piece;
  }
  // Bytes beyond the announced length stay in the body.
  request.body = request.raw.mid(headerEnd + 4);

  // Used when no scripted reply matches and no login is missing.
  ScriptedReply reply{404, "not found"};
  {
    std::lock_guard lock(mutex_);
    // Recorded before the login check, so refused requests also appear in Requests.
    requests_.push_back(request);
    const qsizetype query = request.target.indexOf('?');
    const QByteArray path = query < 0 ? request.target : request.target.left(query);
    if (!login_.isEmpty() && request.Header("Authorization") != login_) {
      reply = {401, "login required", {"WWW-Authenticate: Basic realm=\"updates\""}};
    } else if (auto found = replies_.find({request.method, path}); found != replies_.end()) {
      reply = found->second;
    }
  }
  // A raw reply skips every option below: no status line, no framing, no stall or cut.
  if (reply.raw) {
    connection.Write(reply.body.constData(), reply.body.size());
    return;
  }
  // A generated reply announces its generated size; `body` is then only the pattern.
  const qint64 size = reply.generatedSize >= 0 ? reply.generatedSize : reply.body.size();
  QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonPhrase(reply.status) + "\r\n";
  // chunked takes precedence over announceLength; with chunked set, Content-Length is never sent.
  if (reply.chunked) head += "Transfer-Encoding: chunked\r\n";
  else if (reply.announceLength) head += "Content-Length: " + QByteArray::number(size) + "\r\n";
  head += "Connection: close\r\n";
  for (const QByteArray& header : reply.headers) head += header + "\r\n";
  head += "\r\n";
  if (!connection.Write(head.constData(), head.size())) return;
  qint64 end = size;
  if (reply.stallAfter >= 0) end = std::min<qint64>(reply.stallAfter, size);
  // cutAfter is applied after stallAfter, so when both are set it decides the end. Example: an
  // 8192-byte body with stallAfter 100 sends 100 bytes and then waits.
  if (reply.cutAfter >= 0) end = std::min<qint64>(reply.cutAfter, size);
  // A chunk's frame around each piece, and the last chunk at the end.
  const auto send = [&](const char* data, qint64 length) {
    if (!reply.chunked) return connection.Write(data, length);
    // The chunk size is written in hex: a 65536-byte piece is framed as "10000\r\n".
    const QByteArray frame = QByteArray::number(length, 16) + "\r\n";
    return connection.Write(frame.constData(), frame.size()) && connection.Write(data, length) &&
           connection.Write("\r\n", 2);
  };
  // A stored body with no trickle goes out in one call, framed as a single chunk when chunked.
  if (reply.generatedSize < 0 && reply.trickleMs == 0) {
    if (end > 0) send(reply.body.constData(), end);
  } else {
    // Pieces of the repeated pattern, made as they go out.
    const QByteArray pattern = reply.body.isEmpty() ? QByteArray("x") : reply.body;
    QByteArray piece;
    // One byte per piece when trickling, else 64 KiB. Byte n is pattern[n % size]: with pattern
    // "piece", byte 6 is 'i'.
    const qint64 pieceSize = reply.trickleMs > 0 ? 1 : 64 * 1024;
    // stopping_ is checked for each piece, so the destructor also ends a long generated or
    // trickling body.
    for (qint64 sent = 0; sent < end && !stopping_; sent += piece.size()) {
      piece.resize(static_cast<qsizetype>(std::min(pieceSize, end - sent)));
      for (qsizetype i = 0; i < piece.size(); ++i) piece[i] = pattern[static_cast<qsizetype>((sent + i) % pattern.size())];
      if (!send(piece.constData(), piece.size())) return;
      if (reply.trickleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.trickleMs));
    }
  }
  // Holds the connection open until the client leaves or the server stops, so the client sees the
  // partial body and then silence.
  if (reply.stallAfter >= 0) connection.WaitForClose(stopping_);
  // The terminating chunk is sent only when the reply isn't cut, so a cut chunked body stays
  // unfinished. After a stall it goes out once the wait ends.
  if (reply.chunked && reply.cutAfter < 0) connection.Write("0\r\n\r\n", 5);
}

}  // namespace tallyfox::net::testing

namespace tallyfox::net::testing {

// Both spellings of each name are unset, covering tools that read either one.
void ClearProxyVariables() {
  for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                           "no_proxy", "NO_PROXY"}) {
    ::unsetenv(name);
  }
}

}  // namespace tallyfox::net::testing
