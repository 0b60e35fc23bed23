#pragma once
// Modal dialogs with nobody to answer them (script mode without a display):
// every modal dialog but the takeoff window, which the tablet drives, is
// cancelled as soon as it is shown, and its name written to standard error;
// a print preview asked to write a PDF (PrintToPdf) writes it first.
// A takeoff window still open when a replayed tablet session has played its
// last record (kReplayEndedProperty) would wait for ever: it is cancelled
// once the session has been over for kReplayGraceMs.

#include <QObject>
#include <QString>
#include <QTimer>

namespace tallyfox::host {

class UnattendedDialogs : public QObject {
 public:
  static constexpr int kReplayGraceMs = 500;

  // Watches every window of the application.
  UnattendedDialogs();
  ~UnattendedDialogs() override;

  // The next print preview writes `file`.
  void PrintToPdf(const QString& file);

  // Why the last takeoff window was cancelled, once; empty when it was not.
  QString TakeTakeoffCancel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckTakeoff();

  QTimer watch_;
  int replayOverMs_ = 0;
  QString takeoffCancel_;
  QString pdfFile_;
};

}  // namespace tallyfox::host
