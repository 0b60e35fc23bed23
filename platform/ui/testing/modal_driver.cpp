/*
 * Serves scripted steps to modal windows in tests. A Watcher, installed as an application event
 * filter, takes the next queued script when a modal window is shown and runs its steps from a
 * zero-delay timer, that is, once the window's modal loop is running. Each step returns an error
 * text; any error, an unscripted or wrongly named window, or a window still open when its script
 * ends fails the test and closes the window. ModalDriver queues scripts through Next and reports
 * any left unused when it is destroyed.
 */
#include "platform/ui/testing/modal_driver.h"

#include "platform/ui/widget_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace tallyfox::ui::testing {
namespace {

void CloseWindow(QWidget& window) {
  // Rejecting a dialog ends its exec with Rejected; other windows are closed.
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->reject();
  } else {
    window.close();
  }
  // A window can ignore its close request, so hiding it is what finally ends the modal state.
  if (window.isVisible()) window.hide();
}

}  // namespace

ModalScript& ModalScript::SetText(const QString& name, const QString& text) {
  steps_.push_back([name, text](QWidget& window) { return SetWidgetText(window, name, text); });
  return *this;
}

ModalScript& ModalScript::SetChecked(const QString& name, bool checked) {
  steps_.push_back([name, checked](QWidget& window) { return SetWidgetChecked(window, name, checked); });
  return *this;
}

ModalScript& ModalScript::Select(const QString& name, int index) {
  steps_.push_back([name, index](QWidget& window) { return SelectWidgetItem(window, name, index); });
  return *this;
}

ModalScript& ModalScript::Select(const QString& name, const QString& item) {
  steps_.push_back([name, item](QWidget& window) { return SelectWidgetItem(window, name, item); });
  return *this;
}

ModalScript& ModalScript::Click(const QString& name) {
  steps_.push_back([name](QWidget& window) { return ClickWidget(window, name); });
  return *this;
}

ModalScript& ModalScript::Click(const QString& name, Qt::KeyboardModifiers modifiers) {
  steps_.push_back([name, modifiers](QWidget& window) {
    QString error;
    // When no button is found, the step returns whatever error text FindButton left.
    if (auto* button = FindButton(window, name, error)) {
      if (!button->isEnabled()) return QStringLiteral("button \"%1\" is disabled").arg(name);
      const QPointF centre = QRectF(button->rect()).center();
      const QPointF global = button->mapToGlobal(centre);
      // The press and release go to the button's centre, so the release falls inside the button
      // and counts as a click with the modifiers held.
      QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, modifiers);
      QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, modifiers);
      QApplication::sendEvent(button, &press);
      QApplication::sendEvent(button, &release);
    }
    return error;
  });
  return *this;
}

ModalScript& ModalScript::Key(int key, Qt::KeyboardModifiers modifiers) {
  steps_.push_back([key, modifiers](QWidget& window) {
    // Falls back to the window itself when nothing inside it has focus.
    QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    if (target != nullptr) QApplication::sendEvent(target, &release);
    return QString();
  });
  return *this;
}

ModalScript& ModalScript::Do(std::function<void(QWidget& window)> step) {
  steps_.push_back([step = std::move(step)](QWidget& window) {
    // A Do step cannot report an error; it always succeeds.
    step(window);
    return QString();
  });
  return *this;
}

// Watches every window of the application for a modal one being shown.
class ModalDriver::Watcher : public QObject {
 public:
  Watcher() { qApp->installEventFilter(this); }

  std::deque<ModalScript> scripts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* window = static_cast<QWidget*>(watched);
      // Only non-spontaneous Show events are served, the ones Qt sends from show() itself rather
      // than ones from the window system.
      if (window->isWindow() && window->isModal() && !event->spontaneous()) Serve(window);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Serve(QWidget* window) {
    // The script is taken when the window shows, not when the timer runs, so windows are matched
    // to scripts in the order they appear.
    std::optional<ModalScript> script;
    if (!scripts.empty()) {
      script = std::move(scripts.front());
      scripts.pop_front();
    }
    // Run once the window's modal loop runs.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window), script = std::move(script)]() mutable {
      // A window already closed or destroyed before its loop ran is skipped without a failure.
      if (window.isNull() || !window->isVisible()) return;
      if (!script) {
        ADD_FAILURE() << "unexpected modal window \"" << window->objectName().toStdString() << "\" ("
                      << window->metaObject()->className() << ")";
        CloseWindow(*window);
        return;
      }
      const std::string name = window->objectName().toStdString();
      if (!script->windowName_.isEmpty() && script->windowName_ != window->objectName()) {
        ADD_FAILURE() << "modal window \"" << name << "\" shown where \"" << script->windowName_.toStdString()
                      << "\" was expected";
        CloseWindow(*window);
        return;
      }
      for (ModalScript::Step& step : script->steps_) {
        // Checked before every step, because an earlier step, such as a click, may have closed the
        // window.
        if (window.isNull() || !window->isVisible()) {
          ADD_FAILURE() << "modal window \"" << name << "\" closed before its script ended";
          return;
        }
        if (const QString error = step(*window); !error.isEmpty()) {
          ADD_FAILURE() << error.toStdString();
          CloseWindow(*window);
          return;
        }
      }
      // A window no longer modal is treated as finished even if it is still visible.
      if (!window.isNull() && window->isVisible() && window->isModal()) {
        ADD_FAILURE() << "modal window \"" << name << "\" still open when its script ended";
        CloseWindow(*window);
      }
    });
  }
};

ModalDriver::ModalDriver() : watcher_(std::make_unique<Watcher>()) {}

ModalDriver::~ModalDriver() {
  // These are scripts that no shown modal window ever took.
  for (const ModalScript& script : watcher_->scripts) {
    ADD_FAILURE() << "modal window never shown for a script"
                  << (script.windowName_.isEmpty() ? std::string() : " of \"" + script.windowName_.toStdString() + "\"");
  }
}

ModalScript& ModalDriver::Next(const QString& windowName) {
  // References to a deque's elements stay valid when elements are added at its ends, so the
  // returned reference can be chained.
  watcher_->scripts.emplace_back();
  watcher_->scripts.back().windowName_ = windowName;
  return watcher_->scripts.back();
}

// Scripts still waiting for a modal window to be shown.
int ModalDriver::Pending() const { return static_cast<int>(watcher_->scripts.size()); }

}  // namespace tallyfox::ui::testing
