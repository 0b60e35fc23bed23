#include "host/window/unattended_dialogs.h"

#include "host/window/takeoff_snapshot.h"
#include "platform/ui/replay_end.h"
#include "platform/ui/tablet_points_wait.h"

#include "platform/ui/file_choice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tallyfox::host {

namespace {

constexpr const char* kPrintPreviewName = "frmPrintPrvwXL";

void ClickButton(QDialog& dialog, const char* name) {
  if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name))) button->click();
}

constexpr int kWatchMs = 50;

void Warn(const QString& text) { std::fprintf(stderr, "sheethost: %s\n", qUtf8Printable(text)); }

bool WaitsForPoints(const QObject& dialog) { return dialog.property(ui::kWaitsForTabletPointsProperty).toBool(); }

// The takeoff window, or a dialog that waits for tablet points, on top.
QDialog* WindowOnTablet() {
  auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (window == nullptr || !window->isVisible()) return nullptr;
  return window->objectName() == kTakeoffWindowName || WaitsForPoints(*window) ? window : nullptr;
}

bool Property(const char* name) { return QApplication::instance()->property(name).toBool(); }

// A menu that pops up on its own, not one of a menu bar.
QMenu* PopupMenu(QObject* watched) {
  auto* menu = qobject_cast<QMenu*>(watched);
  return menu != nullptr && qobject_cast<QMenuBar*>(menu->parentWidget()) == nullptr ? menu : nullptr;
}

}  // namespace

UnattendedDialogs::UnattendedDialogs() {
  QApplication::instance()->installEventFilter(this);
  watch_.setInterval(kWatchMs);
  connect(&watch_, &QTimer::timeout, this, [this] { CheckWaitingWindow(); });
}

UnattendedDialogs::~UnattendedDialogs() { ui::SetFileChooser({}); }

QString UnattendedDialogs::TakeFailures() { return std::exchange(failures_, {}).join(u' '); }

void UnattendedDialogs::Fail(const QString& failure) {
  Warn(failure);
  failures_ << failure;
}

void UnattendedDialogs::StepFailed(const QString& error) {
  Warn(error);
  QString failure = error;
  if (!answers_.empty()) {
    QStringList dropped;
    for (const auto& answer : answers_) dropped << answer.first;
    answers_.clear();
    const QString why = QStringLiteral("the answers queued after the failed step were dropped: %1").arg(dropped.join(u", "));
    Warn(why);
    failure += QStringLiteral("; ") + why;
  }
  failures_ << failure;
}

// The takeoff window or a dialog on top that waits for the tablet, with no
// menu open over it, whose replayed session is over or waits for a tablet
// that takes no packets (a suspended takeoff) is cancelled once that has
// lasted kReplayGraceMs.
void UnattendedDialogs::CheckWaitingWindow() {
  QDialog* window = WindowOnTablet();
  if (window == nullptr) {
    watch_.stop();
    return;
  }
  if (window != watched_) {
    watched_ = window;
    replayOverMs_ = 0;
  }
  const bool ended = Property(ui::kReplayEndedProperty);
  const bool held = !ended && Property(ui::kReplayHeldProperty) && QApplication::activePopupWidget() == nullptr;
  if (!ended && !held) {
    replayOverMs_ = 0;
    // While the session plays, the watch sleeps: the replay wakes it when it
    // ends or is held (eventFilter).
    if (!Property(ui::kReplayHeldProperty)) watch_.stop();
    return;
  }
  replayOverMs_ += kWatchMs;
  if (replayOverMs_ < kReplayGraceMs) return;
  watch_.stop();
  if (window->objectName() != kTakeoffWindowName) {
    Fail(QStringLiteral("The replayed tablet session %1 before window \"%2\" had its tablet points; it was cancelled.")
             .arg(ended ? QStringLiteral("ended") : QStringLiteral("waits for a tablet that takes packets"),
                  window->objectName()));
  } else if (ended) {
    Fail(QStringLiteral("The replayed tablet session ended before the takeoff was stopped; the takeoff was cancelled."));
  } else {
    Fail(QStringLiteral("The takeoff was suspended, and nobody can resume it unattended: the replayed tablet session "
                        "waits for a tablet that takes packets; the takeoff was cancelled."));
  }
  window->reject();
}

void UnattendedDialogs::Answer(const QString& window, DialogSteps steps) {
  answers_.emplace_back(window, std::move(steps));
}

void UnattendedDialogs::PrintToPdf(const QString& file) {
  pdfFile_ = file;
  ui::SetFileChooser(ui::SaveAs(file));
}

// A popup menu is answered as a dialog is: its answer's steps (a click on
// an item chooses it), else it closes without a choice, as Escape does.
void UnattendedDialogs::AnswerMenu(QMenu& shown) {
  DialogSteps steps;
  if (!answers_.empty() && answers_.front().first == shown.objectName()) {
    Warn(QStringLiteral("menu \"%1\" answered unattended").arg(shown.objectName()));
    steps = std::move(answers_.front().second);
    answers_.pop_front();
  } else {
    Warn(QStringLiteral("menu \"%1\" closed unattended").arg(shown.objectName()));
  }
  QTimer::singleShot(0, &shown, [this, menu = QPointer<QMenu>(&shown), steps = std::move(steps)] {
    if (menu && steps) {
      if (const QString error = steps(*menu); !error.isEmpty()) StepFailed(error);
    }
    if (menu && menu->isVisible()) menu->hide();
  });
}

// What becomes of the dialog: its answer's steps, the PDF it was asked to
// write, or nothing; then it is cancelled unless that closed it. The answer
// is taken now, so that the dialogs it opens find the answers after it.
UnattendedDialogs::Handling UnattendedDialogs::HandlingOf(QDialog& dialog) {
  const QString name = dialog.objectName();
  if (!answers_.empty() && answers_.front().first == name) {
    DialogSteps steps = std::move(answers_.front().second);
    answers_.pop_front();
    return [this, name, steps = std::move(steps)](QDialog& shown) {
      Warn(QStringLiteral("window \"%1\" answered unattended").arg(name));
      QPointer<QDialog> alive(&shown);
      if (const QString error = steps(shown); !error.isEmpty()) StepFailed(error);
      if (alive && alive->isVisible()) alive->reject();
    };
  }
  if (name == QLatin1String(kPrintPreviewName) && !pdfFile_.isEmpty()) {
    return [name, file = std::exchange(pdfFile_, {})](QDialog& shown) {
      Warn(QStringLiteral("window \"%1\" writes %2 unattended").arg(name, file));
      QPointer<QDialog> alive(&shown);
      ClickButton(shown, "btnPDF");
      if (alive) alive->reject();
    };
  }
  return [name](QDialog& shown) {
    Warn(QStringLiteral("window \"%1\" (%2) cancelled unattended").arg(name, shown.windowTitle()));
    shown.reject();
  };
}

// Once the dialog's modal loop runs: at once, or, while it waits for tablet
// points, once it has them.
void UnattendedDialogs::Handle(QDialog& dialog, Handling handling) {
  QTimer::singleShot(0, &dialog, [this, dialog = QPointer<QDialog>(&dialog), handling = std::move(handling)] {
    if (!dialog || !dialog->isVisible()) return;
    if (!WaitsForPoints(*dialog)) {
      handling(*dialog);
      return;
    }
    Warn(QStringLiteral("window \"%1\" takes its points from the replayed tablet").arg(dialog->objectName()));
    waiting_.emplace_back(dialog, std::move(handling));
    watch_.start();
  });
}

void UnattendedDialogs::PointsTaken(QObject& watched) {
  std::erase_if(waiting_, [](const auto& entry) { return entry.first.isNull(); });
  const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                  [&](const auto& entry) { return entry.first.data() == &watched; });
  if (found == waiting_.end() || WaitsForPoints(watched)) return;
  QDialog& dialog = *found->first;
  Handling handling = std::move(found->second);
  waiting_.erase(found);
  // A dialog that closes itself on its last point needs nothing more.
  Handle(dialog, std::move(handling));
}

bool UnattendedDialogs::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == ui::kWaitsForTabletPointsProperty) PointsTaken(*watched);
    if ((name == ui::kReplayEndedProperty || name == ui::kReplayHeldProperty) && watched == QApplication::instance() &&
        Property(name.constData()) && !watch_.isActive() && WindowOnTablet() != nullptr) {
      watch_.start();
    }
    return false;
  }
  if (event->type() != QEvent::Show) return false;
  if (QMenu* menu = PopupMenu(watched)) {
    AnswerMenu(*menu);
    return false;
  }
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isModal()) return false;
  if (dialog->objectName() == kTakeoffWindowName) {
    replayOverMs_ = 0;
    watch_.start();
    return false;
  }
  Handle(*dialog, HandlingOf(*dialog));
  return false;
}

}  // namespace tallyfox::host
