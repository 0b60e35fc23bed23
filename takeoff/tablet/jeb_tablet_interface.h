#pragma once
// The tablet interface: the only road to the digitizer tablet. It binds the
// tablet server (an active object first, else a new one by ProgID), turns
// its packets into tablet counts at the working resolution, debounces button
// changes for 25 ms, decides which cursor button was pressed and what it
// means through the button table, plays the button's sound and raises
// OnDigitizerButton. It forwards the server's open, close and enable
// operations and its device facts.

#include "model/base/tablet_axis.h"
#include "model/geometry/gkernel.h"
#include "platform/com/com_ptr.h"
#include "platform/ui/clock.h"
#include "tabletserver/wintab_interface.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace tallyfox {

class TJebButtonHandler;
class TWintabSink;

struct TMyPacket {
  std::uint32_t pkButtons = 0;  // bit n set = cursor button n held down
  std::int32_t pkX = 0;
  std::int32_t pkY = 0;
};

// The action of an empty button mask.
constexpr std::int32_t kNoButtonAction = 12;

class TJebTabletInterface : public QObject {
 public:
  using TOnDigitizerButton = std::function<void(const TMyPacket& MyPacket, bool bMoved, int Action, int LastAction,
                                                int ButtonNo, QObject* Sender)>;
  using TOnDigitizerCommand =
      std::function<void(const TMyPacket& MyPacket, bool Changed, bool& IsCommand, QObject* Sender)>;
  using TOnUpdateCursor = std::function<void(const TMyPacket& MyPacket, QObject* Sender)>;
  using TOnTabletOpenChange = std::function<void(bool Open, QObject* Sender)>;
  using TNotifyEvent = std::function<void(QObject* Sender)>;

  // Binds the server and connects to its events; a server that can be
  // neither found nor created raises the OLE error.
  explicit TJebTabletInterface(QObject* owner = nullptr);
  ~TJebTabletInterface() override;

  // Server operations: 0 or a negative code; a negative code first shows
  // the Wintab error box. A successful open starts afresh: LastButtonAction
  // 12, no previous buttons, no last packet, no pending debounce.
  std::int32_t OpenTablet();
  std::int32_t CloseTablet();
  std::int32_t CloseTabletContext();
  std::int32_t ReOpenTablet();
  std::int32_t enableTablet(bool enable);
  std::int32_t OpenTabletContextEnabled();
  // The server opens its context itself.
  void OpenTabletContext() {}
  // Without a driver (LibHandle 0): the code the server's open fails with
  // and its error text, asked for without the error box; 0 when it opens.
  std::int32_t DriverOpenError(QString& text);

  void setOld(std::int32_t x, std::int32_t y) {
    Old_X = x;
    Old_Y = y;
  }
  RXYCoord MakeRXY(std::int32_t X, std::int32_t Y) const;
  RXYCoord MakePointRXY(const QPoint& point) const { return MakeRXY(point.x(), point.y()); }
  double TabletFactor() const;

  // The lowest pressed button and its action (12 and button 0 for none).
  void GetButtonAction(const TMyPacket& packet, std::int32_t& Action, std::int32_t& ButtonNo) const;
  void ProcessPacket(const TMyPacket& packet);

  std::int32_t Resolution() const { return fResolution; }
  // Kept within 1 to 1000, so that the divisor is at least 1.
  void SetResolution(std::int32_t resolution);
  TJebButtonHandler* ButtonHandler() const { return fButtonHandler; }
  void SetButtonHandler(TJebButtonHandler* handler) { fButtonHandler = handler; }

  // Server-backed facts, read from the server each time.
  std::intptr_t LibHandle() const;
  bool NoTabletConnected() const;
  QString DvcName() const;
  std::int32_t NumCursors() const;
  std::int32_t FirstCursor() const;
  QString CursorName(std::int32_t cursor) const;
  bool CursorActive(std::int32_t cursor) const;
  std::int32_t NumButtons(std::int32_t cursor) const;
  QString ButtonName(std::int32_t cursor, std::int32_t button) const;
  bool VirtualTablet() const;
  std::int32_t PacketRate() const;
  QString Pointer() const;
  QString WintabID() const;
  std::int32_t WintabContexts() const;
  QString WintabOptions() const;
  QString WintabSpecVersion() const;
  QString WintabVersion() const;
  QString CtxName() const;
  void SetCtxName(const QString& name);
  std::int32_t PacketBusyErrors() const;
  void SetPacketBusyErrors(std::int32_t count);

  // Plain values the owner and the dialogs use.
  void* hContext = nullptr;
  bool TabletOpen = false;
  TAXIS Xaxis;
  TAXIS Yaxis;
  double XRes = 0;
  double YRes = 0;
  TNotifyEvent OnChangeAxisSettings;
  std::int32_t LastButtonAction = 0;
  std::int32_t Old_X = 0;
  std::int32_t Old_Y = 0;
  bool FirstPoint = false;
  TOnTabletOpenChange OnTabletOpenChange;
  TOnDigitizerButton OnDigitizerButton;
  TOnDigitizerCommand OnTestCommand;
  bool PacketBusy = false;
  std::int32_t MissedPackets = 0;
  std::int32_t GetPacketErrors = 0;
  std::int32_t MinimumMove = 0;
  bool AllowTrace = false;
  std::int32_t CtxOriginX = 0;
  std::int32_t CtxOriginY = 0;
  std::int32_t CtxExtentX = 0;
  std::int32_t CtxExtentY = 0;
  std::int32_t Units = 0;
  TOnUpdateCursor OnUpdateCursor;
  bool IgnoreStateChange = false;
  std::int32_t CursorSelection = 0;

 private:
  void PacketReceived();
  void ContextOpened();
  void ContextClosed();
  void ReadAxes();
  void DebounceTimerFired();
  // Shows the error box for a negative result and returns it.
  std::int32_t Checked(std::int32_t result) const;
  std::int32_t Opened(std::int32_t result);

  std::uint32_t fPreviousButtons = 0;  // all 32 bits
  std::int32_t fResolution = 100;
  std::int32_t fDivisor = 10;
  TMyPacket fLastPacket;
  std::unique_ptr<ui::Timer> fDebounceTimer;
  TJebButtonHandler* fButtonHandler = nullptr;
  com::DWORD fCookie = 0;
  com::ComPtr<TWintabSink> fSink;
  com::ComPtr<tablet::IQuenbridge_Wintab> fServer;
};

}  // namespace tallyfox
