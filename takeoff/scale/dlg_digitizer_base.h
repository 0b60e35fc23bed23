#pragma once
// The base of the dialogs that take their input from the puck. While shown it
// takes over the tablet interface of the takeoff window: the window's button
// handler is set aside (the window receives no puck events) and the dialog
// receives the Point presses that moved beyond MinimumMove. A closed tablet
// is opened for the dialog and closed again when it ends; a tablet that was
// already open is borrowed and left open and enabled as it was. Tracing is
// off meanwhile, so a held press gives one point. The window's handler and
// its tracing come back however the dialog closes. From taking the tablet
// until releasing it the dialog says that it waits for tablet points
// (ui::kWaitsForTabletPointsProperty).

#include "foundation/dialogs/dlg_base.h"
#include "model/base/real_point.h"

#include <cstdint>
#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tallyfox {

class TJebButtonHandler;
class TJebTabletInterface;
struct TMyPacket;

class Tdlg_Digitizer_Base : public TdlgBase {
 public:
  explicit Tdlg_Digitizer_Base(QWidget* parent = nullptr);
  ~Tdlg_Digitizer_Base() override;

  QWidget* pnlButtons;
  QWidget* pnlInstructions;
  QLabel* lblInstruction;

  // Not owned; set before the dialog is shown.
  TJebTabletInterface* TabletInterface = nullptr;

  // The tablet's own values.
  TJebButtonHandler* ButtonHandler() const;
  void SetButtonHandler(TJebButtonHandler* handler);
  std::intptr_t LibHandle() const;
  std::int32_t Resolution() const;
  void SetResolution(std::int32_t resolution);

 protected:
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // A Point press that moved: the point is stored as the tablet's old
  // position, so that the next one must move again to count.
  virtual void PointDigitized(const TJebRealPoint& point) = 0;
  // The dialog has its points: it closes the tablet when it opened it (a
  // borrowed tablet stays) and no longer waits for points.
  void ReleaseTablet();
  // Adds a panel between the instructions and the buttons.
  void AddBody(QWidget* panel);

  int fStep = 0;

 private:
  void TakeTablet();
  void GiveTabletBack();
  void DigitizerButton(const TMyPacket& packet, bool bMoved, int Action);
  void LayoutButtons();

  std::function<void(const TMyPacket&, bool, int, int, int, QObject*)> fPreviousHandler;
  QVBoxLayout* fLayout;
  bool fHoldsTablet = false;
  bool fPreviousAllowTrace = false;
  bool fOpenedTablet = false;
};

}  // namespace tallyfox
