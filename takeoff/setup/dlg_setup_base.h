#pragma once
// The setup dialog's general pages: options and project defaults, the
// takeoff window's options, styles, reports and themes. The product's dialog
// (dlg_tfx_setup.h) adds the digitizer pages; the caller writes every
// property, shows the dialog and on OK reads them back.

#include "foundation/dialogs/dlg_base.h"
#include "model/styles/jeb_style_set.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tallyfox {

class TfrmStyleSet;
class TRadioChoice;

namespace ui {
class ImageList;
}

class TdlgSetup_Base : public TdlgBase {
 public:
  // Another style file was applied: the handler answers with its set list.
  using TStyleFileChangeEvent =
      std::function<void(const QString& NewStyleFile, TStyleStringList*& NewSetList, QObject* Sender)>;
  using TNotifyEvent = std::function<void(QObject* Sender)>;

  explicit TdlgSetup_Base(QWidget* parent = nullptr);

  // ---- Properties (each reads and writes its control)
  bool UseStyles() const;
  virtual void SetUseStyles(bool use);
  bool ShareStyles() const;
  void SetShareStyles(bool share);
  bool AllowWriting() const;
  void SetAllowWriting(bool allow);
  QString StyleFile() const;
  // Also records it as the applied style file.
  void SetStyleFile(const QString& file);
  TStyleStringList* SetList() const;
  void SetSetList(TStyleStringList* list);
  void SetStyleImages(const ui::ImageList* images);
  void SetImages(const ui::ImageList* images);
  bool FastMode() const;
  void SetFastMode(bool fast);
  bool AutoUpdate() const;
  void SetAutoUpdate(bool autoUpdate);
  bool AutomaticV5Conversion() const;
  void SetAutomaticV5Conversion(bool convert);
  // A units code; an unknown one shows no choice and reads back as written.
  int DefaultUnits() const;
  void SetDefaultUnits(int units);
  // A rounding code of DefaultUnits; an unknown one shows no choice and
  // reads back as written until the user picks an entry.
  int DefaultLengthRounding() const;
  void SetDefaultLengthRounding(int code);
  bool DefaultRoundUp() const;
  void SetDefaultRoundUp(bool roundUp);
  bool UseDualScaleDefault() const;
  void SetUseDualScaleDefault(bool use);
  bool DualScaleDefault() const;
  void SetDualScaleDefault(bool dual);
  bool TakeoffCurrent() const;
  void SetTakeoffCurrent(bool current);
  bool ShowAll() const;
  void SetShowAll(bool all);
  bool ShowStylePanel() const;
  void SetShowStylePanel(bool show);
  bool AutoHideStylePanel() const;
  void SetAutoHideStylePanel(bool hide);
  bool ShowRoundingToolbar() const;
  void SetShowRoundingToolbar(bool show);
  bool ShowSnapToolbar() const;
  void SetShowSnapToolbar(bool show);
  QString ReportTitle1() const;
  void SetReportTitle1(const QString& title);
  QString ReportTitle2() const;
  void SetReportTitle2(const QString& title);
  QString ReportTitle3() const;
  void SetReportTitle3(const QString& title);
  bool OnlyShowTitleNew() const;
  void SetOnlyShowTitleNew(bool only);
  bool PrintStyle_2nd() const;
  void SetPrintStyle_2nd(bool print);
  bool CompressPDF() const;
  void SetCompressPDF(bool compress);
  // Always false.
  bool PrintMetaFiles() const { return false; }
  void SetPrintMetaFiles(bool print);
  // Writing selects the entry of that name (none when absent) and makes it
  // the chosen theme; reading gives the theme last chosen.
  QString ThemeName() const { return fThemeName; }
  void SetThemeName(const QString& name);
  TNotifyEvent OnEditMenuShortcuts;
  TStyleFileChangeEvent OnChangeStyleFile;

  // The default style file: "StyleSets.ini" in "Quenbridge/Tallyfox XL" of
  // the public documents folder.
  static QString DefaultStyleFile();

  // ---- Controls
  QTabWidget* pcSetup;
  QWidget* tsOptions;
  QWidget* tsProject;
  QWidget* tsTakeoffWindow;
  QWidget* tsStyles;
  QWidget* tsReports;
  QWidget* tsThemes;
  QCheckBox* chkAutoUpdate;
  QCheckBox* chkFastMode;
  QCheckBox* chkAutoConvert;
  TRadioChoice* rgDefaultUnits;
  QCheckBox* chkUseStyles;
  QWidget* pnlStyles;
  QCheckBox* chkShareStyles;
  QCheckBox* chkAllowWriting;
  QLineEdit* edtStyleFile;
  QPushButton* btnBrowseStyleFile;
  QPushButton* btnDefaultStyleFile;
  QCheckBox* chkUseDualScale;
  TRadioChoice* rgDualScale;
  QComboBox* cbLengthRounding;
  QCheckBox* chkRoundUp;
  QCheckBox* chkShowStylePanel;
  QCheckBox* chkAutoHideStylePanel;
  QCheckBox* chkShowRoundingToolbar;
  QCheckBox* chkShowSnapToolbar;
  TRadioChoice* rgTakeoff;
  QPushButton* btnEditShortcuts;
  TfrmStyleSet* frmStyleSet1;
  QLineEdit* edtReportTitle[3];
  QCheckBox* chkOnlyShowTitleNew;
  QCheckBox* chkPrintStyle2nd;
  QCheckBox* chkCompressPDF;
  QCheckBox* chkPrintMetaFiles;
  QListWidget* lbThemes;
  QPushButton* btnDefault;
  QPushButton* btnRec;
  QPushButton* btnApply;
  QPushButton* btnHelp;

 protected:
  // The product name the messages use.
  QString fAppName;
  bool fActivated = false;

  // Shows the pages, then activates the form (the Options page, the styles
  // rule, the page-change step).
  void FormShow() override;
  // The pages are filled for showing, before the activation.
  virtual void PagesShown();
  // The page control's page changed; runs the help-context rule.
  virtual void PageChanged();
  // Before the page changes away from `page`.
  virtual void PageChanging(QWidget* page);
  // OK was clicked: false keeps the dialog open.
  virtual bool AcceptOk();
  virtual void DefaultClick();
  // Connects a click through the exception boundary.
  void OnClick(QAbstractButton* button, std::function<void()> click);
  // A page's layout, with its help context.
  QWidget* AddPage(const QString& caption, const char* name, int helpContext);
  void RunStylesRule();

 private:
  void CreateOptionsPage();
  void CreateProjectPage();
  void CreateTakeoffWindowPage();
  void CreateReportsPage();
  void CreateButtonColumn();
  void FillThemes();
  void BrowseStyleFile();
  void ApplyStyleFile();
  void DefaultUnitsClick();
  void FastModeToggled(bool checked);
  void ThemeClicked(int row);
  void ApplyTheme();
  void HelpClick();

  QString fStyleFile;
  QString fThemeName;
  bool fThemeChanging = false;
  int fStoredUnits = 1;
  int fStoredRounding = 0;
  QWidget* fCurrentPage = nullptr;
  QWidget* pnlButtons;
};

}  // namespace tallyfox
