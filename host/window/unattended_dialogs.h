#pragma once
// Modal dialogs with nobody to answer them (script mode without a display):
// every modal dialog but the takeoff window, which the tablet drives, is
// cancelled as soon as it is shown, and its name written to standard error;
// a print preview asked to write a PDF (PrintToPdf) writes it first, and a
// dialog given an answer (Answer) runs the answer's steps first.
// A popup menu is answered likewise: closed without a choice unless an
// answer gave its steps. A dialog that waits for tablet points
// (ui::kWaitsForTabletPointsProperty) takes them from the replayed tablet
// session first, as the takeoff window does, and is answered or cancelled
// once it has them. A step that fails drops the answers queued after it.
// A takeoff window or a dialog still waiting for the tablet when a replayed
// session has played its last record (kReplayEndedProperty), or while the
// session waits for a tablet that takes no packets (kReplayHeldProperty:
// a suspended takeoff), would wait for ever: it is cancelled once that has
// lasted kReplayGraceMs.
// Each failed step and each window cancelled so is a failure that
// TakeFailures hands to the script, which fails its command with it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QMenu;

namespace tallyfox::host {

class UnattendedDialogs : public QObject {
 public:
  static constexpr int kReplayGraceMs = 500;

  // Watches every window of the application.
  UnattendedDialogs();
  ~UnattendedDialogs() override;

  // The next print preview writes `file`.
  void PrintToPdf(const QString& file);

  // The next modal dialog named `window` runs `steps` (an error text, empty
  // on success) before it is cancelled, unless the steps closed it.
  using DialogSteps = std::function<QString(QWidget& dialog)>;
  void Answer(const QString& window, DialogSteps steps);

  // The failures since the last call, on one line; empty when there were
  // none.
  QString TakeFailures();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What is done with a shown dialog once it waits for nothing.
  using Handling = std::function<void(QDialog& dialog)>;
  Handling HandlingOf(QDialog& dialog);
  void Handle(QDialog& dialog, Handling handling);
  void PointsTaken(QObject& watched);
  void CheckWaitingWindow();
  void AnswerMenu(QMenu& shown);
  // Reports a failed step and drops the answers queued after it.
  void StepFailed(const QString& error);
  void Fail(const QString& failure);

  QTimer watch_;
  QPointer<QDialog> watched_;
  int replayOverMs_ = 0;
  QStringList failures_;
  QString pdfFile_;
  std::deque<std::pair<QString, DialogSteps>> answers_;
  // Dialogs that wait for tablet points, each with its handling.
  std::vector<std::pair<QPointer<QDialog>, Handling>> waiting_;
};

}  // namespace tallyfox::host
