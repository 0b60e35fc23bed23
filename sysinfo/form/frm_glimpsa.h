#pragma once
// The support program's one window: six pages of facts about this machine
// (system, Excel, Acrobat, the file server's stack size, the documents
// folders, the imaging kernels), chosen with a row of radio buttons, and Send,
// which posts them all as one text to the maker's server when Alt or Shift
// is held (Shift+Space from the keyboard).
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

  // Null until built: the form's event filter may run before.
  QFrame* Panel11 = nullptr;
  QButtonGroup* fcButtonGroup1 = nullptr;
  QToolButton* btnSystem = nullptr;
  QToolButton* btnExcel = nullptr;
  QToolButton* btnAcrobat = nullptr;
  QToolButton* btnRPCStack = nullptr;
  QToolButton* btnINIPaths = nullptr;
  QToolButton* btnLEAD = nullptr;
  QFrame* PanelBtn = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* btnRefresh = nullptr;
  QPushButton* btnClose = nullptr;
  QStackedWidget* Pages = nullptr;

  QWidget* pnlSystem = nullptr;
  QLineEdit* Edit6 = nullptr;
  QCheckBox* cb64bit = nullptr;
  QCheckBox* cb32bit = nullptr;
  QLineEdit* Edit7 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QLineEdit* Edit9 = nullptr;
  QLineEdit* Edit13 = nullptr;
  QLineEdit* Edit14 = nullptr;

  QWidget* pnlExcel = nullptr;
  QCheckBox* cbExcel = nullptr;
  QFrame* Panel17 = nullptr;
  QLabel* lblExcelVersion = nullptr;
  QCheckBox* cbExcel32 = nullptr;
  QCheckBox* cbExcel64 = nullptr;

  QWidget* pnlAcrobat = nullptr;
  QCheckBox* cbAcrobat = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* Edit10 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit11 = nullptr;
  QLabel* Label12 = nullptr;
  QLineEdit* Edit12 = nullptr;

  QWidget* pnlRPCStack = nullptr;
  QCheckBox* cbRPCExists = nullptr;
  QLineEdit* edtRPCStackSize = nullptr;
  QPushButton* btnUpdRPC = nullptr;

  QWidget* pnlINIPaths = nullptr;
  QLineEdit* Edit15 = nullptr;
  QLineEdit* Edit16 = nullptr;

  QWidget* pnlLEADTools = nullptr;
  QCheckBox* cbLEAD32 = nullptr;
  QLineEdit* Edit17 = nullptr;
  QCheckBox* cbLEAD64 = nullptr;
  QLineEdit* Edit18 = nullptr;

  TFormPosSaver* FormPosSaver1 = nullptr;
  TJebSaver* JebSaver4 = nullptr;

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
