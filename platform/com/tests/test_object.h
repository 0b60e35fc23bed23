#pragma once
// The coclass of the test server library: a dual interface served through
// the dispatch table and one event interface.

#include "platform/com/interfaces.h"

namespace tallyfox::com::test {

inline constexpr CLSID kTestObjectClsid = MakeGuid("3F7C1E52-8A41-4D0B-9C6E-2B5D7A1F4E90");
inline constexpr IID kTestEventsIid = MakeGuid("3F7C1E54-8A41-4D0B-9C6E-2B5D7A1F4E90");
inline constexpr char16_t kTestObjectProgId[] = u"TallyTest.TestObject";

struct ITestObject : IDispatch {
  static constexpr IID iid = MakeGuid("3F7C1E53-8A41-4D0B-9C6E-2B5D7A1F4E90");
  using Base = IDispatch;

  // DISPID 1: multiplies `value` by `factor`; result 1.
  virtual HRESULT Scale(double* value, LONG factor, LONG* result) = 0;
  // DISPID 2.
  virtual HRESULT get_Name(BSTR* result) = 0;
  virtual HRESULT put_Name(BSTR value) = 0;
  // DISPID 3: always true.
  virtual HRESULT get_Ready(VARIANT_BOOL* result) = 0;
  // DISPID 4: fails with `message` and help context 77.
  virtual HRESULT Fail(BSTR message) = 0;
  // DISPID 5: texts by index; reading an index never written fails with
  // DISP_E_BADINDEX.
  virtual HRESULT get_Item(LONG index, BSTR* result) = 0;
  virtual HRESULT put_Item(LONG index, BSTR value) = 0;
  // DISPID 6: raises the event `id` of the event interface.
  virtual HRESULT Raise(LONG id) = 0;
  // DISPID 7: appends `suffix` to `text`.
  virtual HRESULT Append(BSTR* text, BSTR suffix) = 0;

 protected:
  ~ITestObject() = default;
};

}  // namespace tallyfox::com::test
