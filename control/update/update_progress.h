#pragma once
// The download progress window of the web update: the installer's name, a
// gauge in KB (1,000 bytes, as the server announces sizes) and "Downloaded N
// of M KB.", and a Cancel button that the download's status handler reads
// through Cancelled. Closing the window (its close button, Esc) cancels too.

#include "platform/ui/form.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tallyfox {

class Tfrm_UpdateProgress : public ui::Form {
 public:
  explicit Tfrm_UpdateProgress(QWidget* parent = nullptr);

  QString FileName() const;
  void SetFileName(const QString& value);
  int FileSize() const;
  // A positive size becomes the gauge's maximum.
  void SetFileSize(int value);
  int Progress() const;
  // Moves the gauge to `value` KB, writes "Downloaded N of M KB." and lets
  // pending messages run.
  void SetProgress(int value);
  bool Cancelled() const { return fCancelled; }
  void reject() override;

  QLabel* lblFileName = nullptr;
  QLabel* lblProgress = nullptr;
  QFrame* pnlProgress = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool fCancelled = false;
};

}  // namespace tallyfox
