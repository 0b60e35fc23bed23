#pragma once
// The HTTP client of both programs: posts a form body and collects the reply
// text, and downloads a file in 1,024-byte blocks with a progress event that
// can cancel. Synchronous on the caller's thread, which runs its pending
// messages at least every 100 ms while a transfer lasts, stalled or not;
// failures are numbers (the Internet error numbers of platform/net, or 3 for
// a cancelled download), never exceptions of the transfer itself. The final HTTP status is kept in
// StatusCode for the callers to judge; an error page is a reply like any
// other. Strings are 8-bit text in the Windows-1252 code page.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace tallyfox {

namespace net {
struct HttpRequest;
}

// (BlockCount, Cancel in/out, Sender), once per block read.
using TGetFileStatus = std::function<void(int BlockCount, bool& Cancel, QObject* Sender)>;
// (Cancel in/out), after each run of pending messages during a transfer.
using TTransferWaiting = std::function<void(bool& Cancel)>;

class TJebHTTPGet : public QObject {
 public:
  explicit TJebHTTPGet(QObject* owner = nullptr);

  QByteArray Server;  // "host[:port]" or "https://host[:port]"
  QByteArray Action;  // object of the POST
  QByteArray Data;    // body of the POST
  QByteArray Header;  // extra request headers of the POST, CR LF separated
  QByteArray Agent;
  QByteArray UserName;
  QByteArray Password;
  bool Enabled = true;  // stored only
  TGetFileStatus OnGetFileStatus;
  // Raised at least every 100 ms while a transfer lasts, after pending
  // messages have run; Cancel stops a download as the status event does (3)
  // and a Post with 12017.
  TTransferWaiting OnWaiting;
  // Trusted authorities for https (PEM file); empty: the system's.
  QString CaFile;
  // The longest reply a Post keeps; a longer one fails with 12184.
  qint64 MaxReplySize = 1 << 20;
  // >= 0: the longest file GetInetFile writes; a longer one fails with 12184.
  qint64 MaxFileSize = -1;
  // > 0: an operation still running after this many milliseconds fails with
  // 12002. Whatever it is, a transfer that moves less than 1,000 bytes a
  // second for 30 s fails so too. Time is the ui clock's.
  int DeadlineMs = 0;

  // The reply body of the last Post, each byte one character.
  const QByteArray& PostResult() const { return fPostResult; }
  // The result of the last Post.
  unsigned Error() const { return fError; }
  // The bytes the running or last GetInetFile has written.
  qint64 BytesReceived() const { return fBytesReceived; }
  // The final HTTP status of the last operation; 0 when no reply arrived.
  int StatusCode() const { return fStatusCode; }
  // Whether that status is an error reply (400 or above): a request that
  // completes with one has not delivered what it carried.
  bool StatusFailed() const { return fStatusCode >= 400; }

  // Sends Data to Action of Server; 0 on success, else the failure number.
  // Pending messages run once per block of up to 4,096 reply bytes; a reply
  // that breaks off keeps what arrived in PostResult and returns the failure.
  int Post();
  // Downloads fileURL of Server into the file FileName (created or
  // truncated), raising OnGetFileStatus after each full 1,024-byte block,
  // after the last short one and once more at the end; 0 when complete, 3
  // when the event cancelled, else the failure number. A file that cannot be
  // created or written (a full disk) raises EInOutError.
  int GetInetFile(const QByteArray& fileURL, const QString& FileName);

  // "HTTP Error " + theError + ".".
  static QByteArray getErrorString(int theError);

 private:
  // A GET of `object` with the server, agent, login and transfer settings;
  // its pump runs pending messages and raises OnWaiting with `cancel`.
  net::HttpRequest Request(const QByteArray& object, bool& cancel);

  QByteArray fPostResult;
  unsigned fError = 0;
  int fStatusCode = 0;
  qint64 fBytesReceived = 0;
};

}  // namespace tallyfox
