/*
 * Declares what a COM client needs to reach the tablet server: the event interface's IID, the
 * server's CLSID and ProgID, and IQuenbridge_Wintab as a pure abstract class whose virtual
 * functions, in declaration order, form the vtable. IUnknown and IDispatch fill slots 0 to 6, so a
 * method at position p sits in slot 6 + p; get_LibHandle at position 11 is slot 17. Clients
 * written against the raw layout rely on this order and on each parameter type, so inserting,
 * removing or retyping a method moves or breaks every caller after it.
 */
#pragma once
// The tablet server's COM interface: the dual interface IQuenbridge_Wintab,
// whose methods are listed here in their vtable order (position 1 is the
// first method after IDispatch's; the DISPID of each is its position, a
// property's put sharing the DISPID of its get), and
// the event interface whose events are DISPIDs 201 to 204. Every method
// returns an HRESULT and delivers its value through its last parameter.
// Positions 1 to 10, 45, 46 and 48 are kept free and answer E_NOTIMPL.

#include "platform/com/interfaces.h"

#include <cstdint>

namespace tallyfox::tablet {

using com::BSTR;
using com::HRESULT;
using com::LONG;
using com::VARIANT_BOOL;

// Clients pass this IID to FindConnectionPoint to find where event sinks are advised.
inline constexpr com::IID kWintabEventsIid = com::MakeGuid("EDD6BA94-C3EE-4723-A224-09AF3B856233");
inline constexpr com::CLSID kWintabServerClsid = com::MakeGuid("5B1D6C3E-7A2F-4E88-9D41-C3A0E7B2F611");
// The ProgID a client turns into kWintabServerClsid with CLSIDFromProgID once the server is
// registered.
inline constexpr char16_t kWintabProgId[] = u"quenbridge_wintab.quenbridge_wintab";

struct IQuenbridge_Wintab : com::IDispatch {
  // The IID a client asks for in CoCreateInstance or QueryInterface to get this interface.
  static constexpr com::IID iid = com::MakeGuid("ED3734F2-6695-4485-847E-66FA0113FC1F");
  using Base = com::IDispatch;

  // These placeholders hold positions 1 to 10 so that get_LibHandle stays at 11; dropping one
  // would shift every later slot and DISPID.
  virtual HRESULT Unused01(LONG* result) = 0;
  virtual HRESULT Unused02(LONG* result) = 0;
  virtual HRESULT Unused03(LONG* result) = 0;
  virtual HRESULT Unused04(LONG* result) = 0;
  virtual HRESULT Unused05(LONG* result) = 0;
  virtual HRESULT Unused06(LONG* result) = 0;
  virtual HRESULT Unused07(LONG* result) = 0;
  virtual HRESULT Unused08(LONG* result) = 0;
  virtual HRESULT Unused09(LONG* result) = 0;
  virtual HRESULT Unused10(LONG* result) = 0;
  // A 64-bit result, unlike the LONG results around it, so a caller must pass an 8-byte buffer.
  virtual HRESULT get_LibHandle(std::int64_t* result) = 0;         // 11
  // Units come back as 16-bit values.
  virtual HRESULT get_XUnits(std::int16_t* result) = 0;            // 12
  virtual HRESULT get_YUnits(std::int16_t* result) = 0;            // 13
  virtual HRESULT get_XMin(LONG* result) = 0;                      // 14
  virtual HRESULT get_XMax(LONG* result) = 0;                      // 15
  virtual HRESULT get_XResolution(LONG* result) = 0;               // 16
  virtual HRESULT get_YMin(LONG* result) = 0;                      // 17
  virtual HRESULT get_YMax(LONG* result) = 0;                      // 18
  virtual HRESULT get_YResolution(LONG* result) = 0;               // 19
  // Resolutions as doubles, beside the LONG resolutions at positions 16 and 19.
  virtual HRESULT get_XRes(double* result) = 0;                    // 20
  virtual HRESULT get_YRes(double* result) = 0;                    // 21
  virtual HRESULT CloseTablet(LONG* result) = 0;                   // 22
  virtual HRESULT CloseTabletContext(LONG* result) = 0;            // 23
  // enable is a VARIANT_BOOL, where COM's true is -1 and false is 0.
  virtual HRESULT enableTablet(VARIANT_BOOL enable, LONG* result) = 0;  // 24
  virtual HRESULT OpenTablet(LONG* result) = 0;                    // 25
  virtual HRESULT ReOpenTablet(LONG* result) = 0;                  // 26
  virtual HRESULT OpenTabletContextEnabled(LONG* result) = 0;      // 27
  virtual HRESULT get_DvcName(BSTR* result) = 0;                   // 28
  // cursor selects the cursor the answer is about, as in the cursor getters below.
  virtual HRESULT get_NumButtons(LONG cursor, LONG* result) = 0;   // 29
  virtual HRESULT get_NumCursors(LONG* result) = 0;                // 30
  virtual HRESULT get_FirstCursor(LONG* result) = 0;               // 31
  virtual HRESULT get_ButtonName(LONG cursor, LONG button, BSTR* result) = 0;  // 32
  virtual HRESULT get_CursorName(LONG cursor, BSTR* result) = 0;   // 33
  virtual HRESULT get_CursorActive(LONG cursor, VARIANT_BOOL* result) = 0;  // 34
  virtual HRESULT get_VirtualTablet(VARIANT_BOOL* result) = 0;     // 35
  virtual HRESULT get_PacketX(LONG* result) = 0;                   // 36
  virtual HRESULT get_PacketY(LONG* result) = 0;                   // 37
  virtual HRESULT get_PacketButtons(LONG* result) = 0;             // 38
  virtual HRESULT get_Pointer(BSTR* result) = 0;                   // 39
  virtual HRESULT get_WintabID(BSTR* result) = 0;                  // 40
  virtual HRESULT get_WintabContexts(LONG* result) = 0;            // 41
  virtual HRESULT get_WintabOptions(BSTR* result) = 0;             // 42
  virtual HRESULT get_WintabSpecVersion(BSTR* result) = 0;         // 43
  virtual HRESULT get_WintabVersion(BSTR* result) = 0;             // 44
  // These hold positions 45 and 46 so that get_PacketRate stays at 47.
  virtual HRESULT Unused45(LONG* result) = 0;
  virtual HRESULT Unused46(LONG* result) = 0;
  virtual HRESULT get_PacketRate(LONG* result) = 0;                // 47
  virtual HRESULT Unused48(LONG* result) = 0;
  // Through the vtable this pair sits in slots 55 and 56.
  virtual HRESULT get_PacketBusyErrors(LONG* result) = 0;          // 49
  virtual HRESULT put_PacketBusyErrors(LONG value) = 0;            // 50
  virtual HRESULT get_ErrorText(LONG code, BSTR* result) = 0;      // 51
  // get_CtxName hands out a BSTR that the caller frees with SysFreeString; put_CtxName takes one
  // in.
  virtual HRESULT get_CtxName(BSTR* result) = 0;                   // 52
  virtual HRESULT put_CtxName(BSTR value) = 0;                     // 53
  virtual HRESULT get_NoTabletConnected(VARIANT_BOOL* result) = 0; // 54

 protected:
  // Protected and non-virtual, so no code may delete the object through this interface; its
  // lifetime is governed by Release.
  ~IQuenbridge_Wintab() = default;
};

}  // namespace tallyfox::tablet
