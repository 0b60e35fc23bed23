#include "platform/net/http_transfer.h"

#include <QList>

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <memory>

namespace tallyfox::net {
namespace {

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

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

struct Transfer {
  const BodySink* sink = nullptr;
  std::chrono::milliseconds stallLimit{0};
  bool cancelled = false;
  bool stalled = false;
  curl_off_t lastDown = -1;
  curl_off_t lastUp = -1;
  std::chrono::steady_clock::time_point lastProgress;
};

// Ends a transfer that has moved no byte either way for the stall limit.
int WatchProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto* transfer = static_cast<Transfer*>(user);
  const auto now = std::chrono::steady_clock::now();
  if (down != transfer->lastDown || up != transfer->lastUp) {
    transfer->lastDown = down;
    transfer->lastUp = up;
    transfer->lastProgress = now;
    return 0;
  }
  if (now - transfer->lastProgress < transfer->stallLimit) return 0;
  transfer->stalled = true;
  return 1;
}

std::size_t WriteBody(char* data, std::size_t, std::size_t size, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  if (size == 0) return 0;
  if (!(*transfer->sink)(data, size)) {
    transfer->cancelled = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return size;
}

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
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS: return kRedirectFailed;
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

QByteArray Server::Origin() const {
  return (https ? QByteArray("https://") : QByteArray("http://")) + host + ':' + QByteArray::number(port);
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
  for (const QByteArray& line : request.headers.split('\n')) {
    const QByteArray header = line.trimmed();
    if (header.isEmpty()) continue;
    if (header.toLower().startsWith("content-type:")) hasContentType = true;
    list = curl_slist_append(list, header.constData());
  }
  // libcurl's own defaults would add headers the caller did not ask for.
  list = curl_slist_append(list, "Expect:");
  if (request.body && !hasContentType) list = curl_slist_append(list, "Content-Type:");
  if (request.body) list = curl_slist_append(list, "Accept:");
  std::unique_ptr<curl_slist, SlistDeleter> headers(list);

  Transfer transfer;
  transfer.sink = &sink;
  transfer.stallLimit = std::chrono::milliseconds(request.stallMs);
  transfer.lastProgress = std::chrono::steady_clock::now();
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WatchProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024L);
  if (!request.agent.isEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.constData());
  if (!request.userName.isEmpty() || !request.password.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, request.userName.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.constData());
  }
  const QByteArray caFile = request.caFile.toLocal8Bit();
  if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  if (request.body) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
  }

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  result.cancelled = transfer.cancelled;
  result.error = transfer.stalled ? kTimeout : FailureNumber(code, curl);
  return result;
}

}  // namespace tallyfox::net
