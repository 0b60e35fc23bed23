/*
 * Base for dialogs fed by puck presses. The constructor stacks the instructions panel, a stretch
 * and the button panel, and AddBody inserts subclass panels above the stretch. FormShow takes the
 * tablet: it saves the window's handler and trace flag, opens a closed tablet, and installs a
 * handler that passes moved Point presses to PointDigitized. ReleaseTablet closes only what it
 * opened. GiveTabletBack restores what was saved. It is called from both FormClose and the
 * destructor, and fHoldsTablet makes the later call do nothing.
 */
#include "takeoff/scale/dlg_digitizer_base.h"

#include "platform/ui/exception_boundary.h"
#include "platform/ui/tablet_points_wait.h"
#include "takeoff/tablet/jeb_tablet_interface.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tallyfox {

namespace {
// Presses with any other Action value are ignored.
constexpr int kPointAction = 1;
constexpr int kButtonGap = 8;
}  // namespace

Tdlg_Digitizer_Base::Tdlg_Digitizer_Base(QWidget* parent)
    : TdlgBase(parent),
      pnlButtons(new QWidget(this)),
      pnlInstructions(new QWidget(this)),
      lblInstruction(new QLabel(pnlInstructions)),
      fLayout(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("dlg_Digitizer_Base"));
  setWindowTitle(QStringLiteral("Locate Command Template"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  pnlInstructions->setObjectName(QStringLiteral("pnlInstructions"));
  lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
  lblInstruction->setWordWrap(true);
  auto* instructions = new QVBoxLayout(pnlInstructions);
  instructions->addWidget(lblInstruction);

  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  // The panel's height leaves a gap of kButtonGap above and below the buttons.
  pnlButtons->setFixedHeight(btnOK->height() + 2 * kButtonGap);
  // The buttons are placed by hand, not by a layout: y is fixed here and x is set by
  // LayoutButtons.
  btnOK->setParent(pnlButtons);
  btnCancel->setParent(pnlButtons);
  btnOK->move(btnOK->x(), kButtonGap);
  btnCancel->move(btnCancel->x(), kButtonGap);
  setTabOrder(btnOK, btnCancel);
  // The filter lets the buttons follow the panel's width when it resizes.
  pnlButtons->installEventFilter(this);

  fLayout->setContentsMargins(0, 0, 0, 0);
  fLayout->addWidget(pnlInstructions);
  fLayout->addStretch();
  fLayout->addWidget(pnlButtons);
}

// count() - 2 is the slot just before the stretch. Starting from 3 items, the first body goes to
// index 1, the next to 2, so bodies appear in the order added.
void Tdlg_Digitizer_Base::AddBody(QWidget* panel) { fLayout->insertWidget(fLayout->count() - 2, panel); }

// Restores the window's handler even when the dialog is destroyed without FormClose.
Tdlg_Digitizer_Base::~Tdlg_Digitizer_Base() { GiveTabletBack(); }

// These pass straight through to TabletInterface, which must be set.
TJebButtonHandler* Tdlg_Digitizer_Base::ButtonHandler() const { return TabletInterface->ButtonHandler(); }
void Tdlg_Digitizer_Base::SetButtonHandler(TJebButtonHandler* handler) { TabletInterface->SetButtonHandler(handler); }
std::intptr_t Tdlg_Digitizer_Base::LibHandle() const { return TabletInterface->LibHandle(); }
std::int32_t Tdlg_Digitizer_Base::Resolution() const { return TabletInterface->Resolution(); }
void Tdlg_Digitizer_Base::SetResolution(std::int32_t resolution) { TabletInterface->SetResolution(resolution); }

void Tdlg_Digitizer_Base::FormShow() {
  TdlgBase::FormShow();
  TakeTablet();
  LayoutButtons();
}

// The tablet is closed while the dialog's handler is still installed, then the window's handler
// comes back.
void Tdlg_Digitizer_Base::FormClose() {
  ReleaseTablet();
  GiveTabletBack();
  TdlgBase::FormClose();
}

void Tdlg_Digitizer_Base::TakeTablet() {
  // Taking twice would save the dialog's own handler over the window's.
  if (TabletInterface == nullptr || fHoldsTablet) return;
  fPreviousHandler = std::exchange(TabletInterface->OnDigitizerButton, nullptr);
  // One press gives one point here, also when the takeoff traces.
  fPreviousAllowTrace = std::exchange(TabletInterface->AllowTrace, false);
  fHoldsTablet = true;
  // fOpenedTablet is true only when OpenTablet returns 0 or more, so ReleaseTablet never closes a
  // borrowed tablet.
  if (!TabletInterface->TabletOpen) {
    TabletInterface->OpenTabletContext();
    fOpenedTablet = TabletInterface->OpenTablet() >= 0;
  }
  // The last three arguments are dropped, and the subclass work runs inside ui::Guarded.
  TabletInterface->OnDigitizerButton = [this](const TMyPacket& packet, bool bMoved, int Action, int, int, QObject*) {
    ui::Guarded([&] { DigitizerButton(packet, bMoved, Action); });
  };
  setProperty(ui::kWaitsForTabletPointsProperty, true);
}

void Tdlg_Digitizer_Base::ReleaseTablet() {
  setProperty(ui::kWaitsForTabletPointsProperty, false);
  if (!fOpenedTablet) return;
  fOpenedTablet = false;
  TabletInterface->CloseTablet();
  TabletInterface->CloseTabletContext();
}

void Tdlg_Digitizer_Base::GiveTabletBack() {
  if (!fHoldsTablet) return;
  fHoldsTablet = false;
  // After the move, the member is reset so that no moved-from function stays behind.
  TabletInterface->OnDigitizerButton = std::move(fPreviousHandler);
  fPreviousHandler = nullptr;
  TabletInterface->AllowTrace = fPreviousAllowTrace;
}

void Tdlg_Digitizer_Base::DigitizerButton(const TMyPacket& packet, bool bMoved, int Action) {
  if (!bMoved || Action != kPointAction) return;
  // The press becomes the reference position that the next press must move away from.
  TabletInterface->setOld(packet.pkX, packet.pkY);
  PointDigitized(RealPoint(packet.pkX, packet.pkY));
}

bool Tdlg_Digitizer_Base::eventFilter(QObject* watched, QEvent* event) {
  // Child events arrive while the panels are still being made: test the type first.
  if (event->type() == QEvent::Resize && watched == pnlButtons) LayoutButtons();
  return TdlgBase::eventFilter(watched, event);
}

void Tdlg_Digitizer_Base::LayoutButtons() {
  // Cancel is right-aligned, and OK goes one Cancel width plus a gap to its left. With a 300-pixel
  // panel and 75-pixel buttons, Cancel is at 217 and OK at 134.
  btnCancel->move(pnlButtons->width() - btnCancel->width() - kButtonGap, btnCancel->y());
  btnOK->move(btnCancel->x() - btnCancel->width() - kButtonGap, btnOK->y());
}

}  // namespace tallyfox
