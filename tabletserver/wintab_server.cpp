/*
 * Exposes one tablet context as a COM dispatch object. The member table maps dispatch ids and
 * names to the interface's getters, putters and methods. WintabServer answers each one by reading
 * the context's back end, its current packet, or a fixed value. Every getter goes through Out or
 * Text, which reject a null result pointer and run the computation inside SafeCall. Events raised
 * by the context reach the connection point of the event interface through a sink that the
 * constructor installs and the destructor removes.
 */
#include "tabletserver/wintab_server.h"

#include "platform/com/class_factory.h"
#include "platform/com/connection_points.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/com/object.h"
#include "tabletserver/backend_selection.h"

namespace tallyfox::tablet {

using namespace com;
using W = IQuenbridge_Wintab;

// Each entry binds an interface member to a dispatch id and a name; a property's Get and Put share
// one id (49 and 52), because IDispatch tells them apart by invocation kind.
const DispatchTable kWintabMembers(kWintabProgId, {
    Get<&W::get_LibHandle>(11, u"LibHandle"),
    Get<&W::get_XUnits>(12, u"XUnits"),
    Get<&W::get_YUnits>(13, u"YUnits"),
    Get<&W::get_XMin>(14, u"XMin"),
    Get<&W::get_XMax>(15, u"XMax"),
    Get<&W::get_XResolution>(16, u"XResolution"),
    Get<&W::get_YMin>(17, u"YMin"),
    Get<&W::get_YMax>(18, u"YMax"),
    Get<&W::get_YResolution>(19, u"YResolution"),
    Get<&W::get_XRes>(20, u"XRes"),
    Get<&W::get_YRes>(21, u"YRes"),
    Function<&W::CloseTablet>(22, u"CloseTablet"),
    Function<&W::CloseTabletContext>(23, u"CloseTabletContext"),
    Function<&W::enableTablet>(24, u"enableTablet"),
    Function<&W::OpenTablet>(25, u"OpenTablet"),
    Function<&W::ReOpenTablet>(26, u"ReOpenTablet"),
    Function<&W::OpenTabletContextEnabled>(27, u"OpenTabletContextEnabled"),
    Get<&W::get_DvcName>(28, u"DvcName"),
    Get<&W::get_NumButtons>(29, u"NumButtons"),
    Get<&W::get_NumCursors>(30, u"NumCursors"),
    Get<&W::get_FirstCursor>(31, u"FirstCursor"),
    Get<&W::get_ButtonName>(32, u"ButtonName"),
    Get<&W::get_CursorName>(33, u"CursorName"),
    Get<&W::get_CursorActive>(34, u"CursorActive"),
    Get<&W::get_VirtualTablet>(35, u"VirtualTablet"),
    Get<&W::get_PacketX>(36, u"PacketX"),
    Get<&W::get_PacketY>(37, u"PacketY"),
    Get<&W::get_PacketButtons>(38, u"PacketButtons"),
    Get<&W::get_Pointer>(39, u"Pointer"),
    Get<&W::get_WintabID>(40, u"WintabID"),
    Get<&W::get_WintabContexts>(41, u"WintabContexts"),
    Get<&W::get_WintabOptions>(42, u"WintabOptions"),
    Get<&W::get_WintabSpecVersion>(43, u"WintabSpecVersion"),
    Get<&W::get_WintabVersion>(44, u"WintabVersion"),
    Get<&W::get_PacketRate>(47, u"PacketRate"),
    Get<&W::get_PacketBusyErrors>(49, u"PacketBusyErrors"),
    Put<&W::put_PacketBusyErrors>(49, u"PacketBusyErrors"),
    Get<&W::get_ErrorText>(51, u"ErrorText"),
    Get<&W::get_CtxName>(52, u"CtxName"),
    Put<&W::put_CtxName>(52, u"CtxName"),
    Get<&W::get_NoTabletConnected>(54, u"NoTabletConnected"),
});

// Holds the context it serves plus two plain values, PacketBusyErrors and CtxName, that live only
// in this object; everything else is read from the context on each call.
class WintabServer final : public Object<Dispatch<W, kWintabMembers>, IConnectionPointContainer> {
 public:
  // The class factory's server: the configured back end.
  WintabServer() : WintabServer(CreateConfiguredContext()) {}
  // Takes ownership of context, which is dereferenced at once and so must not be null; the sink is
  // installed in the body, after every member exists, so points_ is ready when the first event
  // fires.
  explicit WintabServer(std::unique_ptr<TabletContext> context) : context_(std::move(context)) {
    context_->SetEventSink([this](TabletEvent event) { points_.Fire(kWintabEventsIid, event); });
  }
  // Clears the sink before the members go; points_ is declared after context_ and is destroyed
  // first, so a sink still set during context_'s teardown would fire into a destroyed points_.
  ~WintabServer() override { context_->SetEventSink(nullptr); }

  HRESULT Unused01(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused02(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused03(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused04(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused05(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused06(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused07(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused08(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused09(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused10(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused45(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused46(LONG*) override { return E_NOTIMPL; }
  HRESULT Unused48(LONG*) override { return E_NOTIMPL; }

  // Brace initialization rejects narrowing, so this compiles only while LibHandle's type fits in
  // 64 bits.
  HRESULT get_LibHandle(std::int64_t* r) override { return Out(r, [&] { return std::int64_t{Backend().LibHandle()}; }); }
  // Both axes report the same units field, narrowed to 16 bits by the cast.
  HRESULT get_XUnits(std::int16_t* r) override { return Out(r, [&] { return std::int16_t(Axes().units); }); }
  HRESULT get_YUnits(std::int16_t* r) override { return Out(r, [&] { return std::int16_t(Axes().units); }); }
  HRESULT get_XMin(LONG* r) override { return Out(r, [&] { return Axes().xMin; }); }
  HRESULT get_XMax(LONG* r) override { return Out(r, [&] { return Axes().xMax; }); }
  // Resolution is the fixed kCountsPerUnit for both axes, as a LONG here and as a double in XRes
  // and YRes; the back end is not consulted.
  HRESULT get_XResolution(LONG* r) override { return Out(r, [] { return kCountsPerUnit; }); }
  HRESULT get_YMin(LONG* r) override { return Out(r, [&] { return Axes().yMin; }); }
  HRESULT get_YMax(LONG* r) override { return Out(r, [&] { return Axes().yMax; }); }
  HRESULT get_YResolution(LONG* r) override { return Out(r, [] { return kCountsPerUnit; }); }
  HRESULT get_XRes(double* r) override { return Out(r, [] { return double{kCountsPerUnit}; }); }
  HRESULT get_YRes(double* r) override { return Out(r, [] { return double{kCountsPerUnit}; }); }

  // CloseTablet and CloseTabletContext make the same call, as do OpenTablet and
  // OpenTabletContextEnabled; the LONG result is whatever the context returns.
  HRESULT CloseTablet(LONG* r) override { return Out(r, [&] { return context_->Close(); }); }
  HRESULT CloseTabletContext(LONG* r) override { return Out(r, [&] { return context_->Close(); }); }
  // Any VARIANT_BOOL other than VARIANT_FALSE enables, so both VARIANT_TRUE and a nonstandard 1
  // count as true.
  HRESULT enableTablet(VARIANT_BOOL enable, LONG* r) override {
    return Out(r, [&] { return context_->Enable(enable != VARIANT_FALSE); });
  }
  HRESULT OpenTablet(LONG* r) override { return Out(r, [&] { return context_->Open(); }); }
  HRESULT ReOpenTablet(LONG* r) override { return Out(r, [&] { return context_->ReOpen(); }); }
  HRESULT OpenTabletContextEnabled(LONG* r) override { return Out(r, [&] { return context_->Open(); }); }

  // DvcName and Pointer both return the back end's device name.
  HRESULT get_DvcName(BSTR* r) override { return Text(r, [&] { return Backend().DeviceName(); }); }
  // Cursor numbers are 0-based to match FirstCursor; an out-of-range number reads a default
  // TabletCursor instead of failing.
  HRESULT get_NumButtons(LONG cursor, LONG* r) override {
    return Out(r, [&] { return CursorAt(cursor).buttons; });
  }
  HRESULT get_NumCursors(LONG* r) override {
    return Out(r, [&] { return static_cast<LONG>(Backend().Cursors().size()); });
  }
  HRESULT get_FirstCursor(LONG* r) override { return Out(r, [] { return LONG{0}; }); }
  // Example: for a cursor with 3 buttons, button 2 gives "Button 2" and button 3 or -1 gives an
  // empty string; for an unknown cursor, the default cursor's button count decides.
  HRESULT get_ButtonName(LONG cursor, LONG button, BSTR* r) override {
    return Text(r, [&] {
      return button >= 0 && button < CursorAt(cursor).buttons ? QString("Button %1").arg(button) : QString();
    });
  }
  HRESULT get_CursorName(LONG cursor, BSTR* r) override { return Text(r, [&] { return CursorAt(cursor).name; }); }
  HRESULT get_CursorActive(LONG cursor, VARIANT_BOOL* r) override {
    return Out(r, [&] { return ToVariantBool(CursorAt(cursor).active); });
  }
  HRESULT get_VirtualTablet(VARIANT_BOOL* r) override {
    return Out(r, [&] { return ToVariantBool(Backend().VirtualTablet()); });
  }
  // Each packet getter asks the context for its packet separately, so X, Y and buttons read in
  // three calls may come from different packets.
  HRESULT get_PacketX(LONG* r) override { return Out(r, [&] { return context_->Packet().x; }); }
  HRESULT get_PacketY(LONG* r) override { return Out(r, [&] { return context_->Packet().y; }); }
  HRESULT get_PacketButtons(LONG* r) override {
    return Out(r, [&] { return static_cast<LONG>(context_->Packet().buttons); });
  }
  HRESULT get_Pointer(BSTR* r) override { return Text(r, [&] { return Backend().DeviceName(); }); }
  // Identity and version strings are fixed and a single context is reported, whatever the back
  // end.
  HRESULT get_WintabID(BSTR* r) override { return Text(r, [] { return QString("Tallyfox tablet server"); }); }
  HRESULT get_WintabContexts(LONG* r) override { return Out(r, [] { return LONG{1}; }); }
  HRESULT get_WintabOptions(BSTR* r) override { return Text(r, [] { return QString(); }); }
  HRESULT get_WintabSpecVersion(BSTR* r) override { return Text(r, [] { return QString("1.4"); }); }
  HRESULT get_WintabVersion(BSTR* r) override { return Text(r, [] { return QString("1.0"); }); }
  HRESULT get_PacketRate(LONG* r) override { return Out(r, [&] { return context_->PacketRate(); }); }
  HRESULT get_PacketBusyErrors(LONG* r) override { return Out(r, [&] { return packetBusyErrors_; }); }
  // Only stored for the matching getter; a plain assignment cannot throw, so no SafeCall is
  // needed.
  HRESULT put_PacketBusyErrors(LONG value) override {
    packetBusyErrors_ = value;
    return S_OK;
  }
  // The error code goes to the context unchecked; the text it returns becomes a BSTR through Text.
  HRESULT get_ErrorText(LONG code, BSTR* r) override { return Text(r, [&] { return context_->ErrorText(code); }); }
  HRESULT get_CtxName(BSTR* r) override { return Text(r, [&] { return ctxName_; }); }
  HRESULT put_CtxName(BSTR value) override {
    // The conversion runs inside SafeCall; if it throws, ctxName_ keeps the previous name.
    return SafeCall(kWintabMembers.Source(), [&] { ctxName_ = BstrToQString(value); });
  }
  HRESULT get_NoTabletConnected(VARIANT_BOOL* r) override {
    return Out(r, [&] { return ToVariantBool(Backend().NoTabletConnected()); });
  }

  // Only the event interface's point exists, since points_ is built with that single IID, the same
  // one the constructor's sink fires on.
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override { return points_.EnumConnectionPoints(points); }
  HRESULT FindConnectionPoint(REFIID eventIid, IConnectionPoint** point) override {
    return points_.FindConnectionPoint(eventIid, point);
  }

 private:
  // The back end is reached through the context on each call and never cached.
  const TabletBackend& Backend() const { return context_->Backend(); }
  TabletAxes Axes() const { return Backend().Axes(); }
  // The cursor by number; a number the tablet does not have is no cursor.
  TabletCursor CursorAt(LONG cursor) const {
    // Works on a local copy of the list; the sign test runs before the size_t cast, so -1 is
    // rejected instead of wrapping to a huge index.
    const std::vector<TabletCursor> cursors = Backend().Cursors();
    return cursor >= 0 && cursor < static_cast<LONG>(cursors.size()) ? cursors[static_cast<std::size_t>(cursor)]
                                                                     : TabletCursor{};
  }

  // A null out-pointer returns E_POINTER before value runs, so the back end is never touched;
  // otherwise value runs inside SafeCall, and *result is written only if it returns, converted to
  // T.
  template <class T, class Value>
  HRESULT Out(T* result, Value&& value) {
    if (result == nullptr) return E_POINTER;
    return SafeCall(kWintabMembers.Source(), [&] { *result = static_cast<T>(value()); });
  }
  // Same as Out for strings: the QString goes through AllocBstr, and by COM rules the caller frees
  // an out BSTR.
  template <class Value>
  HRESULT Text(BSTR* result, Value&& value) {
    if (result == nullptr) return E_POINTER;
    return SafeCall(kWintabMembers.Source(), [&] { *result = AllocBstr(value()); });
  }

  // Set once in the constructor and never reset, so every member may dereference it.
  std::unique_ptr<TabletContext> context_;
  ConnectionPoints points_{*this, {kWintabEventsIid}};
  LONG packetBusyErrors_ = 0;
  QString ctxName_;
};

// Builds the server over a given context instead of the configured back end.
ComPtr<IQuenbridge_Wintab> MakeWintabServer(std::unique_ptr<TabletContext> context) {
  return ComPtr<IQuenbridge_Wintab>(MakeObject<WintabServer>(std::move(context)).Get());
}

// The ProgId is the same one the dispatch table carries, converted from UTF-16, with a display
// name.
const ClassRegistration kWintabRegistration{kWintabServerClsid, QString::fromUtf16(kWintabProgId),
                                            QStringLiteral("Tallyfox tablet server")};

// Delegates to ServeClassObject with this file's registration and the WintabServer type.
HRESULT ServeWintabClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return ServeClassObject<WintabServer>(kWintabRegistration, clsid, riid, object);
}

}  // namespace tallyfox::tablet
