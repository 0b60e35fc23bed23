#include "takeoff/excel/dig_ctrl_xl_base.h"

#include "platform/text/rounding.h"
#include "platform/ui/exception_boundary.h"
#include "foundation/controls/paint_box.h"
#include "takeoff/excel/registration.h"
#include "takeoff/excel/status_texts.h"
#include "takeoff/window/menu_item_rules.h"
#include "takeoff/window/ribbon_pictures.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace tallyfox {

TfrmDigCtrl_xl_base::TfrmDigCtrl_xl_base(QWidget* parent)
    : TfrmDigCtrl_VB(parent), fDrawList(Warnings()) {
  PaintBox1 = new TPaintBox(pnlMain);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  static_cast<QBoxLayout*>(pnlMain->layout())->addWidget(PaintBox1, 1);
  PaintBox1->OnResize = [this] {
    fDrawList.SetPaintBox(&PaintBox1->Canvas());
    FitView();
  };
  fDrawList.SetPaintBox(&PaintBox1->Canvas());
  fDrawList.SetStyleControl(&JebStyleSet1());
  fDrawList.OnGetPointText = [this](int StyleIndex, QString& sPointText, TJebCanvasDrawList*) {
    sPointText = JebStyleSet1().GetPointText(StyleIndex);
  };
  FollowStyleEvents();
  fDrawList.OnChangeLastPoint = [this](TJebCustomDrawList*) { UpdateControls(); };
  fDrawList.OnStatusChange = [this](TJebCustomDrawList*) { UpdateControls(); };
  SetDrawList(&fDrawList);

  actSuspendDrawing = new QAction(QStringLiteral("Suspend Takeoff"), this);
  actSuspendDrawing->setObjectName(QStringLiteral("actSuspendDrawing"));
  actSuspendDrawing->setIcon(RibbonPicture(TRibbonPicture::Suspend));
  addAction(actSuspendDrawing);
  connect(actSuspendDrawing, &QAction::triggered, this, [this] { ui::Guarded([this] { actSuspendDrawingExecute(); }); });
  actResumeDrawing->setText(QStringLiteral("Resume Takeoff"));
  agbResume = findChild<QToolButton*>(QStringLiteral("btnResumeDrawing"));

  popViewSuspendTakeoff = new QAction(actResumeDrawing->text(), this);
  popViewSuspendTakeoff->setObjectName(QStringLiteral("popViewSuspendTakeoff"));
  InsertPopupItem(0, popViewSuspendTakeoff);
  connect(popViewSuspendTakeoff, &QAction::triggered, this, [this] {
    ui::Guarded([this] { (ResumeDown() ? actSuspendDrawing : actResumeDrawing)->trigger(); });
  });

  sbDigitizerX = new QLabel(sbDigitizer);
  sbDigitizerX->setObjectName(QStringLiteral("sbDigitizerX"));
  sbDigitizerY = new QLabel(sbDigitizer);
  sbDigitizerY->setObjectName(QStringLiteral("sbDigitizerY"));
  const int panelWidth = fontMetrics().horizontalAdvance(QStringLiteral("X Pos: 000000000"));
  for (QLabel* panel : {sbDigitizerX, sbDigitizerY}) {
    panel->setMinimumWidth(panelWidth);
    sbDigitizer->addPermanentWidget(panel);
  }
  FollowBaseActions();
  CreateMenuRules();
  PopUpOnTheDrawing();
}

// A right-click or the menu key on the drawing opens the view popup while
// it may pop up (the window enables it for a loaded tablet driver).
void TfrmDigCtrl_xl_base::PopUpOnTheDrawing() {
  PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  PaintBox1->setFocusPolicy(Qt::ClickFocus);
  connect(PaintBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    ui::Guarded([&] {
      if (popView->isEnabled()) popView->popup(PaintBox1->mapToGlobal(position));
    });
  });
}

TfrmDigCtrl_xl_base::~TfrmDigCtrl_xl_base() { SetDrawList(nullptr); }

// The figure commands keep the tablet enabled unless the takeoff is
// suspended; resuming enables it.
void TfrmDigCtrl_xl_base::FollowBaseActions() {
  for (QAction* action : {actArc, actCircle, actRectangle, actCloseArea_EndLine, actDeleteLast, actNegative,
                          actPositive}) {
    connect(action, &QAction::triggered, this, [this] { ui::Guarded([this] { EnableTablet(ResumeDown()); }); });
  }
  connect(actResumeDrawing, &QAction::triggered, this, [this] { fWasDigitizing = false; });
}

// The Edit menu offers Resume Drawing and, only in an area, Negative; an
// edited comment is drawn anew, and View Takeoff All or Current fits the
// view afresh.
void TfrmDigCtrl_xl_base::CreateMenuRules() {
  mnuEdit->addAction(actResumeDrawing);
  connect(mnuEdit, &QMenu::aboutToShow, this, [this] {
    if (TabletAction() != taArea) {
      for (QAction* negative : {actNegative, actPositive}) DisableWhileMenuOpen(*mnuEdit, *negative);
    }
  });
  connect(popViewEdit, &QAction::triggered, this, [this] { Repaint(); });
  for (QAction* item : {mnuViewAll, mnuViewCurrent}) connect(item, &QAction::triggered, this, [this] { FitView(); });
}

void TfrmDigCtrl_xl_base::ShowStyleName() {
  sbInfoPanels[0]->setText(DrawingStatusText(fDrawList.UseDrawings, fDrawList.DrawingName()));
  sbInfoPanels[2]->setText(RoundingStatusText(fDrawList.Units(), fDrawList.Rounding(), fDrawList.RoundUp()));
  TfrmDigCtrl_VB::ShowStyleName();
}

void TfrmDigCtrl_xl_base::actSelectObjectExecute() {
  TfrmDigCtrl_VB::actSelectObjectExecute();
  EnableTablet(true);
}

TJebRealPoint TfrmDigCtrl_xl_base::TabletToDrawing(double X, double Y) const {
  return tallyfox::TabletToDrawing({X, Y}, fDrawList.Registered(), fDrawList.Origin(), fDrawList.Skew());
}

void TfrmDigCtrl_xl_base::ShowPrompt(const QString& prompt) { sbDigitizerPrompt->setText(prompt); }

void TfrmDigCtrl_xl_base::SetCursorPos(double X, double Y) {
  const TJebRealPoint p = TabletToDrawing(X, Y);
  // When nothing but the mark was drawn since the last move, only where the
  // mark was and where it is now is painted again.
  const gfx::Canvas& canvas = std::as_const(*PaintBox1).Canvas();
  const bool onlyTheMarkMoves = canvas.Generation() == fGenerationAfterCursor;
  if (onlyTheMarkMoves) PaintBox1->update(fDrawList.CursorRect());
  fDrawList.SetCursor(p.X, p.Y);
  if (onlyTheMarkMoves) {
    PaintBox1->update(fDrawList.CursorRect());
  } else {
    PaintBox1->update();
  }
  fGenerationAfterCursor = canvas.Generation();
  sbDigitizerX->setText(QStringLiteral("X Pos: ") + QString::number(text::RoundHalfEven(X), 'f', 0));
  sbDigitizerY->setText(QStringLiteral("Y Pos: ") + QString::number(text::RoundHalfEven(Y), 'f', 0));
}

void TfrmDigCtrl_xl_base::PaintWhatIsDrawn(const std::function<void()>& handle) {
  const auto generation = [this] { return std::as_const(*PaintBox1).Canvas().Generation(); };
  const std::uint64_t before = generation();
  handle();
  if (generation() != before) PaintBox1->repaint();
}

void TfrmDigCtrl_xl_base::SetResumeAction(bool open) {
  QAction* const action = open ? actSuspendDrawing : actResumeDrawing;
  if (agbResume) {
    agbResume->setDefaultAction(action);
    agbResume->setDown(open);
    agbResume->setText(QString());
  }
  popViewSuspendTakeoff->setText(action->text());
}

bool TfrmDigCtrl_xl_base::ResumeDown() const { return agbResume && agbResume->isDown(); }

void TfrmDigCtrl_xl_base::actSuspendDrawingExecute() {
  EnableTablet(false);
  SetResumeAction(false);
}

void TfrmDigCtrl_xl_base::UseFallbackAxes() {
  fFallbackX.axUnits = 1;
  fFallbackY.axUnits = 1;
  fDrawList.SetXAxis(&fFallbackX);
  fDrawList.SetYAxis(&fFallbackY);
  fDrawList.SetXRes(1000);
  fDrawList.SetYRes(1000);
}

// The cell may have been loaded, and the view fitted, while the window was
// hidden at another size: each show fits what the takeoff holds afresh.
void TfrmDigCtrl_xl_base::FormShow() {
  TfrmDigCtrl_VB::FormShow();
  FitView();
}

void TfrmDigCtrl_xl_base::FitView() {
  fDrawList.SetDrawScale(0);
  Repaint();
}

void TfrmDigCtrl_xl_base::Repaint() {
  if (TabletAction() == taPrint) {
    fDrawList.Preview();
  } else {
    fDrawList.Draw();
  }
  PaintBox1->update();
}

}  // namespace tallyfox
