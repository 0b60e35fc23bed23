#pragma once
// The style legend: TdlgStyleLegend is the small window, kept on top, with
// one row per style the cells use (a preview and the caption);
// TStyleLegendDlg holds its settings, creates it, fills it and frees it.

#include <QPointer>

#include <vector>

#include "foundation/dialogs/dlg_base.h"
#include "foundation/dialogs/jeb_base_dlg.h"
#include "model/styles/style_legend_scan.h"
#include "takeoff/styles/style_widgets.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tallyfox {

class TdlgStyleLegend : public TdlgBase {
 public:
  explicit TdlgStyleLegend(QWidget* parent = nullptr);

  // Adds a row for each style of the cells not given one yet.
  void RefreshRows(TJebCustomCellList* CellList);
  // Removes every row; the styles shown stay shown.
  void ClearRows();
  // The rows' panels, in order.
  std::vector<QWidget*> Rows() const;
  const TStyleLegendScan& Shown() const { return fShown; }

  TJebStyleSet* Styleset = nullptr;
  // Raised whenever the window closes, however it was closed.
  TStyleNotifyEvent OnCloseDialog;

  // Set in the constructor's body: the form's event filter may look at
  // them while they are being made.
  QScrollArea* sbStyles = nullptr;
  QWidget* pnlBottom = nullptr;
  QPushButton* btnClose = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddRow(const TStyleLegendRow& row);

  TStyleLegendScan fShown;
  QWidget* fRows = nullptr;
  QVBoxLayout* fRowLayout = nullptr;
};

class TStyleLegendDlg : public TJebBaseDlg, public IStyleLegend {
 public:
  explicit TStyleLegendDlg(QObject* owner = nullptr);
  ~TStyleLegendDlg() override;

  void StyleLegendOpen(TJebCustomCellList* CellList, QWidget* AOwner) override;
  void StyleLegendRefresh(TJebCustomCellList* CellList) override;
  void StyleLegendClear() override;
  void StyleLegendClose() override;
  void StyleLegendHide() override;
  void StyleLegendRestore() override;
  bool LegendVisible() const override { return !fForm.isNull(); }
  QWidget* LegendForm() const override { return fForm; }
  TdlgStyleLegend* Form() const { return fForm; }

  void SetStyleset(TJebStyleSet* Styleset) override { fStyleset = Styleset; }
  TJebStyleSet* Styleset() const { return fStyleset; }
  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& Caption) override { fCaption = Caption; }
  void SetHelpContext(int Context) override { TJebBaseDlg::SetHelpContext(Context); }
  void SetINIFile(const QString& File) override { TJebBaseDlg::SetINIFile(File); }
  void SetINISection(const QString& Section) override { TJebBaseDlg::SetINISection(Section); }
  void SetRegKey(const QString& Key) override { TJebBaseDlg::SetRegKey(Key); }
  void SetUseRegistry(bool Use) override { TJebBaseDlg::SetUseRegistry(Use); }

 private:
  // The window closed itself: the reference goes, then OnDialogClose.
  void FormClosed();
  // Closes the window without raising OnDialogClose and frees it later.
  void CloseForm();

  QPointer<TdlgStyleLegend> fForm;
  TJebStyleSet* fStyleset = nullptr;
  QString fCaption;
};

}  // namespace tallyfox
