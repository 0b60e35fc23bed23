#include "takeoff/excel/dig_ctrl_xl_base.h"

#include "platform/text/rounding.h"
#include "platform/ui/exception_boundary.h"
#include "foundation/controls/paint_box.h"
#include "foundation/controls/steady_label.h"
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
  // Whatever drew the takeoff anew (a deleted point, a cleared cell, a
  // change of view or style), from the puck, a key, the ribbon or a menu:
  // the whole view is painted again, so nothing deleted stays on screen.
  fDrawList.OnDrawn = [this](TJebCustomDrawList*) { ShowWholeCanvas(); };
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

  // The cursor's counts change at every packet: their panels keep the size
  // of the longest counts shown.
  sbDigitizerX = new TSteadyLabel({QStringLiteral("X Pos: 000000000"), QStringLiteral("Y Pos: 000000000")}, sbDigitizer);
  sbDigitizerX->setObjectName(QStringLiteral("sbDigitizerX"));
  sbDigitizerY = new TSteadyLabel({QStringLiteral("X Pos: 000000000"), QStringLiteral("Y Pos: 000000000")}, sbDigitizer);
  sbDigitizerY->setObjectName(QStringLiteral("sbDigitizerY"));
  for (QLabel* panel : {sbDigitizerX, sbDigitizerY}) sbDigitizer->addPermanentWidget(panel);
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
  // What else was drawn since the view was last painted, then where the
  // mark was and where it is now, each on its own: the box round both
  // would paint much of the view after a long move.
  PaintBox1->update(PaintBox1->Canvas().TakeDamage());
  const QRect markBefore = fDrawList.CursorRect();
  fDrawList.SetCursor(p.X, p.Y);
  PaintBox1->Canvas().TakeDamage();
  // A mark that stayed on its pixel has nothing to paint.
  if (fDrawList.CursorRect() != markBefore) {
    PaintBox1->update(markBefore);
    PaintBox1->update(fDrawList.CursorRect());
  }
  // Packet counts are 32-bit integers: formatted as integers, not as reals.
  const auto counts = [](double value) { return QString::number(static_cast<qint64>(text::RoundHalfEven(value))); };
  sbDigitizerX->setText(QStringLiteral("X Pos: ") + counts(X));
  sbDigitizerY->setText(QStringLiteral("Y Pos: ") + counts(Y));
}

void TfrmDigCtrl_xl_base::PaintWhatIsDrawn(const std::function<void()>& handle) {
  // Only the pixels drawn since the view was last painted (the packet's
  // segment, the cursor mark) are painted, by a posted paint: packets that
  // come faster than the screen is painted share one paint.
  handle();
  if (const QRect damage = PaintBox1->Canvas().TakeDamage(); !damage.isEmpty()) PaintBox1->update(damage);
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
    ShowWholeCanvas();
  } else {
    fDrawList.Draw();
  }
}

void TfrmDigCtrl_xl_base::ShowWholeCanvas() {
  PaintBox1->Canvas().TakeDamage();
  PaintBox1->update();
}

}  // namespace tallyfox
