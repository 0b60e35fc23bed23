// The test server library: one coclass with a dual interface and an event
// interface, and the four exports of an in-process server.

#include "platform/com/class_factory.h"
#include "platform/com/connection_points.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/tests/test_object.h"

#include <map>

namespace tallyfox::com::test {
namespace {

// The library serves one coclass, TestObject, whose ITestObject members are reached through the
// dispatch table built from kTestObjectMembers, which maps DISPIDs and names to the interface's
// getters, setters and methods. Each method wraps its body in Call, so failures are reported by
// throwing and the method returns whatever SafeCall makes of them with the table's source. The
// object holds a name, an index-to-text map, and connection points for kTestEventsIid that Raise
// fires through. The four exports hand out the class object for kRegistration, report whether
// objects are alive, and register or unregister the library path found from one of its own
// functions.
const ClassRegistration kRegistration{kTestObjectClsid, QString::fromUtf16(kTestObjectProgId),
                                      QStringLiteral("Tallyfox COM test object")};

// A Get and a Put share one DISPID (2 for Name, 5 for Item), so one member name gets both a read
// and a write entry; only Scale, which has a result parameter, is listed with Function.
const DispatchTable kTestObjectMembers(kTestObjectProgId, {
    Function<&ITestObject::Scale>(1, u"Scale"),
    Get<&ITestObject::get_Name>(2, u"Name"),
    Put<&ITestObject::put_Name>(2, u"Name"),
    Get<&ITestObject::get_Ready>(3, u"Ready"),
    Method<&ITestObject::Fail>(4, u"Fail"),
    Get<&ITestObject::get_Item>(5, u"Item"),
    Put<&ITestObject::put_Item>(5, u"Item"),
    Method<&ITestObject::Raise>(6, u"Raise"),
    Method<&ITestObject::Append>(7, u"Append"),
});

class TestObject final : public Object<Dispatch<ITestObject, kTestObjectMembers>, IConnectionPointContainer> {
 public:
  // The value is changed in place, so the caller sees the product; for example, a value of 2.5
  // with a factor of 4 becomes 10, and the result is always 1.
  HRESULT Scale(double* value, LONG factor, LONG* result) override {
    return Call([&] {
      *value *= factor;
      *result = 1;
    });
  }
  HRESULT get_Name(BSTR* result) override {
    return Call([&] { *result = AllocBstr(name_); });
  }
  HRESULT put_Name(BSTR value) override {
    return Call([&] { name_ = BstrToQString(value); });
  }
  HRESULT get_Ready(VARIANT_BOOL* result) override {
    return Call([&] { *result = VARIANT_TRUE; });
  }
  HRESULT Fail(BSTR message) override {
    // The body never completes, so Fail never succeeds; the message travels with help context 77.
    return Call([&] { throw Exception(BstrToQString(message), 77); });
  }
  HRESULT get_Item(LONG index, BSTR* result) override {
    return Call([&] {
      const auto found = items_.find(index);
      if (found == items_.end()) {
        // The map holds only indices written through put_Item, so reading index 3 before any
        // put_Item(3, ...) fails with the text "No item 3".
        throw EOleError(QStringLiteral("No item %1").arg(index), DISP_E_BADINDEX);
      }
      *result = AllocBstr(found->second);
    });
  }
  HRESULT put_Item(LONG index, BSTR value) override {
    // operator[] inserts a new index or overwrites the text already stored at it.
    return Call([&] { items_[index] = BstrToQString(value); });
  }
  HRESULT Raise(LONG id) override {
    return Call([&] { points_.Fire(kTestEventsIid, id); });
  }
  HRESULT Append(BSTR* text, BSTR suffix) override {
    return Call([&] {
      // The joined text is built before *text is freed, because it reads the old string; the
      // caller must pass an owned BSTR, which is replaced by a new one.
      const QString joined = BstrToQString(*text) + BstrToQString(suffix);
      SysFreeString(*text);
      *text = AllocBstr(joined);
    });
  }

  // The container calls go straight to points_ and do not pass through Call.
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
    return points_.EnumConnectionPoints(points);
  }
  HRESULT FindConnectionPoint(REFIID eventIid, IConnectionPoint** point) override {
    return points_.FindConnectionPoint(eventIid, point);
  }

 private:
  template <class Body>
  HRESULT Call(Body&& body) {
    return SafeCall(kTestObjectMembers.Source(), std::forward<Body>(body));
  }

  QString name_;
  std::map<LONG, QString> items_;
  // The connection points are built over this object with exactly one event interface, the one
  // Raise fires.
  ConnectionPoints points_{*this, {kTestEventsIid}};
};

}  // namespace
}  // namespace tallyfox::com::test

using namespace tallyfox::com;

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return ServeClassObject<test::TestObject>(test::kRegistration, clsid, riid, object);
}

// Unloading is allowed only while LiveObjects counts no objects.
extern "C" HRESULT DllCanUnloadNow() { return LiveObjects() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  // The address of this exported function locates the library file whose path is registered.
  return RegisterInprocServer(test::kRegistration, LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

extern "C" HRESULT DllUnregisterServer() {
  return UnregisterInprocServer(test::kRegistration, LibraryPathOf(reinterpret_cast<const void*>(&DllUnregisterServer)));
}
