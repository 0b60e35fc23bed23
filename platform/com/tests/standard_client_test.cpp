// A client that knows COM only by its standard binary layouts: its own
// declarations of GUID, VARIANT, BSTR, DISPPARAMS, EXCEPINFO and of the
// interfaces as tables of function pointers, no header of this project. It
// loads the test server library, gets the class object through
// DllGetClassObject and drives the object by vtable position, by DISPID and
// by name, and through its connection point. BSTRs come from the runtime's
// C exports, as a client finds them in the process.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using HRESULT = std::int32_t;
using BSTR = char16_t*;

// Same field order and sizes as the standard GUID, 16 bytes with no padding, so it can be passed
// wherever the server expects one.
struct Guid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};
static_assert(sizeof(Guid) == 16);

// Compares raw bytes; with no padding, equal bytes mean equal fields.
bool operator==(const Guid& a, const Guid& b) { return std::memcmp(&a, &b, sizeof(Guid)) == 0; }

constexpr Guid kIUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kIDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kIClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kIConnectionPointContainer{0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
constexpr Guid kNull{};
constexpr Guid kTestObjectClsid{0x3F7C1E52, 0x8A41, 0x4D0B, {0x9C, 0x6E, 0x2B, 0x5D, 0x7A, 0x1F, 0x4E, 0x90}};
constexpr Guid kITestObject{0x3F7C1E53, 0x8A41, 0x4D0B, {0x9C, 0x6E, 0x2B, 0x5D, 0x7A, 0x1F, 0x4E, 0x90}};
constexpr Guid kTestEvents{0x3F7C1E54, 0x8A41, 0x4D0B, {0x9C, 0x6E, 0x2B, 0x5D, 0x7A, 0x1F, 0x4E, 0x90}};

constexpr HRESULT kOk = 0;
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);
constexpr HRESULT kUnexpected = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT kNoAggregation = static_cast<HRESULT>(0x80040110);
constexpr HRESULT kClassNotAvailable = static_cast<HRESULT>(0x80040111);
constexpr HRESULT kNoConnection = static_cast<HRESULT>(0x80040200);
constexpr HRESULT kCannotConnect = static_cast<HRESULT>(0x80040202);
constexpr HRESULT kUnknownName = static_cast<HRESULT>(0x80020006);
constexpr HRESULT kTypeMismatch = static_cast<HRESULT>(0x80020005);
constexpr HRESULT kException = static_cast<HRESULT>(0x80020009);
constexpr HRESULT kBadIndex = static_cast<HRESULT>(0x8002000B);
constexpr HRESULT kBadParamCount = static_cast<HRESULT>(0x8002000E);

// Variant type tags as numbers; kVtByRef is combined with a base tag to mark a pointer to a value
// of that type.
enum : std::uint16_t { kVtI4 = 3, kVtR8 = 5, kVtBstr = 8, kVtBool = 11, kVtVariant = 12, kVtByRef = 0x4000 };
constexpr std::uint16_t kMethod = 1, kPropertyGet = 2, kPropertyPut = 4;
// The named-argument ID that marks the value argument of a property put.
constexpr std::int32_t kDispidPropertyPut = -3;

// Two pointers, which make the union 16 bytes and the whole Variant 24 bytes when pointers are 8
// bytes, as the assert below requires.
struct VariantRecord {
  void* first;
  void* second;
};

// The type tag and three reserved words fill 8 bytes, so the value union starts at offset 8.
struct Variant {
  std::uint16_t vt;
  std::uint16_t reserved[3];
  union {
    std::int32_t lVal;
    std::int16_t boolVal;
    double dblVal;
    BSTR bstrVal;
    double* pdblVal;
    BSTR* pbstrVal;
    Variant* pvarVal;
    void* byref;
    VariantRecord record;
  };
};
static_assert(sizeof(Variant) == 24 && offsetof(Variant, lVal) == 8);

// args holds the arguments last first, and namedIds gives the DISPIDs of the first namedCount of
// them.
struct DispParams {
  Variant* args;
  std::int32_t* namedIds;
  std::uint32_t argCount;
  std::uint32_t namedCount;
};
static_assert(sizeof(DispParams) == 24);

// The asserted size and the offset of scode make the server's writes to description, source and
// scode land in these fields.
struct ExcepInfo {
  std::uint16_t code;
  std::uint16_t reserved;
  BSTR source;
  BSTR description;
  BSTR helpFile;
  std::uint32_t helpContext;
  void* reservedPointer;
  void* deferredFillIn;
  HRESULT scode;
};
static_assert(sizeof(ExcepInfo) == 64 && offsetof(ExcepInfo, scode) == 56);

// Each table lists function pointers in slot order, and each derived table embeds its base first,
// so every table here also reads as the IUnknown table.
struct UnknownVtbl {
  HRESULT (*QueryInterface)(void* self, const Guid* iid, void** object);
  std::uint32_t (*AddRef)(void* self);
  std::uint32_t (*Release)(void* self);
};
struct DispatchVtbl {
  UnknownVtbl unknown;
  HRESULT (*GetTypeInfoCount)(void* self, std::uint32_t* count);
  HRESULT (*GetTypeInfo)(void* self, std::uint32_t index, std::uint32_t lcid, void** info);
  HRESULT (*GetIDsOfNames)(void* self, const Guid* iid, char16_t** names, std::uint32_t count, std::uint32_t lcid,
                           std::int32_t* ids);
  HRESULT (*Invoke)(void* self, std::int32_t id, const Guid* iid, std::uint32_t lcid, std::uint16_t flags,
                    DispParams* params, Variant* result, ExcepInfo* exception, std::uint32_t* argError);
};
// Position in this table, not the name, decides which function is called, so the order must match
// the server's table.
struct TestObjectVtbl {
  DispatchVtbl dispatch;
  HRESULT (*Scale)(void* self, double* value, std::int32_t factor, std::int32_t* result);
  HRESULT (*get_Name)(void* self, BSTR* result);
  HRESULT (*put_Name)(void* self, BSTR value);
  HRESULT (*get_Ready)(void* self, std::int16_t* result);
  HRESULT (*Fail)(void* self, BSTR message);
};
struct ClassFactoryVtbl {
  UnknownVtbl unknown;
  HRESULT (*CreateInstance)(void* self, void* outer, const Guid* iid, void** object);
  HRESULT (*LockServer)(void* self, std::int32_t lock);
};
struct ContainerVtbl {
  UnknownVtbl unknown;
  HRESULT (*EnumConnectionPoints)(void* self, void** points);
  HRESULT (*FindConnectionPoint)(void* self, const Guid* iid, void** point);
};
struct PointVtbl {
  UnknownVtbl unknown;
  HRESULT (*GetConnectionInterface)(void* self, Guid* iid);
  HRESULT (*GetConnectionPointContainer)(void* self, void** container);
  HRESULT (*Advise)(void* self, void* sink, std::uint32_t* cookie);
  HRESULT (*Unadvise)(void* self, std::uint32_t cookie);
};

// An interface pointer: a pointer to an object whose first member points
// to the table.
template <class Vtbl>
struct Interface {
  const Vtbl* vtbl;
};

// Valid for every table here, since each one begins with UnknownVtbl.
template <class Vtbl>
const UnknownVtbl& UnknownOf(Interface<Vtbl>* object) {
  return *reinterpret_cast<const UnknownVtbl*>(object->vtbl);
}

template <class Vtbl>
std::uint32_t Release(Interface<Vtbl>* object) {
  return UnknownOf(object).Release(object);
}

template <class Vtbl, class Target>
HRESULT Query(Interface<Vtbl>* object, const Guid& iid, Interface<Target>** result) {
  // The server writes through the cast pointer, and on failure it writes null, as
  // ClassObjectAndObjectIdentity checks.
  return UnknownOf(object).QueryInterface(object, &iid, reinterpret_cast<void**>(result));
}

// The runtime's BSTR functions, as the client finds them in the process.
struct BstrFunctions {
  // Looked up in the global scope of the process when the fixture is built, before SetUp opens the
  // server library. SetUp asserts only that alloc was found.
  BSTR (*alloc)(const char16_t*) = reinterpret_cast<BSTR (*)(const char16_t*)>(dlsym(RTLD_DEFAULT, "SysAllocString"));
  void (*free)(BSTR) = reinterpret_cast<void (*)(BSTR)>(dlsym(RTLD_DEFAULT, "SysFreeString"));
};

// Takes the length from the byte-count prefix instead of stopping at a zero, then checks the
// terminator after it; for "ab" the prefix is 4, so two characters are read and text[2] must be
// zero.
std::u16string TextOf(BSTR text) {
  if (text == nullptr) {
    return {};
  }
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - 4, 4);
  EXPECT_EQ(text[bytes / 2], u'\0') << "BSTR not terminated after its length";
  return std::u16string(text, bytes / 2);
}

// A sink of the test events that records what it receives.
struct Sink {
  const DispatchVtbl* vtbl;
  // Counted by hand, and Release never destroys the sink because it lives on the test's stack; the
  // final count shows whether the point gave back every reference it took.
  std::uint32_t references;
  // The one extra IID this sink admits to, besides IUnknown and IDispatch.
  Guid answers;
  std::vector<std::int32_t> received;

  static HRESULT QueryInterface(void* self, const Guid* iid, void** object) {
    auto* sink = static_cast<Sink*>(self);
    if (*iid == kIUnknown || *iid == kIDispatch || *iid == sink->answers) {
      *object = self;
      ++sink->references;
      return kOk;
    }
    *object = nullptr;
    return kNoInterface;
  }
  static std::uint32_t AddRef(void* self) { return ++static_cast<Sink*>(self)->references; }
  static std::uint32_t Release(void* self) { return --static_cast<Sink*>(self)->references; }
  static HRESULT Invoke(void* self, std::int32_t id, const Guid*, std::uint32_t, std::uint16_t, DispParams*, Variant*,
                        ExcepInfo*, std::uint32_t*) {
    static_cast<Sink*>(self)->received.push_back(id);
    return kOk;
  }
};

// GetTypeInfoCount, GetTypeInfo and GetIDsOfNames are left null, so only the IUnknown members and
// Invoke may be called on a sink.
constexpr DispatchVtbl kSinkVtbl{
    {&Sink::QueryInterface, &Sink::AddRef, &Sink::Release}, nullptr, nullptr, nullptr, &Sink::Invoke};

class StandardClient : public ::testing::Test {
 protected:
  void SetUp() override {
    // RTLD_LOCAL keeps the server's symbols out of the global scope, so DllGetClassObject is found
    // only through this handle.
    library_ = dlopen(COM_TEST_SERVER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    getClassObject_ = reinterpret_cast<HRESULT (*)(const Guid*, const Guid*, void**)>(
        dlsym(library_, "DllGetClassObject"));
    ASSERT_NE(getClassObject_, nullptr);
    ASSERT_NE(bstr_.alloc, nullptr);
    // Gets the class object as IClassFactory and from it a new object as ITestObject; TearDown
    // releases both.
    ASSERT_EQ(getClassObject_(&kTestObjectClsid, &kIClassFactory, reinterpret_cast<void**>(&factory_)), kOk);
    ASSERT_EQ(factory_->vtbl->CreateInstance(factory_, nullptr, &kITestObject, reinterpret_cast<void**>(&object_)),
              kOk);
  }
  void TearDown() override {
    if (object_ != nullptr) {
      // The object's release must bring its count to zero, showing that no test left a reference
      // behind; the factory's count is not checked.
      EXPECT_EQ(Release(object_), 0u);
    }
    if (factory_ != nullptr) {
      Release(factory_);
    }
  }

  // Invokes a member with its arguments in call order.
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, std::vector<Variant> args, Variant* result = nullptr,
                 ExcepInfo* exception = nullptr, std::uint32_t* argError = nullptr) {
    // IDispatch takes arguments last first, so {a, b} reaches the server as args[0] = b and
    // args[1] = a. By-reference entries still point at the caller's variables, which is how values
    // written by the server come back.
    std::vector<Variant> reversed(args.rbegin(), args.rend());
    std::int32_t named = kDispidPropertyPut;
    // A property put marks its value, which is args[0] after the reversal, with
    // kDispidPropertyPut; every other call passes no named arguments, and namedIds is then not
    // counted.
    DispParams params{reversed.data(), &named, static_cast<std::uint32_t>(reversed.size()),
                      flags == kPropertyPut ? 1u : 0u};
    return object_->vtbl->dispatch.Invoke(object_, id, &kNull, 0, flags, &params, result, exception, argError);
  }

  Variant I4(std::int32_t value) {
    Variant v{};
    v.vt = kVtI4;
    v.lVal = value;
    return v;
  }
  // A BSTR argument freed when the test ends.
  Variant Text(const char16_t* text) {
    Variant v{};
    v.vt = kVtBstr;
    v.bstrVal = Keep(bstr_.alloc(text));
    return v;
  }
  // Records a BSTR for the destructor to free; keep only strings the test owns, and pop one again
  // if the server takes it over.
  BSTR Keep(BSTR text) {
    owned_.push_back(text);
    return text;
  }
  // Runs after TearDown, so each kept string is freed only after the object has been released.
  ~StandardClient() override {
    for (BSTR text : owned_) {
      bstr_.free(text);
    }
  }

  void* library_ = nullptr;
  HRESULT (*getClassObject_)(const Guid*, const Guid*, void**) = nullptr;
  BstrFunctions bstr_;
  Interface<ClassFactoryVtbl>* factory_ = nullptr;
  Interface<TestObjectVtbl>* object_ = nullptr;
  std::vector<BSTR> owned_;
};

TEST_F(StandardClient, ClassObjectAndObjectIdentity) {
  void* other = nullptr;
  // Asking for a class the library does not serve fails with kClassNotAvailable; passing an outer
  // object to CreateInstance fails with kNoAggregation.
  EXPECT_EQ(getClassObject_(&kITestObject, &kIClassFactory, &other), kClassNotAvailable);
  EXPECT_EQ(factory_->vtbl->CreateInstance(factory_, object_, &kITestObject, &other), kNoAggregation);

  Interface<UnknownVtbl>* first = nullptr;
  Interface<UnknownVtbl>* second = nullptr;
  Interface<DispatchVtbl>* dispatch = nullptr;
  ASSERT_EQ(Query(object_, kIUnknown, &first), kOk);
  ASSERT_EQ(Query(object_, kIDispatch, &dispatch), kOk);
  ASSERT_EQ(Query(dispatch, kIUnknown, &second), kOk);
  // IUnknown obtained from two different interfaces is the same pointer, the object's identity.
  EXPECT_EQ(first, second);
  Interface<UnknownVtbl>* missing = first;
  // missing starts non-null, so the test can see the failed query write null into it.
  EXPECT_EQ(Query(object_, kTestObjectClsid, &missing), kNoInterface);
  EXPECT_EQ(missing, nullptr);
  Release(first);
  Release(second);
  EXPECT_EQ(Release(dispatch), 1u);  // the fixture's own reference is left
}

TEST_F(StandardClient, CallsTheDualInterfaceByVtablePosition) {
  double value = 2.5;
  std::int32_t result = 0;
  // Scale multiplies the in/out double by factor and writes it back, 2.5 × 4 = 10, and reports 1
  // in result.
  EXPECT_EQ(object_->vtbl->Scale(object_, &value, 4, &result), kOk);
  EXPECT_EQ(value, 10.0);
  EXPECT_EQ(result, 1);
  std::int16_t ready = 0;
  EXPECT_EQ(object_->vtbl->get_Ready(object_, &ready), kOk);
  // -1 is the Boolean true of the standard layout.
  EXPECT_EQ(ready, -1);
  EXPECT_EQ(object_->vtbl->put_Name(object_, Keep(bstr_.alloc(u"Plan"))), kOk);
  BSTR name = nullptr;
  // The returned BSTR belongs to the caller, so it is kept for freeing.
  EXPECT_EQ(object_->vtbl->get_Name(object_, &name), kOk);
  EXPECT_EQ(TextOf(Keep(name)), u"Plan");
  // A vtable call reports the failure only as the plain HRESULT kUnexpected.
  EXPECT_EQ(object_->vtbl->Fail(object_, Keep(bstr_.alloc(u"boom"))), kUnexpected);
}

TEST_F(StandardClient, NamesAreFoundWhateverTheirCase) {
  struct Case {
    std::u16string name;
    std::int32_t id;
    HRESULT hr;
  };
  // Names match in any case: Scale is 1, Name 2, Ready 3 and Item 5. An unknown name gets -1 and
  // kUnknownName.
  const Case cases[] = {{u"scale", 1, kOk}, {u"NAME", 2, kOk}, {u"Ready", 3, kOk}, {u"iTEM", 5, kOk},
                        {u"Nothing", -1, kUnknownName}};
  for (const Case& c : cases) {
    std::u16string name = c.name;
    char16_t* names[] = {name.data()};
    std::int32_t id = 0;
    EXPECT_EQ(object_->vtbl->dispatch.GetIDsOfNames(object_, &kNull, names, 1, 0, &id), c.hr);
    EXPECT_EQ(id, c.id);
  }
  // count starts non-zero to prove that the server writes 0: it offers no type information.
  std::uint32_t count = 9;
  EXPECT_EQ(object_->vtbl->dispatch.GetTypeInfoCount(object_, &count), kOk);
  EXPECT_EQ(count, 0u);
}

TEST_F(StandardClient, InvokesMethodsAndPropertiesWithConvertedArguments) {
  double value = 1.5;
  Variant byRef{};
  byRef.vt = kVtByRef | kVtR8;
  byRef.pdblVal = &value;
  Variant result{};
  // 1.5 × 4 = 6 is written through the reference, and the result 1 comes back as VT_I4.
  ASSERT_EQ(Invoke(1, kMethod, {byRef, I4(4)}, &result), kOk);
  EXPECT_EQ(value, 6.0);
  EXPECT_EQ(result.vt, kVtI4);
  EXPECT_EQ(result.lVal, 1);
  // Method and property-get flags together are accepted, and the text "3" is converted to the
  // factor: 6 × 3 = 18.
  ASSERT_EQ(Invoke(1, kMethod | kPropertyGet, {byRef, Text(u"3")}, &result), kOk);
  EXPECT_EQ(value, 18.0);

  // Starts at 99 so the test can see it set to the index of the failing argument.
  std::uint32_t argError = 99;
  EXPECT_EQ(Invoke(1, kMethod, {byRef, Text(u"x")}, &result, nullptr, &argError), kTypeMismatch);
  EXPECT_EQ(argError, 0u);  // the factor: the last argument comes first
  // One argument where Scale needs two gives kBadParamCount.
  EXPECT_EQ(Invoke(1, kMethod, {byRef}, &result), kBadParamCount);

  ASSERT_EQ(Invoke(2, kPropertyPut, {Text(u"Grundriss")}), kOk);
  ASSERT_EQ(Invoke(2, kPropertyGet, {}, &result), kOk);
  ASSERT_EQ(result.vt, kVtBstr);
  EXPECT_EQ(TextOf(Keep(result.bstrVal)), u"Grundriss");

  ASSERT_EQ(Invoke(3, kPropertyGet, {}, &result), kOk);
  EXPECT_EQ(result.vt, kVtBool);
  EXPECT_EQ(result.boolVal, -1);
  EXPECT_TRUE(result.boolVal);
}

TEST_F(StandardClient, RefusesCallsItCannotServe) {
  constexpr HRESULT kMemberNotFound = static_cast<HRESULT>(0x80020003);
  constexpr HRESULT kNoNamedArgs = static_cast<HRESULT>(0x80020007);
  constexpr HRESULT kUnknownInterface = static_cast<HRESULT>(0x80020001);
  // A reference to an I4 where Scale needs a reference to a double is refused with kTypeMismatch,
  // not converted.
  std::int32_t wrongType = 0;
  Variant wrongRef{};
  wrongRef.vt = kVtByRef | kVtI4;
  wrongRef.byref = &wrongType;
  Variant result{};
  EXPECT_EQ(Invoke(99, kMethod, {}, &result), kMemberNotFound);
  EXPECT_EQ(Invoke(3, kPropertyPut, {I4(0)}), kMemberNotFound);  // read-only
  EXPECT_EQ(Invoke(1, kMethod, {wrongRef, I4(2)}, &result), kTypeMismatch);

  std::int32_t named = 1;
  Variant arg = I4(1);
  // A method call that carries one named argument is refused with kNoNamedArgs.
  DispParams params{&arg, &named, 1, 1};
  EXPECT_EQ(object_->vtbl->dispatch.Invoke(object_, 6, &kNull, 0, kMethod, &params, nullptr, nullptr, nullptr),
            kNoNamedArgs);
  params.namedCount = 0;
  // With kIDispatch as the riid instead of kNull, the call is refused with kUnknownInterface, even
  // with valid arguments.
  EXPECT_EQ(object_->vtbl->dispatch.Invoke(object_, 6, &kIDispatch, 0, kMethod, &params, nullptr, nullptr, nullptr),
            kUnknownInterface);
}

TEST_F(StandardClient, IndexedPropertyTakesTheIndexBeforeTheValue) {
  // In call order the index comes first and the new value last, so after the reversal the value is
  // args[0], where a property put's named value must be.
  ASSERT_EQ(Invoke(5, kPropertyPut, {I4(2), Text(u"two")}), kOk);
  Variant result{};
  ASSERT_EQ(Invoke(5, kPropertyGet, {I4(2)}, &result), kOk);
  EXPECT_EQ(TextOf(Keep(result.bstrVal)), u"two");

  ExcepInfo exception{};
  // An index with no item turns into kException; the record carries the scode kBadIndex and the
  // description "No item 3".
  ASSERT_EQ(Invoke(5, kPropertyGet, {I4(3)}, &result, &exception), kException);
  EXPECT_EQ(exception.scode, kBadIndex);
  EXPECT_EQ(TextOf(Keep(exception.description)), u"No item 3");
  // The source string is also allocated for the caller and is kept only to be freed.
  Keep(exception.source);
}

TEST_F(StandardClient, InOutTextIsWrittenBackThroughEitherReference) {
  // "Wand" is not kept, since the server replaces it through the reference; the joined text comes
  // back in text and is kept instead.
  BSTR text = bstr_.alloc(u"Wand");
  Variant byRef{};
  byRef.vt = kVtByRef | kVtBstr;
  byRef.pbstrVal = &text;
  // Method 7 appends its second argument to the first: "Wand" + " Nord".
  ASSERT_EQ(Invoke(7, kMethod, {byRef, Text(u" Nord")}), kOk);
  EXPECT_EQ(TextOf(Keep(text)), u"Wand Nord");

  Variant inner = Text(u"a");
  owned_.pop_back();  // the server frees it when it replaces the value
  Variant toVariant{};
  toVariant.vt = kVtByRef | kVtVariant;
  toVariant.pvarVal = &inner;
  // Through a reference to a VARIANT, the joined text replaces the inner BSTR: "a" + "b" = "ab".
  ASSERT_EQ(Invoke(7, kMethod, {toVariant, Text(u"b")}), kOk);
  ASSERT_EQ(inner.vt, kVtBstr);
  EXPECT_EQ(TextOf(Keep(inner.bstrVal)), u"ab");

  Variant plain = Text(u"kept");
  // Passed by value, plain still reads "kept" afterwards; the appended text is not written back to
  // the caller.
  ASSERT_EQ(Invoke(7, kMethod, {plain, Text(u"!")}), kOk);
  EXPECT_EQ(TextOf(plain.bstrVal), u"kept");
}

TEST_F(StandardClient, FailureReturnsDispatchExceptionWithDescriptionAndSource) {
  ExcepInfo exception{};
  // Method 4 fails with the given text; through Invoke the failure becomes kException, with scode,
  // description, source and help context 77 in the record.
  ASSERT_EQ(Invoke(4, kMethod, {Text(u"Drawing data too long")}, nullptr, &exception), kException);
  EXPECT_EQ(exception.scode, kUnexpected);
  EXPECT_EQ(TextOf(Keep(exception.description)), u"Drawing data too long");
  EXPECT_EQ(TextOf(Keep(exception.source)), u"TallyTest.TestObject");
  EXPECT_EQ(exception.helpContext, 77u);
  // Kept for freeing as well; if the server left it null, SysFreeString accepts null.
  Keep(exception.helpFile);
}

TEST_F(StandardClient, ConnectionPointAdvisesFiresAndUnadvises) {
  Interface<ContainerVtbl>* container = nullptr;
  ASSERT_EQ(Query(object_, kIConnectionPointContainer, &container), kOk);
  Interface<PointVtbl>* point = nullptr;
  // The container serves no point for IDispatch, only one for kTestEvents.
  EXPECT_EQ(container->vtbl->FindConnectionPoint(container, &kIDispatch, reinterpret_cast<void**>(&point)),
            kNoConnection);
  ASSERT_EQ(container->vtbl->FindConnectionPoint(container, &kTestEvents, reinterpret_cast<void**>(&point)), kOk);
  Guid served{};
  EXPECT_EQ(point->vtbl->GetConnectionInterface(point, &served), kOk);
  EXPECT_EQ(served, kTestEvents);

  // Both sinks start at one reference, the test's own. Both are back at 1 at the end, so the point
  // released everything it took, including during the refused Advise.
  Sink sink{&kSinkVtbl, 1, kTestEvents, {}};
  Sink deaf{&kSinkVtbl, 1, kNull, {}};
  std::uint32_t cookie = 0;
  // deaf answers only IUnknown and IDispatch, so it cannot supply the event interface, and Advise
  // refuses it with kCannotConnect.
  EXPECT_EQ(point->vtbl->Advise(point, &deaf, &cookie), kCannotConnect);
  ASSERT_EQ(point->vtbl->Advise(point, &sink, &cookie), kOk);
  EXPECT_NE(cookie, 0u);
  // Method 6 fires an event carrying the given DISPID: 201 and 204 arrive, and 202, fired after
  // Unadvise, does not.
  EXPECT_EQ(Invoke(6, kMethod, {I4(201)}), kOk);
  EXPECT_EQ(Invoke(6, kMethod, {I4(204)}), kOk);
  EXPECT_EQ(point->vtbl->Unadvise(point, cookie), kOk);
  EXPECT_EQ(Invoke(6, kMethod, {I4(202)}), kOk);
  EXPECT_EQ(sink.received, (std::vector<std::int32_t>{201, 204}));
  EXPECT_EQ(sink.references, 1u);
  EXPECT_EQ(deaf.references, 1u);
  // A cookie that was already unadvised is refused with kNoConnection.
  EXPECT_EQ(point->vtbl->Unadvise(point, cookie), kNoConnection);
  Release(point);
  Release(container);
}

}  // namespace
