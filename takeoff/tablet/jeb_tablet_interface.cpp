/*
 * Wraps the COM tablet server. The constructor binds the server, advises a TWintabSink on its
 * event connection point, and routes the sink's packet, context and axis events to private
 * handlers; the destructor unadvises before releasing. Each packet event reads the buttons and
 * position. Packets that may be traced are processed at once; any other change of button mask
 * waits 25 ms on a one-shot timer, and only the last packet seen is then processed. ProcessPacket
 * scales coordinates, looks up the action and sound in the button handler, plays the sound and
 * raises OnDigitizerButton. Open, close and enable results go through Checked, and device facts
 * are read from the server on every call.
 */
#include "takeoff/tablet/jeb_tablet_interface.h"

#include "platform/com/error_info.h"
#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "platform/sound/sound.h"
#include "platform/ui/exception_boundary.h"
#include "platform/ui/message_dialog.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/wintab_sink.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace tallyfox {

using namespace com;
using tablet::IQuenbridge_Wintab;

namespace {

// Each further mask change within this window restarts it, so only a mask that holds for 25 ms is
// processed.
constexpr int kDebounceMs = 25;

// System sounds by sound code 1 to 7; code 8 plays the button's file.
constexpr std::array<const char*, 8> kSoundAliases{
    nullptr, "SystemAsterisk", "SystemQuestion", "SystemHand", "SystemExit", "SystemStart", "SystemExclamation",
    ".Default"};

// A running server registered as the active object for the ProgID's class is preferred. A new
// in-process or local server is created only when none is running or the running one lacks the
// interface. A failed ProgID lookup or creation throws through OleCheck.
ComPtr<IQuenbridge_Wintab> BindServer() {
  CLSID clsid{};
  OleCheck(CLSIDFromProgID(tablet::kWintabProgId, &clsid));
  ComPtr<IUnknown> active;
  if (SUCCEEDED(GetActiveObject(clsid, nullptr, active.Out()))) {
    if (ComPtr<IQuenbridge_Wintab> server = active.Query<IQuenbridge_Wintab>()) return server;
  }
  ComPtr<IQuenbridge_Wintab> server;
  OleCheck(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IQuenbridge_Wintab::iid,
                            server.OutVoid()));
  return server;
}

// Calls a getter whose last parameter is the out-pointer, after any leading arguments. A failing
// HRESULT throws through OleCheck, so the zero-initialised value is returned only on success.
template <class T, class Method, class... Args>
T Read(const ComPtr<IQuenbridge_Wintab>& server, Method method, Args... args) {
  T value{};
  OleCheck((server.Get()->*method)(args..., &value));
  return value;
}

// Same pattern for text getters: the returned BSTR is converted to a QString.
template <class Method, class... Args>
QString ReadText(const ComPtr<IQuenbridge_Wintab>& server, Method method, Args... args) {
  Bstr text;
  OleCheck((server.Get()->*method)(args..., text.Out()));
  return text.ToQString();
}

}  // namespace

TJebTabletInterface::TJebTabletInterface(QObject* owner) : QObject(owner) {
  // Resolution 100 gives divisor 10, the same values the fields start with.
  SetResolution(100);
  fDebounceTimer = ui::CurrentClock().CreateTimer();
  // A single shot: when it fires, the last packet is processed once, and a new mask change must
  // start it again.
  fDebounceTimer->SetSingleShot(true);
  fDebounceTimer->SetCallback([this] { DebounceTimerFired(); });

  // A server that cannot be bound throws out of the constructor before any event connection is
  // made.
  fServer = BindServer();
  fSink = MakeObject<TWintabSink>();
  ComPtr<IConnectionPointContainer> container = fServer.Query<IConnectionPointContainer>();
  // A server without connection points is reported as E_NOINTERFACE through OleCheck.
  if (!container) OleCheck(E_NOINTERFACE);
  ComPtr<IConnectionPoint> point;
  OleCheck(container->FindConnectionPoint(tablet::kWintabEventsIid, point.Out()));
  // fCookie identifies this connection; the destructor needs it for Unadvise.
  OleCheck(point->Advise(static_cast<IDispatch*>(fSink.Get()), &fCookie));
  fSink->OnPacketReceived = [this] { PacketReceived(); };
  fSink->OnContextOpened = [this] { ContextOpened(); };
  fSink->OnContextClosed = [this] { ContextClosed(); };
  fSink->OnAxisChange = [this] { ReadAxes(); };
  // The axes are read once now, and again whenever the sink reports an axis change.
  ReadAxes();
}

TJebTabletInterface::~TJebTabletInterface() {
  // The timer is destroyed first, so a pending debounce cannot fire during teardown.
  fDebounceTimer.reset();
  if (fSink) {
    if (ComPtr<IConnectionPointContainer> container = fServer.Query<IConnectionPointContainer>()) {
      ComPtr<IConnectionPoint> point;
      // Teardown does not throw: Unadvise runs only when the container and the connection point
      // are both found.
      if (SUCCEEDED(container->FindConnectionPoint(tablet::kWintabEventsIid, point.Out()))) point->Unadvise(fCookie);
    }
    fSink.Reset();
  }
  fServer.Reset();
}

void TJebTabletInterface::SetResolution(std::int32_t resolution) {
  // Example: 100 gives divisor 10 and 300 gives 3 by integer division. 0 is raised to 1, giving
  // 1000, and 5000 is cut to 1000, giving 1.
  fResolution = std::clamp(resolution, 1, 1000);
  fDivisor = 1000 / fResolution;
}

std::int32_t TJebTabletInterface::Checked(std::int32_t result) const {
  // Zero and positive results pass silently. A negative code fetches the server's text for that
  // code, shows it in a modal error box, and is still returned.
  if (result < 0) {
    const QString text = "Wintab error " + QString::number(result) + " detected:\n" +
                         ReadText(fServer, &IQuenbridge_Wintab::get_ErrorText, LONG{result});
    ui::MessageDlgCaption("Wintab Error", text, ui::MsgDlgType::Error, ui::mbOK, 0);
  }
  return result;
}

std::int32_t TJebTabletInterface::Opened(std::int32_t result) {
  // The reset happens only on success, so a failed open keeps the previous button state.
  if (result >= 0) {
    // A takeoff that ended with a button held must not swallow the next press.
    LastButtonAction = kNoButtonAction;
    fPreviousButtons = 0;
    fLastPacket = {};
    fDebounceTimer->Stop();
  }
  return Checked(result);
}

std::int32_t TJebTabletInterface::OpenTablet() { return Opened(Read<LONG>(fServer, &IQuenbridge_Wintab::OpenTablet)); }
std::int32_t TJebTabletInterface::ReOpenTablet() {
  return Opened(Read<LONG>(fServer, &IQuenbridge_Wintab::ReOpenTablet));
}
std::int32_t TJebTabletInterface::OpenTabletContextEnabled() {
  // The result of the context-enabled open is discarded; the returned code and any error box come
  // from the OpenTablet that follows.
  Read<LONG>(fServer, &IQuenbridge_Wintab::OpenTabletContextEnabled);
  return OpenTablet();
}
std::int32_t TJebTabletInterface::DriverOpenError(QString& text) {
  // The probe bypasses Checked, so no box appears. A successful probe closes the tablet again and
  // reports 0 with empty text.
  const std::int32_t code = Read<LONG>(fServer, &IQuenbridge_Wintab::OpenTablet);
  if (code >= 0) {
    Read<LONG>(fServer, &IQuenbridge_Wintab::CloseTablet);
    text.clear();
    return 0;
  }
  text = ReadText(fServer, &IQuenbridge_Wintab::get_ErrorText, LONG{code});
  return code;
}

std::int32_t TJebTabletInterface::CloseTablet() {
  return Checked(Read<LONG>(fServer, &IQuenbridge_Wintab::CloseTablet));
}
std::int32_t TJebTabletInterface::CloseTabletContext() {
  return Checked(Read<LONG>(fServer, &IQuenbridge_Wintab::CloseTabletContext));
}
std::int32_t TJebTabletInterface::enableTablet(bool enable) {
  return Checked(Read<LONG>(fServer, &IQuenbridge_Wintab::enableTablet, ToVariantBool(enable)));
}

double TJebTabletInterface::TabletFactor() const {
  // Only the X axis units are consulted. Units 2 with axis units 1 gives 2.54; any other Units
  // with axis units 2 gives 0.3937; otherwise 1. Example: X 100 with 2.54 becomes 254.
  if (Units == 2 && Xaxis.axUnits == 1) return 2.54;
  if (Units != 2 && Xaxis.axUnits == 2) return 0.3937;
  return 1;
}

RXYCoord TJebTabletInterface::MakeRXY(std::int32_t X, std::int32_t Y) const {
  const double factor = TabletFactor();
  return RXYCoord{X * factor, Y * factor};
}

void TJebTabletInterface::GetButtonAction(const TMyPacket& packet, std::int32_t& Action, std::int32_t& ButtonNo) const {
  ButtonNo = 0;
  // An empty mask gives action 12 with button 0.
  if (packet.pkButtons == 0) {
    Action = kNoButtonAction;
    return;
  }
  // The lowest set bit wins: mask 0b1010 (buttons 1 and 3) gives button 1. The number is always 0
  // to 31, so the handler's range check passes. Without a handler, the button number is the
  // action.
  ButtonNo = std::countr_zero(packet.pkButtons);
  Action = fButtonHandler != nullptr ? fButtonHandler->getAction(ButtonNo) : ButtonNo;
}

void TJebTabletInterface::ReadAxes() {
  Xaxis.axMin = Read<LONG>(fServer, &IQuenbridge_Wintab::get_XMin);
  Xaxis.axMax = Read<LONG>(fServer, &IQuenbridge_Wintab::get_XMax);
  // The units arrive as a signed 16-bit value and are stored unsigned. OnChangeAxisSettings runs
  // only after both axes and both resolutions are read.
  Xaxis.axUnits = static_cast<std::uint16_t>(Read<std::int16_t>(fServer, &IQuenbridge_Wintab::get_XUnits));
  Xaxis.axResolution = Read<LONG>(fServer, &IQuenbridge_Wintab::get_XResolution);
  Yaxis.axMin = Read<LONG>(fServer, &IQuenbridge_Wintab::get_YMin);
  Yaxis.axMax = Read<LONG>(fServer, &IQuenbridge_Wintab::get_YMax);
  Yaxis.axUnits = static_cast<std::uint16_t>(Read<std::int16_t>(fServer, &IQuenbridge_Wintab::get_YUnits));
  Yaxis.axResolution = Read<LONG>(fServer, &IQuenbridge_Wintab::get_YResolution);
  XRes = Read<double>(fServer, &IQuenbridge_Wintab::get_XRes);
  YRes = Read<double>(fServer, &IQuenbridge_Wintab::get_YRes);
  if (OnChangeAxisSettings) OnChangeAxisSettings(this);
}

void TJebTabletInterface::ContextOpened() {
  // TabletOpen follows the server even while IgnoreStateChange suppresses the notification.
  TabletOpen = true;
  if (OnTabletOpenChange && !IgnoreStateChange) OnTabletOpenChange(true, this);
}

void TJebTabletInterface::ContextClosed() {
  TabletOpen = false;
  if (OnTabletOpenChange && !IgnoreStateChange) OnTabletOpenChange(false, this);
}

void TJebTabletInterface::PacketReceived() {
  TMyPacket packet;
  packet.pkButtons = static_cast<std::uint32_t>(Read<LONG>(fServer, &IQuenbridge_Wintab::get_PacketButtons));
  packet.pkX = Read<LONG>(fServer, &IQuenbridge_Wintab::get_PacketX);
  packet.pkY = Read<LONG>(fServer, &IQuenbridge_Wintab::get_PacketY);
  std::int32_t action = 0;
  std::int32_t buttonNo = 0;
  GetButtonAction(packet, action, buttonNo);
  // When tracing is allowed, actions 0, 1 and no-button are processed at once and become the last
  // packet; anything else goes to the debounce check.
  if (AllowTrace && (action == 0 || action == 1 || action == kNoButtonAction)) {
    ProcessPacket(packet);
    fLastPacket = packet;
  } else if (packet.pkButtons != fLastPacket.pkButtons) {
    fDebounceTimer->Stop();
    fDebounceTimer->Start(kDebounceMs);
    fLastPacket = packet;
    return;
  }
  if (OnUpdateCursor) OnUpdateCursor(packet, this);
}

void TJebTabletInterface::DebounceTimerFired() {
  fDebounceTimer->Stop();
  // Bounces within the window are dropped; only the most recent packet is handled.
  ProcessPacket(fLastPacket);
}

void TJebTabletInterface::ProcessPacket(const TMyPacket& packet) {
  // PacketBusy is true only during this call. The guard's destructor clears it on every exit,
  // including the command early-out and exceptions.
  PacketBusy = true;
  struct ClearBusy {
    bool& flag;
    ~ClearBusy() { flag = false; }
  } clearBusy{PacketBusy};

  // fPreviousButtons is updated before any early return, so the next packet compares against this
  // one even when it was a command.
  const bool changed = packet.pkButtons != fPreviousButtons;
  fPreviousButtons = packet.pkButtons;
  // A release (mask 0) counts as a new press, so a release is reported like a change.
  const bool newPress = packet.pkButtons == 0 || changed;
  if (OnTestCommand) {
    bool isCommand = false;
    OnTestCommand(packet, changed, isCommand, this);
    // A handler that claims the packet as a command stops all further handling: no sound and no
    // OnDigitizerButton.
    if (isCommand) return;
  }
  const std::int32_t lastAction = LastButtonAction;
  TMyPacket scaled = packet;
  // fDivisor is at least 1. With divisor 10, X 12345 becomes 1234, and both the movement test and
  // the event use the scaled values.
  scaled.pkX /= fDivisor;
  scaled.pkY /= fDivisor;
  // The difference is taken in 64 bits to avoid overflow. With MinimumMove 0, a change of one
  // count on either axis counts as moved.
  const bool moved = std::abs(std::int64_t{Old_X} - scaled.pkX) > MinimumMove ||
                     std::abs(std::int64_t{Old_Y} - scaled.pkY) > MinimumMove;
  std::int32_t action = 0;
  std::int32_t buttonNo = 0;
  GetButtonAction(scaled, action, buttonNo);
  // A sound plays only when a button is held and its action differs from LastButtonAction. Codes 1
  // to 7 play system aliases, 8 plays the button's file when a path is set, and other codes are
  // silent.
  if (action != lastAction && action != kNoButtonAction && fButtonHandler != nullptr) {
    const std::int32_t sound = fButtonHandler->getSoundAction(buttonNo);
    if (sound >= 1 && sound <= 7) {
      sound::CurrentSoundPlayer().PlayAlias(kSoundAliases[static_cast<std::size_t>(sound)]);
    } else if (sound == 8 && !fButtonHandler->getSound(buttonNo).isEmpty()) {
      sound::CurrentSoundPlayer().PlayFile(fButtonHandler->getSound(buttonNo));
    }
  }
  // Raised for a new press or a release, or for motion while tracing is allowed or no button is
  // held. Motion with a button held and tracing off raises nothing.
  if (OnDigitizerButton && (newPress || (moved && (AllowTrace || action == kNoButtonAction))))
    OnDigitizerButton(scaled, moved, action, lastAction, buttonNo, this);
}

std::intptr_t TJebTabletInterface::LibHandle() const {
  // The handle arrives as a 64-bit value and is narrowed to intptr_t.
  return static_cast<std::intptr_t>(Read<std::int64_t>(fServer, &IQuenbridge_Wintab::get_LibHandle));
}
bool TJebTabletInterface::NoTabletConnected() const {
  // Any VARIANT_BOOL other than VARIANT_FALSE counts as true.
  return Read<VARIANT_BOOL>(fServer, &IQuenbridge_Wintab::get_NoTabletConnected) != VARIANT_FALSE;
}
QString TJebTabletInterface::DvcName() const { return ReadText(fServer, &IQuenbridge_Wintab::get_DvcName); }
std::int32_t TJebTabletInterface::NumCursors() const { return Read<LONG>(fServer, &IQuenbridge_Wintab::get_NumCursors); }
std::int32_t TJebTabletInterface::FirstCursor() const {
  return Read<LONG>(fServer, &IQuenbridge_Wintab::get_FirstCursor);
}
QString TJebTabletInterface::CursorName(std::int32_t cursor) const {
  return ReadText(fServer, &IQuenbridge_Wintab::get_CursorName, LONG{cursor});
}
bool TJebTabletInterface::CursorActive(std::int32_t cursor) const {
  return Read<VARIANT_BOOL>(fServer, &IQuenbridge_Wintab::get_CursorActive, LONG{cursor}) != VARIANT_FALSE;
}
std::int32_t TJebTabletInterface::NumButtons(std::int32_t cursor) const {
  return Read<LONG>(fServer, &IQuenbridge_Wintab::get_NumButtons, LONG{cursor});
}
QString TJebTabletInterface::ButtonName(std::int32_t cursor, std::int32_t button) const {
  return ReadText(fServer, &IQuenbridge_Wintab::get_ButtonName, LONG{cursor}, LONG{button});
}
bool TJebTabletInterface::VirtualTablet() const {
  return Read<VARIANT_BOOL>(fServer, &IQuenbridge_Wintab::get_VirtualTablet) != VARIANT_FALSE;
}
std::int32_t TJebTabletInterface::PacketRate() const { return Read<LONG>(fServer, &IQuenbridge_Wintab::get_PacketRate); }
QString TJebTabletInterface::Pointer() const { return ReadText(fServer, &IQuenbridge_Wintab::get_Pointer); }
QString TJebTabletInterface::WintabID() const { return ReadText(fServer, &IQuenbridge_Wintab::get_WintabID); }
std::int32_t TJebTabletInterface::WintabContexts() const {
  return Read<LONG>(fServer, &IQuenbridge_Wintab::get_WintabContexts);
}
QString TJebTabletInterface::WintabOptions() const { return ReadText(fServer, &IQuenbridge_Wintab::get_WintabOptions); }
QString TJebTabletInterface::WintabSpecVersion() const {
  return ReadText(fServer, &IQuenbridge_Wintab::get_WintabSpecVersion);
}
QString TJebTabletInterface::WintabVersion() const { return ReadText(fServer, &IQuenbridge_Wintab::get_WintabVersion); }
QString TJebTabletInterface::CtxName() const { return ReadText(fServer, &IQuenbridge_Wintab::get_CtxName); }
void TJebTabletInterface::SetCtxName(const QString& name) {
  const Bstr text(name);
  // The name is passed as a BSTR held by `text` for the call; a failure throws through OleCheck.
  OleCheck(fServer->put_CtxName(text.Get()));
}
std::int32_t TJebTabletInterface::PacketBusyErrors() const {
  return Read<LONG>(fServer, &IQuenbridge_Wintab::get_PacketBusyErrors);
}
void TJebTabletInterface::SetPacketBusyErrors(std::int32_t count) { OleCheck(fServer->put_PacketBusyErrors(count)); }

}  // namespace tallyfox
