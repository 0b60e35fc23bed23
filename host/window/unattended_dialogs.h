#pragma once
// Modal dialogs with nobody to answer them (script mode without a display):
// every modal dialog but the takeoff window, which the tablet drives, is
// cancelled as soon as it is shown, and its name written to standard error.

#include <QObject>
#include <QString>

namespace tallyfox::host {

class UnattendedDialogs : public QObject {
 public:
  // Watches every window of the application.
  UnattendedDialogs();
  ~UnattendedDialogs() override;

  // The next print preview writes `file`.
  void PrintToPdf(const QString& file);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString pdfFile_;
};

}  // namespace tallyfox::host
