// The update server's host text and a redirect's Location take any bytes: a
// host text reads as a server or is refused, and a server read gives an
// origin of its scheme and port; a Location gives no origin or one of
// "scheme://host:port" in lower case that reads back as itself.
#include <QByteArray>
#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

#include "platform/net/http_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::net;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  if (const std::optional<Server> server = ParseServer(bytes)) {
    if (server->host.isEmpty() || server->port < 1 || server->port > 65535) std::abort();
    const QByteArray origin = OriginOfUrl(server->Origin().constData());
    const QByteArray scheme = server->https ? "https://" : "http://";
    if (!origin.startsWith(scheme) || !origin.endsWith(':' + QByteArray::number(server->port))) std::abort();
  }

  // A Location is a C string: it ends at its first NUL.
  const QByteArray origin = OriginOfUrl(bytes.constData());
  if (origin.isEmpty()) return 0;
  static const QRegularExpression form(QStringLiteral("^[a-z][a-z0-9+.-]*://[^/?#@]+:[0-9]+$"));
  if (origin != origin.toLower() || !form.match(QString::fromLatin1(origin)).hasMatch()) std::abort();
  if (OriginOfUrl(origin.constData()) != origin) std::abort();
  return 0;
}
