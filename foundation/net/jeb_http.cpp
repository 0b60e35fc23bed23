/*
 * Implements a blocking HTTP client on top of net::Perform. Request builds the settings both
 * operations share, with a pump that runs pending Qt events, raises OnWaiting and asks the
 * transfer to stop once cancel is set. Post gathers the reply into fPostResult in 4,096-byte
 * slices. GetInetFile buffers the arriving data and hands it on in 1,024-byte blocks to the file
 * and OnGetFileStatus, then the short rest, then one empty call. Both record the final status and
 * return failure numbers; only file errors throw EInOutError.
 */
#include "foundation/net/jeb_http.h"

#include "platform/base/exception.h"
#include "platform/net/http_transfer.h"
#include "platform/ui/clock.h"

#include <QCoreApplication>
#include <QFile>

namespace tallyfox {
namespace {

// Events run before each slice: a 10,000-byte chunk is appended as 4,096, 4,096 and 1,808 bytes.
constexpr qsizetype kPostBlock = 4096;
constexpr qsizetype kFileBlock = 1024;
// GetInetFile's result when the status or waiting event set Cancel.
constexpr int kCancelled = 3;

}  // namespace

TJebHTTPGet::TJebHTTPGet(QObject* owner) : QObject(owner) {}

net::HttpRequest TJebHTTPGet::Request(const QByteArray& object, bool& cancel) {
  net::HttpRequest request;
  request.server = Server;
  request.object = object;
  request.agent = Agent;
  request.userName = UserName;
  request.password = Password;
  request.caFile = CaFile;
  request.deadlineMs = DeadlineMs;
  // Read through ui::CurrentClock on each call, so a clock installed with ui::ScopedClock drives
  // the deadlines.
  request.nowMs = [] { return ui::CurrentClock().NowMs(); };
  // cancel is the caller's local, captured by reference; both callers keep it alive for their
  // whole Perform call.
  request.pump = [this, &cancel] {
    QCoreApplication::processEvents();
    if (OnWaiting) OnWaiting(cancel);
    return !cancel;
  };
  return request;
}

int TJebHTTPGet::Post() {
  // Cleared first, so a reply that breaks off leaves only its own bytes here.
  fPostResult.clear();
  bool cancel = false;
  net::HttpRequest request = Request(Action, cancel);
  request.headers = Header;
  request.body = Data;
  request.maxBodyBytes = MaxReplySize;
  const net::HttpResult result = net::Perform(request, [this](const char* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
      QCoreApplication::processEvents();
      const std::size_t block = std::min<std::size_t>(size - done, kPostBlock);
      fPostResult.append(data + done, static_cast<qsizetype>(block));
      done += block;
    }
    return true;
  });
  fStatusCode = static_cast<int>(result.status);
  fError = static_cast<unsigned>(result.error);
  return result.error;
}

int TJebHTTPGet::GetInetFile(const QByteArray& fileURL, const QString& FileName) {
  // Opened before any request, so a bad path throws before anything is sent.
  QFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
  }
  int blockCount = 0;
  fBytesReceived = 0;
  bool cancel = false;
  bool writeFailed = false;
  // Writes one block and raises the event; false when the download must stop.
  const auto handOn = [&](const char* data, qsizetype size) {
    if (size > 0 && file.write(data, size) != size) {
      writeFailed = true;
      return false;
    }
    fBytesReceived += size;
    ++blockCount;
    if (OnGetFileStatus) OnGetFileStatus(blockCount, cancel, this);
    return !cancel;
  };
  // Bytes not yet making a full block, kept across callbacks: chunks of 700 and 700 leave 700,
  // then write one block and keep 376.
  QByteArray pending;
  net::HttpRequest request = Request(fileURL, cancel);
  request.maxBodyBytes = MaxFileSize;
  const net::HttpResult result = net::Perform(request, [&](const char* data, std::size_t size) {
    pending.append(data, static_cast<qsizetype>(size));
    qsizetype used = 0;
    bool going = true;
    while (going && pending.size() - used >= kFileBlock) {
      going = handOn(pending.constData() + used, kFileBlock);
      used += kFileBlock;
    }
    // The consumed prefix is removed once per callback, not once per block.
    pending.remove(0, used);
    return going;
  });
  fStatusCode = static_cast<int>(result.status);
  int outcome = result.error;
  // A stop from a write failure leaves cancel false, so the outcome is 0 here and the throw below
  // reports it.
  if (result.cancelled) {
    outcome = cancel ? kCancelled : 0;
  } else if (outcome == 0) {
    // The short last block, then the empty read that ends the download.
    if ((pending.isEmpty() || handOn(pending.constData(), pending.size())) && handOn(nullptr, 0)) outcome = 0;
    // The last two events can still cancel, turning a complete 3,000-byte download (blocks 1024,
    // 1024, 952, then the end) into 3.
    if (cancel) outcome = kCancelled;
  }
  // A flush after success too, so buffered write errors surface before returning.
  if (!writeFailed && !file.flush()) writeFailed = true;
  if (writeFailed) {
    const QString reason = file.errorString();
    file.close();
    throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, reason));
  }
  return outcome;
}

QByteArray TJebHTTPGet::getErrorString(int theError) {
  return "HTTP Error " + QByteArray::number(theError) + '.';
}

}  // namespace tallyfox
