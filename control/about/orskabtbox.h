#pragma once
// The product's about box: the base box with the versions of the add-in and
// of the control, the maker's name and address, and a Send button that posts
// the version report to the maker's server when Alt is held.

#include "control/about/jebabtbox_base.h"

#include <QByteArray>

namespace tallyfox {

class TOrskAbout_Dlg : public TJebAbout_Base_Dlg {
 public:
  explicit TOrskAbout_Dlg(QWidget* parent = nullptr);

  QString XLAVersion;
  TNotifyEvent OnMailVersion;

  // The texts of lblP1, lblV1, lblP2, lblV2 while shown, else empty.
  QString File1Name() const;
  QString File1Version() const;
  QString File2Name() const;
  QString File2Version() const;

  QLabel* lblP1 = nullptr;
  QLabel* lblV1 = nullptr;
  QLabel* lblP2 = nullptr;
  QLabel* lblV2 = nullptr;
  QLabel* lblCompany = nullptr;
  QLabel* lblStreet = nullptr;
  QLabel* lblTown = nullptr;
  QLabel* Picture = nullptr;
  QPushButton* btnMail = nullptr;

 protected:
  // The file lines, then the base's product version.
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Panel1Resize() override {}
  void ProgramIconDblClick() override {}
  void FormResize() override;

 private:
  void btnMailClick();
  Qt::KeyboardModifiers fClickModifiers;
};

class TOrskAboutBox : public TJebAboutBox_Base {
 public:
  explicit TOrskAboutBox(QObject* owner = nullptr);

  QString AppName;
  QString XLAVersion;
  // The server the version report goes to ("host[:port]" or "https://host[:port]").
  QByteArray ReportServer;

  // Runs the dialog modally; it is freed afterwards, also when showing raises.
  void execute() override;

 private:
  void MailVersion();
};

// The version report: the XML lines, each ending in CR LF, "n/a" for both
// fields of a file without a name.
QString VersionReport(const QString& AppName, const QString& File1Name, const QString& File1Version,
                      const QString& File2Name, const QString& File2Version);

}  // namespace tallyfox
