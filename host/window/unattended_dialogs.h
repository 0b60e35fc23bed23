#pragma once
// Modal dialogs with nobody to answer them (script mode without a display):
// every modal dialog but the takeoff window, which the tablet drives, is
// cancelled as soon as it is shown, and its name written to standard error;
// a print preview asked to write a PDF (PrintToPdf) writes it first, and a
// dialog given an answer (Answer) runs the answer's steps first.
// A popup menu is answered likewise: closed without a choice unless an
// answer gave its steps. A takeoff window still open when a replayed tablet
// session has played its last record (kReplayEndedProperty), or while the
// session waits for a tablet the takeoff keeps disabled (kReplayHeldProperty:
// a suspended takeoff), would wait for ever: it is cancelled once that has
// lasted kReplayGraceMs.

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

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

  // Why the last takeoff window was cancelled, once; empty when it was not.
  QString TakeTakeoffCancel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckTakeoff();
  void AnswerMenu(QMenu& shown);

  QTimer watch_;
  int replayOverMs_ = 0;
  QString takeoffCancel_;
  QString pdfFile_;
  std::deque<std::pair<QString, DialogSteps>> answers_;
};

}  // namespace tallyfox::host
