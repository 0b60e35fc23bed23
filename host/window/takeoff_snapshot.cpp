/*
 * Grabs the takeoff window's picture at the moment it is hidden, by filtering every event of the
 * application, and writes the last picture kept as a PNG when asked.
 */
#include "host/window/takeoff_snapshot.h"

#include "platform/base/exception.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace tallyfox::host {

TakeoffSnapshot::TakeoffSnapshot() { QApplication::instance()->installEventFilter(this); }

bool TakeoffSnapshot::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType() && watched->objectName() == kTakeoffWindowName) {
    auto* window = static_cast<QWidget*>(watched);
    // Only a top-level window is grabbed, so a child widget with the same object name is passed
    // over.
    if (window->isWindow()) picture_ = window->grab().toImage();
  }
  return false;
}

void TakeoffSnapshot::SavePng(const QString& path) const {
  if (picture_.isNull()) throw Exception(QStringLiteral("No takeoff window was shown, so there is no picture."));
  if (!picture_.save(path, "PNG")) throw Exception(QStringLiteral("Cannot write the picture \"%1\".").arg(path));
}

}  // namespace tallyfox::host
