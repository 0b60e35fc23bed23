#pragma once
// The download progress window of the web update: the installer's name, a
// gauge in KB and "Downloaded N of M KB.", and a Cancel button that the
// download's status handler reads through Cancelled.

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
  // Moves the gauge, writes "Downloaded N of M KB." and lets pending
  // messages run.
  void SetProgress(int value);
  bool Cancelled() const { return fCancelled; }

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
