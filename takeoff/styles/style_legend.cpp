/*
 * Shows a non-modal legend window with one row per style inside a scroll area, and a wrapper that
 * creates, refreshes and closes it. RefreshRows appends the rows that fShown.NewRows returns above
 * a trailing stretch, and ClearRows deletes the rows. TStyleLegendDlg holds at most one form in
 * fForm. Closing from either side clears fForm before the form is deleted later, and only a close
 * that starts from the form raises OnDialogClose.
 */
#include "takeoff/styles/style_legend.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/exception_boundary.h"
#include "takeoff/styles/style_example_panel.h"

namespace tallyfox {
namespace {

constexpr int kBottomHeight = 31;
constexpr int kRowHeight = 74;
constexpr int kRowBorder = 4;
constexpr int kRowSpacing = 5;
constexpr int kExampleWidth = 112;

}  // namespace

// ---- TdlgStyleLegend

TdlgStyleLegend::TdlgStyleLegend(QWidget* parent) : TdlgBase(parent) {
  sbStyles = new QScrollArea(this);
  pnlBottom = new QWidget(this);
  btnClose = new QPushButton(QStringLiteral("&Close"), pnlBottom);
  fRows = new QWidget;
  fRowLayout = new QVBoxLayout(fRows);
  setObjectName(QStringLiteral("dlgStyleLegend"));
  setWindowTitle(QStringLiteral("Style Legend"));
  // A tool window on top of its owner, with minimise and maximise.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setMinimumSize(300, 160);
  // The base dialog's OK and Cancel are hidden and no cancel button is set; btnClose closes the
  // window instead.
  btnOK->hide();
  btnCancel->hide();
  SetCancelButton(nullptr);
  btnCancel->setDefault(false);

  sbStyles->setObjectName(QStringLiteral("sbStyles"));
  sbStyles->setWidgetResizable(true);
  fRowLayout->setContentsMargins(0, 0, 0, 0);
  fRowLayout->setSpacing(kRowSpacing);
  // The stretch stays as the last item; rows are inserted before it, so they stay packed at the
  // top.
  fRowLayout->addStretch();
  sbStyles->setWidget(fRows);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  pnlBottom->setFixedHeight(kBottomHeight);
  pnlBottom->installEventFilter(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setFixedSize(81, 25);
  connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sbStyles, 1);
  layout->addWidget(pnlBottom);

  PosSaver->SetIniSection(QStringLiteral("Style Legend"));
  PosSaver->SetUsePlacement(false);
  PosSaver->SetDefaultWidth(300);
  PosSaver->SetDefaultHeight(160);
  resize(300, 160);
  AddCloseHook([this] {
    if (OnCloseDialog) OnCloseDialog(this);
  });
}

bool TdlgStyleLegend::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlBottom && event->type() == QEvent::Resize)
    btnClose->move((pnlBottom->width() - btnClose->width()) / 2, (pnlBottom->height() - btnClose->height()) / 2);
  return TdlgBase::eventFilter(watched, event);
}

void TdlgStyleLegend::RefreshRows(TJebCustomCellList* CellList) {
  // Nothing is done until both a cell list and a style set are given.
  if (!CellList || !Styleset) return;
  for (const TStyleLegendRow& row : fShown.NewRows(*CellList, *Styleset)) AddRow(row);
  sbStyles->widget()->update();
}

void TdlgStyleLegend::AddRow(const TStyleLegendRow& row) {
  auto* panel = new QWidget(fRows);
  panel->setObjectName(QStringLiteral("pnlRow"));
  panel->setFixedHeight(kRowHeight);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(kRowBorder, kRowBorder, kRowBorder, kRowBorder);
  auto* example = new TJebStyleExamplePanel(panel);
  example->setObjectName(QStringLiteral("JebStyleExample"));
  example->setFixedWidth(kExampleWidth);
  example->FillStyle = row.Style.FillStyle;
  example->LineColor = row.Style.LineColor;
  example->LineStyle = row.Style.LineStyle;
  example->LineWidth = row.Style.LineWidth;
  example->PointStyle = row.Style.PointStyle;
  // As the printed legend does, a custom symbol shows its text.
  example->PointText = row.Style.PointText;
  // The handler passes the panel itself as Sender; the style fields are set once here, so no
  // fill-in handler is needed.
  example->OnPaint = [example] { example->PaintStyle(example); };
  auto* caption = new QLabel(row.Caption, panel);
  caption->setObjectName(QStringLiteral("lblCaption"));
  caption->setWordWrap(true);
  caption->setContentsMargins(kRowBorder, kRowBorder, kRowBorder, kRowBorder);
  layout->addWidget(example);
  layout->addWidget(caption, 1);
  // count() - 1 is the stretch's position, so the new row goes last among the rows.
  fRowLayout->insertWidget(fRowLayout->count() - 1, panel);
}

void TdlgStyleLegend::ClearRows() {
  // The rows are collected first, because deleting a widget takes it out of the layout being
  // walked.
  for (QWidget* row : Rows()) delete row;
}

std::vector<QWidget*> TdlgStyleLegend::Rows() const {
  std::vector<QWidget*> rows;
  for (int i = 0; i < fRowLayout->count(); ++i) {
    // The stretch item has no widget and is skipped.
    if (QWidget* row = fRowLayout->itemAt(i)->widget()) rows.push_back(row);
  }
  return rows;
}

// ---- TStyleLegendDlg

TStyleLegendDlg::TStyleLegendDlg(QObject* owner) : TJebBaseDlg(owner) {}

TStyleLegendDlg::~TStyleLegendDlg() { CloseForm(); }

void TStyleLegendDlg::StyleLegendOpen(TJebCustomCellList* CellList, QWidget* AOwner) {
  // The form is made once and reused; AOwner only matters on the first open.
  if (!fForm) fForm = new TdlgStyleLegend(AOwner);
  TdlgStyleLegend& form = *fForm;
  form.setWindowTitle(fCaption);
  form.SetHelpContext(HelpContext());
  form.SetINIFile(INIFile());
  form.SetINISection(INISection());
  form.SetRegKey(RegKey());
  // Set on every open, because CloseForm and FormClosed clear it.
  form.OnCloseDialog = [this](QObject*) { FormClosed(); };
  form.Styleset = fStyleset;
  form.RefreshRows(CellList);
  form.show();
}

void TStyleLegendDlg::StyleLegendRefresh(TJebCustomCellList* CellList) {
  if (fForm) fForm->RefreshRows(CellList);
}

void TStyleLegendDlg::StyleLegendClear() {
  if (fForm) fForm->ClearRows();
}

void TStyleLegendDlg::StyleLegendClose() { CloseForm(); }

void TStyleLegendDlg::StyleLegendHide() { CloseForm(); }

void TStyleLegendDlg::StyleLegendRestore() {
  // Clears both the minimised and the maximised flags, bringing the window back to its normal
  // size.
  if (fForm) fForm->setWindowState(fForm->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void TStyleLegendDlg::CloseForm() {
  if (!fForm) return;
  TdlgStyleLegend* form = fForm;
  // fForm and the close handler are cleared before close(), so the close hook does not reach
  // FormClosed or raise OnDialogClose.
  fForm = nullptr;
  form->OnCloseDialog = nullptr;
  form->close();
  form->deleteLater();
}

void TStyleLegendDlg::FormClosed() {
  TdlgStyleLegend* form = fForm;
  if (!form) return;
  // fForm is cleared before OnDialogClose runs, so its handler sees no form; deleteLater is used
  // because this runs from the form's own close.
  fForm = nullptr;
  form->OnCloseDialog = nullptr;
  form->deleteLater();
  if (OnDialogClose) OnDialogClose(this);
}

}  // namespace tallyfox
