#pragma once
// The base about box: a component that creates its dialog each time it runs
// and copies its settings into it, and the dialog with the program's logo,
// its product version and a copyright line.

#include "platform/ui/form.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QFont;
class QFrame;
class QLabel;
class QPushButton;

namespace tallyfox {

class TJebGetVersionInfo;
using TNotifyEvent = std::function<void(QObject* Sender)>;

class TJebAbout_Base_Dlg : public ui::Form {
 public:
  explicit TJebAbout_Base_Dlg(QWidget* parent = nullptr);
  ~TJebAbout_Base_Dlg() override;

  QString ExeName;
  QString XLAName;
  TNotifyEvent OnDoubleClick;

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* labelVersion = nullptr;
  QLabel* lblCopyright = nullptr;
  QPushButton* OKButton = nullptr;
  TJebGetVersionInfo* GetVersionInfo1 = nullptr;

 protected:
  // The product version of ExeName into labelVersion.
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Stacks the version line under the icon and the copyright under it.
  virtual void Panel1Resize();
  // OnDoubleClick when assigned, else a message with the files' versions.
  virtual void ProgramIconDblClick();
  virtual void FormResize();
};

class TJebAboutBox_Base : public QObject {
 public:
  explicit TJebAboutBox_Base(QObject* owner = nullptr);
  ~TJebAboutBox_Base() override;

  QString Caption = QStringLiteral("About");
  QString CopyRight;
  QString ExeName;
  QString XLAName;
  TNotifyEvent OnDoubleClick;

  const QFont* Font() const { return fFont; }
  // A reference; also applied to an open dialog.
  void SetFont(const QFont* font);

  virtual void execute() = 0;

 protected:
  // Copies the settings into the open dialog: caption, font, double-click
  // handler, file names, "Copyright © " + CopyRight and the logo.
  void setupDialog();

  std::unique_ptr<TJebAbout_Base_Dlg> fAboutBox;

 private:
  const QFont* fFont = nullptr;
};

}  // namespace tallyfox
