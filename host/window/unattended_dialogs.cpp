#include "host/window/unattended_dialogs.h"

#include "host/window/takeoff_snapshot.h"
#include "platform/ui/replay_end.h"

#include "platform/ui/file_choice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace tallyfox::host {

namespace {

constexpr const char* kPrintPreviewName = "frmPrintPrvwXL";

void ClickButton(QDialog& dialog, const char* name) {
  if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name))) button->click();
}

constexpr int kWatchMs = 50;

QDialog* OpenTakeoffWindow() {
  auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  return window != nullptr && window->objectName() == kTakeoffWindowName && window->isVisible() ? window : nullptr;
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
  connect(&watch_, &QTimer::timeout, this, [this] { CheckTakeoff(); });
}

UnattendedDialogs::~UnattendedDialogs() { ui::SetFileChooser({}); }

QString UnattendedDialogs::TakeTakeoffCancel() { return std::exchange(takeoffCancel_, {}); }

// The takeoff window on top, with no menu open over it, whose replayed
// session is over or waits for a tablet that the takeoff keeps disabled
// (suspended) is cancelled once that has lasted kReplayGraceMs.
void UnattendedDialogs::CheckTakeoff() {
  QDialog* window = OpenTakeoffWindow();
  if (window == nullptr) {
    watch_.stop();
    return;
  }
  const bool ended = Property(ui::kReplayEndedProperty);
  const bool held = !ended && Property(ui::kReplayHeldProperty) && QApplication::activePopupWidget() == nullptr;
  if (!ended && !held) {
    replayOverMs_ = 0;
    return;
  }
  replayOverMs_ += kWatchMs;
  if (replayOverMs_ < kReplayGraceMs) return;
  watch_.stop();
  takeoffCancel_ = ended ? QStringLiteral("The replayed tablet session ended before the takeoff was stopped; the "
                                          "takeoff was cancelled.")
                         : QStringLiteral("The takeoff was suspended, and nobody can resume it unattended: the "
                                          "replayed tablet session waits for a tablet that takes packets; the takeoff "
                                          "was cancelled.");
  std::fprintf(stderr, "sheethost: %s\n", qUtf8Printable(takeoffCancel_));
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
    std::fprintf(stderr, "sheethost: menu \"%s\" answered unattended\n", qUtf8Printable(shown.objectName()));
    steps = std::move(answers_.front().second);
    answers_.pop_front();
  } else {
    std::fprintf(stderr, "sheethost: menu \"%s\" closed unattended\n", qUtf8Printable(shown.objectName()));
  }
  QTimer::singleShot(0, &shown, [menu = QPointer<QMenu>(&shown), steps = std::move(steps)] {
    if (menu && steps) {
      if (const QString error = steps(*menu); !error.isEmpty()) std::fprintf(stderr, "sheethost: %s\n", qUtf8Printable(error));
    }
    if (menu && menu->isVisible()) menu->hide();
  });
}

bool UnattendedDialogs::eventFilter(QObject* watched, QEvent* event) {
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
  if (!answers_.empty() && answers_.front().first == dialog->objectName()) {
    std::fprintf(stderr, "sheethost: window \"%s\" answered unattended\n", qUtf8Printable(dialog->objectName()));
    QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog), steps = std::move(answers_.front().second)] {
      if (!dialog) return;
      if (const QString error = steps(*dialog); !error.isEmpty()) {
        std::fprintf(stderr, "sheethost: %s\n", qUtf8Printable(error));
      }
      if (dialog && dialog->isVisible()) dialog->reject();
    });
    answers_.pop_front();
    return false;
  }
  const bool toPdf = dialog->objectName() == QLatin1String(kPrintPreviewName) && !pdfFile_.isEmpty();
  if (toPdf) {
    std::fprintf(stderr, "sheethost: window \"%s\" writes %s unattended\n", qUtf8Printable(dialog->objectName()),
                 qUtf8Printable(pdfFile_));
    pdfFile_.clear();
    QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
      if (!dialog) return;
      ClickButton(*dialog, "btnPDF");
      if (dialog) dialog->reject();
    });
    return false;
  }
  std::fprintf(stderr, "sheethost: window \"%s\" (%s) cancelled unattended\n", qUtf8Printable(dialog->objectName()),
               qUtf8Printable(dialog->windowTitle()));
  // Once its modal loop runs.
  QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
    if (dialog) dialog->reject();
  });
  return false;
}

}  // namespace tallyfox::host
