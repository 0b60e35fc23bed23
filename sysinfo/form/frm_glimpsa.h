#pragma once
// The support program's one window: six pages of facts about this machine
// (system, Excel, Acrobat, the file server's stack size, the documents
// folders, the imaging kernels), chosen with a row of radio buttons, and Send,
// which posts them all as one text to the maker's server when Alt is held.
// Every fact comes from the machine (SystemFacts); what a Linux machine does
// not have reads "not applicable" or stays unchecked, and nothing is written
// but the placement in the user's "Utilities.ini".

#include "platform/ui/form.h"
#include "sysinfo/facts/system_facts.h"

#include <QMap>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace tallyfox {

class TFormPosSaver;
class TJebSaver;

// The settings file of the support utilities: the documents folder +
// "/Quenbridge/Common/Utilities.ini".
QString UtilitiesIniPath();

class Tfrm_Glimpsa : public ui::Form {
 public:
  explicit Tfrm_Glimpsa(sysinfo::SystemFacts facts, QWidget* parent = nullptr);

  // The report Send posts: CR LF lines of the shown facts.
  QString SystemReport() const;

  QFrame* Panel11;
  QButtonGroup* fcButtonGroup1;
  QToolButton* btnSystem;
  QToolButton* btnExcel;
  QToolButton* btnAcrobat;
  QToolButton* btnRPCStack;
  QToolButton* btnINIPaths;
  QToolButton* btnLEAD;
  QFrame* PanelBtn;
  QPushButton* BitBtn1;
  QPushButton* btnRefresh;
  QPushButton* btnClose;
  QStackedWidget* Pages;

  QWidget* pnlSystem;
  QLineEdit* Edit6;
  QCheckBox* cb64bit;
  QCheckBox* cb32bit;
  QLineEdit* Edit7;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QLineEdit* Edit13;
  QLineEdit* Edit14;

  QWidget* pnlExcel;
  QCheckBox* cbExcel;
  QFrame* Panel17;
  QLabel* lblExcelVersion;
  QCheckBox* cbExcel32;
  QCheckBox* cbExcel64;

  QWidget* pnlAcrobat;
  QCheckBox* cbAcrobat;
  QLabel* Label10;
  QLineEdit* Edit10;
  QLabel* Label11;
  QLineEdit* Edit11;
  QLabel* Label12;
  QLineEdit* Edit12;

  QWidget* pnlRPCStack;
  QCheckBox* cbRPCExists;
  QLineEdit* edtRPCStackSize;
  QPushButton* btnUpdRPC;

  QWidget* pnlINIPaths;
  QLineEdit* Edit15;
  QLineEdit* Edit16;

  QWidget* pnlLEADTools;
  QCheckBox* cbLEAD32;
  QLineEdit* Edit17;
  QCheckBox* cbLEAD64;
  QLineEdit* Edit18;

  TFormPosSaver* FormPosSaver1;
  TJebSaver* JebSaver4;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTopBar();
  void BuildButtons();
  void BuildPages();
  QWidget* BuildSystemPage();
  QWidget* BuildExcelPage();
  QWidget* BuildAcrobatPage();
  QWidget* BuildRPCStackPage();
  QWidget* BuildINIPathsPage();
  QWidget* BuildLEADToolsPage();
  // A read-only edit named `name` whose label (kept for the report) reads `caption`.
  QLineEdit* Field(const QString& caption, const char* name, QWidget* page);
  // The label of `edit` at `column` of `row`, the edit beside it.
  void AddField(QGridLayout* grid, int row, int column, QLineEdit* edit);
  QString Item(const QLineEdit* edit) const;

  void FormCreate();
  void JebSaver4Restoring();
  void JebSaver4Saving();
  void ShowPage(QWidget* page);
  void ShowStarts();
  void GatherSystemInfo();
  void BitBtn1Click();
  void SendReport();

  sysinfo::SystemFacts fFacts;
  QString fThemeName;
  QMap<const QLineEdit*, QLabel*> fLabels;
  Qt::KeyboardModifiers fClickModifiers = Qt::NoModifier;
};

}  // namespace tallyfox
