// The loopback test server as a program, for scripted runs: serves the files
// below a folder (the request path is the file's path below it, for GET and
// POST alike) on 127.0.0.1 until SIGTERM or SIGINT, then writes every request
// it received, byte for byte, to the log file.
//
//   loopback_http_server --root DIR --port-file FILE [--login USER:PASSWORD] [--log FILE]
#include "platform/net/testing/loopback_server.h"

#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <cstring>

using tallyfox::net::testing::LoopbackServer;

int main(int argc, char** argv) {
  QString root;
  QString portFile;
  QString logFile;
  QByteArray login;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray option = argv[i];
    const QString value = QString::fromLocal8Bit(argv[i + 1]);
    if (option == "--root") root = value;
    else if (option == "--port-file") portFile = value;
    else if (option == "--log") logFile = value;
    else if (option == "--login") login = argv[i + 1];
  }
  if (root.isEmpty() || portFile.isEmpty()) {
    std::fprintf(stderr, "usage: %s --root DIR --port-file FILE [--login USER:PASSWORD] [--log FILE]\n", argv[0]);
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before the server's thread starts

  LoopbackServer server;
  if (!login.isEmpty()) {
    const qsizetype colon = login.indexOf(':');
    server.RequireLogin(login.left(colon), colon < 0 ? QByteArray() : login.mid(colon + 1));
  }
  QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray target = path.mid(root.size()).toUtf8();
    const QByteArray body = file.readAll();
    server.Reply("GET", target, {200, body});
    server.Reply("POST", target, {200, body});
  }
  QSaveFile port(portFile);
  if (!port.open(QIODevice::WriteOnly) || port.write(QByteArray::number(server.Port()) + '\n') < 0 || !port.commit()) {
    return 1;
  }
  int received = 0;
  sigwait(&stopSignals, &received);
  if (!logFile.isEmpty()) {
    QFile log(logFile);
    if (log.open(QIODevice::WriteOnly)) {
      for (const auto& request : server.Requests()) log.write("=== request\n" + request.raw + "\n");
    }
  }
  return 0;
}
