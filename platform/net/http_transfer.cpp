/*
 * Performs one HTTP GET or POST with a libcurl easy handle that a multi handle drives, so that
 * between libcurl's steps the loop in Run can check the deadline, the low-speed window and the
 * caller's pump. Perform builds the URL and the header list, sets the handle's options once, and
 * then follows redirects itself. On each pass it runs the transfer, turns the outcome into a
 * failure number, and uses the Location's origin to decide whether to follow, drop the login or
 * fail. WriteBody shares a Transfer with Perform; it counts every body against the limit and
 * passes every body except a redirect's to the sink.
 */
#include "platform/net/http_transfer.h"

#include <QList>

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <memory>

namespace tallyfox::net {
namespace {

// The first response is pass 0, so up to 10 redirects are followed, and an 11th fails with
// kRedirectFailed.
constexpr int kMaxRedirects = 10;

// Only letters, digits, '-' and '.' are allowed: no IPv6 brackets, underscores, '%' escapes or
// '@', so a host cannot carry a port, a path or a login.
bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The origin of an absolute address as the URL parser reads it once.
QByteArray ParsedOrigin(const char* url) {
  CURLU* parsed = curl_url();
  QByteArray origin;
  if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      origin = (QByteArray(scheme) + "://" + host + ':' + port).toLower();
    }
    // curl_free and curl_url_cleanup do nothing on null, so each part is freed whether or not it
    // was fetched.
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return origin;
}

// Perform builds this as a function-local static, so curl_global_init runs once, on the first
// request.
class CurlGlobal {
 public:
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

bool IsRedirectStatus(long status) { return status >= 300 && status < 400; }

// The reply being received: where its body goes and what it may hold.
struct Transfer {
  CURL* handle = nullptr;
  const BodySink* sink = nullptr;
  qint64 maxBody = -1;
  qint64 received = 0;  // every reply's body, redirects included
  bool cancelled = false;
  bool tooLarge = false;
};

// Whether the body arriving is a redirect's (this code follows them itself).
bool IsRedirectBody(const Transfer& transfer) {
  long status = 0;
  curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
  curl_header* location = nullptr;
  // A 3xx reply without a Location is a final reply, so its body goes to the sink.
  return IsRedirectStatus(status) &&
         curl_easy_header(transfer.handle, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK;
}

std::size_t WriteBody(char* data, std::size_t, std::size_t size, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  if (size == 0) return size;
  // A redirect's body counts against the limit too, though no one reads it.
  if (transfer->maxBody >= 0 && transfer->received + static_cast<qint64>(size) > transfer->maxBody) {
    transfer->tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer->received += static_cast<qint64>(size);
  if (IsRedirectBody(*transfer)) return size;
  if (!(*transfer->sink)(data, size)) {
    transfer->cancelled = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return size;
}

// Why the loop below ended a transfer before libcurl did.
enum class Stop { None, Timeout, Pump };

// Runs the handle's transfer to its end, with the pump, the low-speed rule
// and the deadline looked at between libcurl's steps, at least every
// kPumpIntervalMs.
CURLcode Run(CURL* handle, const HttpRequest& request, const std::function<qint64()>& now, qint64 deadline,
             Stop& stop) {
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  // A failed setup is reported as CURLE_OUT_OF_MEMORY, which FailureNumber turns into
  // kInternalError.
  if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  // These are the bytes that must move in each window: 1000 bytes per second over 30000 ms is
  // 30000 bytes, computed in qint64 so it cannot overflow an int. With lowSpeedMs 0 the value is
  // 0, the first branch below always holds, and the rule is off.
  const qint64 windowBytes = static_cast<qint64>(request.lowSpeedBytesPerSecond) * request.lowSpeedMs / 1000;
  qint64 windowStart = now();
  curl_off_t windowMoved = 0;
  CURLcode code = CURLE_OK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      code = CURLE_OUT_OF_MEMORY;
      break;
    }
    if (running == 0) {
      int left = 0;
      // All completion messages are read, and the CURLMSG_DONE result becomes the code that is
      // returned.
      while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE) code = message->data.result;
      }
      break;
    }
    const qint64 time = now();
    if (deadline > 0 && time >= deadline) {
      stop = Stop::Timeout;
      break;
    }
    curl_off_t down = 0;
    curl_off_t up = 0;
    curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &up);
    // The window restarts each time windowBytes more bytes have moved since it began; if
    // lowSpeedMs passes without that, the transfer stops with Timeout. The byte counts start again
    // at 0 on each redirect pass.
    if (down + up - windowMoved >= windowBytes) {
      windowStart = time;
      windowMoved = down + up;
    } else if (request.lowSpeedMs > 0 && time - windowStart >= request.lowSpeedMs) {
      stop = Stop::Timeout;
      break;
    }
    if (request.pump && !request.pump()) {
      stop = Stop::Pump;
      break;
    }
    // Half the interval, so that libcurl's own steps and the pump's fit in the rest.
    curl_multi_poll(multi.get(), nullptr, 0, kPumpIntervalMs / 2, nullptr);
  }
  // Removing the handle lets the next redirect pass add it to a fresh multi handle, and lets its
  // deleter clean it up.
  curl_multi_remove_handle(multi.get(), handle);
  return code;
}

// Turns OpenSSL's verify result into a failure number; any other value counts as an untrusted
// authority.
int CertificateFailure(CURL* handle) {
  long verify = 0;
  curl_easy_getinfo(handle, CURLINFO_SSL_VERIFYRESULT, &verify);
  switch (verify) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return kCertNameInvalid;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return kCertDateInvalid;
    default:
      return kInvalidCertificateAuthority;
  }
}

int FailureNumber(CURLcode code, CURL* handle) {
  switch (code) {
    case CURLE_OK: return 0;
    case CURLE_URL_MALFORMAT: return kInvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return kNameNotResolved;
    case CURLE_COULDNT_CONNECT: return kCannotConnect;
    case CURLE_OPERATION_TIMEDOUT: return kTimeout;
    case CURLE_LOGIN_DENIED: return kLoginFailure;
    case CURLE_PEER_FAILED_VERIFICATION: return CertificateFailure(handle);
    case CURLE_SSL_CACERT_BADFILE: return kInvalidCertificateAuthority;
    case CURLE_SSL_CONNECT_ERROR: return kSecureChannelError;
    case CURLE_UNSUPPORTED_PROTOCOL: {
      // A redirect to another scheme, or a first reply that is not HTTP.
      long status = 0;
      curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
      return status == 0 ? kInvalidServerResponse : kRedirectFailed;
    }
    case CURLE_TOO_MANY_REDIRECTS: return kRedirectFailed;
    // This is libcurl's own check of maxBodyBytes, which Perform sets, against the size a server
    // announces.
    case CURLE_FILESIZE_EXCEEDED: return kReplyTooLarge;
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR: return kConnectionAborted;
    case CURLE_RECV_ERROR: return kConnectionReset;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY: return kInvalidServerResponse;
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK: return kOperationCancelled;
    default: return kInternalError;
  }
}

}  // namespace

// The port is always written, the default one too, so a parsed server compares equal to what
// OriginOfUrl makes of the same address.
QByteArray Server::Origin() const {
  return (https ? QByteArray("https://") : QByteArray("http://")) + host + ':' + QByteArray::number(port);
}

QByteArray OriginOfUrl(const char* url) {
  const QByteArray origin = ParsedOrigin(url);
  // The parser decodes a host's escapes and reads a number as an IPv4
  // address only in the text it is given: an origin it would read as
  // another ("%25%34%31.example" as %41.example, then a.example) names no
  // server that origins can be compared by.
  return !origin.isEmpty() && ParsedOrigin(origin.constData()) == origin ? origin : QByteArray();
}

std::optional<Server> ParseServer(const QByteArray& text) {
  Server server;
  QByteArray rest = text;
  if (rest.startsWith("https://")) {
    server.https = true;
    server.port = 443;
    rest = rest.mid(8);
  }
  const qsizetype colon = rest.indexOf(':');
  server.host = colon < 0 ? rest : rest.left(colon);
  if (server.host.isEmpty() || server.host.size() > 253) return std::nullopt;
  for (char c : server.host) {
    if (!IsHostCharacter(c)) return std::nullopt;
  }
  if (colon >= 0) {
    const QByteArray port = rest.mid(colon + 1);
    bool ok = false;
    const int value = port.toInt(&ok);
    // The first-character test refuses a leading sign such as "+80", which toInt alone would
    // accept; port 0 and values above 65535 fail as well.
    if (!ok || port.isEmpty() || port.front() < '0' || port.front() > '9' || value < 1 || value > 65535) {
      return std::nullopt;
    }
    server.port = value;
  }
  return server;
}

HttpResult Perform(const HttpRequest& request, const BodySink& sink) {
  static CurlGlobal global;
  HttpResult result;
  const auto server = ParseServer(request.server);
  if (!server) {
    result.error = kInvalidUrl;
    return result;
  }
  std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (!handle) {
    result.error = kInternalError;
    return result;
  }
  CURL* curl = handle.get();
  QByteArray url = server->Origin();
  if (!request.object.startsWith('/')) url += '/';
  url += request.object;

  curl_slist* list = nullptr;
  bool hasContentType = false;
  // Lines are split on LF and trimmed, so both CR LF and bare LF work, and blank lines are
  // skipped.
  for (const QByteArray& line : request.headers.split('\n')) {
    const QByteArray header = line.trimmed();
    if (header.isEmpty()) continue;
    if (header.toLower().startsWith("content-type:")) hasContentType = true;
    list = curl_slist_append(list, header.constData());
  }
  // libcurl's own defaults would add headers the caller did not ask for.
  list = curl_slist_append(list, "Expect:");
  // An empty "Content-Type:" line removes the form-encoded type that libcurl would add to a POST;
  // a type the caller supplied is kept.
  if (request.body && !hasContentType) list = curl_slist_append(list, "Content-Type:");
  if (request.body) list = curl_slist_append(list, "Accept:");
  // libcurl keeps only the list's pointer, so the list must outlive every pass of the redirect
  // loop; the unique_ptr frees it when Perform returns.
  std::unique_ptr<curl_slist, SlistDeleter> headers(list);

  const std::function<qint64()> now = request.nowMs ? request.nowMs : [] {
    return static_cast<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
  };
  // The deadline is fixed once, before the first pass, so all redirects share it.
  const qint64 deadline = request.deadlineMs > 0 ? now() + request.deadlineMs : 0;
  Transfer transfer;
  transfer.handle = curl;
  transfer.sink = &sink;
  transfer.maxBody = request.maxBodyBytes;
  // Redirects are followed here, not by libcurl, so that a POST's body stays
  // with its origin, the login stays at home and every redirect's body
  // counts against the limit.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024L);
  if (request.maxBodyBytes >= 0) {
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  }
  if (!request.agent.isEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.constData());
  const bool hasLogin = !request.userName.isEmpty() || !request.password.isEmpty();
  if (hasLogin) {
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, request.userName.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.constData());
  }
  const QByteArray caFile = request.caFile.toLocal8Bit();
  if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());

  const QByteArray origin = OriginOfUrl(url.constData());
  bool post = request.body.has_value();
  for (int redirects = 0;; ++redirects) {
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    if (post) {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      // libcurl does not copy POSTFIELDS, so the body is read straight from the request, which
      // lives until Perform returns.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->constData());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    } else {
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    Stop stop = Stop::None;
    const CURLcode code = Run(curl, request, now, deadline, stop);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // The loop's own reasons are checked before libcurl's code. A body over the limit ends in
    // CURLE_WRITE_ERROR, which FailureNumber on its own would report as kOperationCancelled.
    if (stop == Stop::Timeout) {
      result.error = kTimeout;
    } else if (stop == Stop::Pump || transfer.cancelled) {
      result.cancelled = true;
      result.error = kOperationCancelled;
    } else if (transfer.tooLarge) {
      result.error = kReplyTooLarge;
    } else {
      result.error = FailureNumber(code, curl);
    }
    char* location = nullptr;
    // libcurl resolves Location into an absolute target here without following it; the string
    // belongs to the handle and is copied into url before the next pass.
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    if (result.error != 0 || !IsRedirectStatus(result.status) || location == nullptr) return result;
    const QByteArray target = OriginOfUrl(location);
    // OriginOfUrl returns an empty origin for a target it cannot read, so such a target counts as
    // both leaving home and not web, and the redirect fails.
    const bool leavesHome = target != origin;
    const bool web = target.startsWith("http://") || target.startsWith("https://");
    // This tests request.body, not post: a request that began as a POST never leaves its origin,
    // even after a 303 has turned it into a GET.
    if (redirects == kMaxRedirects || !web || (request.body && leavesHome)) {
      result.error = kRedirectFailed;
      return result;
    }
    // The login is for the request's own origin alone.
    if (leavesHome && hasLogin) {
      // Once cleared, the login stays off for every later pass, even one that comes back to the
      // home origin.
      curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_NONE));
      curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
      curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
    }
    url = location;
    // Only 307 and 308 repeat the POST; the others are fetched, as browsers do.
    if (result.status != 307 && result.status != 308) post = false;
  }
}

}  // namespace tallyfox::net
