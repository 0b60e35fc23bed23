#pragma once
// The control's type library TallyfoxXL: its identifiers and the dual
// interface IITallyfox_IF, whose vtable the member table lays out. Every
// member returns an HRESULT; a result comes through the last pointer.

#include "control/automation/automation_members.h"
#include "platform/com/interfaces.h"

namespace tallyfox {

using com::BSTR;
using com::HRESULT;
using com::LONG;
using com::VARIANT_BOOL;
// An RGB colour value, passed as a 32-bit unsigned number.
using OLE_COLOR = com::ULONG;

inline constexpr char16_t kTypeLibraryName[] = u"TallyfoxXL";
inline constexpr com::GUID kTallyfoxLibId = com::MakeGuid("9ED00EAB-1C14-4E77-9757-52E6E5F91950");
inline constexpr com::IID kTallyfoxEventsIid = com::MakeGuid("FEB35888-BB0E-4E63-94C1-94958DEBB80D");
inline constexpr com::CLSID kTallyfoxClsid = com::MakeGuid("259EB433-2699-4D2C-A252-901C33020269");
inline constexpr char16_t kTallyfoxCoclassName[] = u"ITallyfox_IF";
inline constexpr char16_t kTallyfoxProgId[] = u"TallyfoxXL.ITallyfox_IF";

struct IITallyfox_IF : com::IDispatch {
  static constexpr com::IID iid = com::MakeGuid("AEC3B22A-EB0D-4E89-9E13-66F7385EF1B1");
  using Base = com::IDispatch;

#define TALLYFOX_DECLARE_MEMBER(id, kind, name, failure, operation, ...) \
  virtual HRESULT TALLYFOX_MEMBER_CPP_NAME(kind, name)(TALLYFOX_FOR_EACH(TALLYFOX_PARAM_DECL, __VA_ARGS__)) = 0;
  TALLYFOX_AUTOMATION_MEMBERS(TALLYFOX_DECLARE_MEMBER)
#undef TALLYFOX_DECLARE_MEMBER

 protected:
  ~IITallyfox_IF() = default;
};

}  // namespace tallyfox
