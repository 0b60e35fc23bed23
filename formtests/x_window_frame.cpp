#include "formtests/x_window_frame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace tallyfox::testing {
namespace {

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(10000) || process.exitCode() != 0) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int Field(const QString& text, const char* name) {
  const QRegularExpression field(QStringLiteral("%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(QLatin1String(name))));
  const QRegularExpressionMatch match = field.match(text);
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The window's client rectangle as xwininfo reports it; none when unmapped.
std::optional<QRect> ClientRect(const QString& id) {
  const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
  if (!info.contains(u"IsViewable")) return std::nullopt;
  return QRect(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"), Field(info, "Width"),
               Field(info, "Height"));
}

// _NET_FRAME_EXTENTS, in its order left, right, top, bottom; none before the window manager set it.
std::optional<QMargins> FrameExtents(const QString& id) {
  const QString text = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(text);
  if (!match.hasMatch()) return std::nullopt;
  return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                  match.captured(4).toInt());
}

std::optional<QRect> FrameNow(const QString& id) {
  const std::optional<QRect> client = ClientRect(id);
  const std::optional<QMargins> extents = FrameExtents(id);
  if (!client || !extents) return std::nullopt;
  return client->marginsAdded(*extents);
}

}  // namespace

std::optional<QRect> WaitForFrame(QWidget& window, QString& why) {
  const QString id = QString::number(window.winId());
  const QDeadlineTimer deadline(30000);
  std::optional<QRect> last;
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    const std::optional<QRect> now = FrameNow(id);
    // At rest: the same frame twice, and Qt told of it too.
    if (now && last == now && window.windowHandle() != nullptr && !window.windowHandle()->frameMargins().isNull()) {
      return now;
    }
    last = now;
    QThread::msleep(20);
  }
  why = QStringLiteral("the window manager did not frame it within 30 seconds");
  return std::nullopt;
}

std::optional<QRect> RootWindowRect(QString& why) {
  // An X utility can fail on a loaded machine; a failed query is asked
  // again, never read as a screen of no size.
  const QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired()) {
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    const QRect root(0, 0, Field(info, "Width"), Field(info, "Height"));
    if (!root.isEmpty()) return root;
    QThread::msleep(20);
  }
  why = QStringLiteral("xwininfo did not tell the root window's size within 30 seconds");
  return std::nullopt;
}

}  // namespace tallyfox::testing
