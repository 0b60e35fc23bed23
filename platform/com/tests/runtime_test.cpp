/*
 * Exercises the COM runtime end to end against registry stores private to each test. regsvr runs
 * as a separate process to register and unregister the test server library. The runtime then finds
 * classes by CLSID or ProgID, loads the library and creates objects. The Runtime fixture points
 * the user and machine stores at a temporary directory through environment variables and enters an
 * apartment, undoing both afterwards. Other tests cover damaged stores, unregistered classes,
 * libraries that are no servers, apartment rules per thread, the running object table, and how
 * descriptions travel through SafeCall, GetErrorInfo and OleCheck.
 */
#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/com/guid_text.h"
#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "platform/com/tests/test_object.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_locations.h"
#include "testsupport/file_bytes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace tallyfox::com {
namespace {

using test::ITestObject;
using test::kTestObjectClsid;

constexpr CLSID kUnregistered = MakeGuid("3F7C1E5F-8A41-4D0B-9C6E-2B5D7A1F4E90");

// Returns the description of the thread's pending error object, or empty text when there is none;
// GetErrorInfo hands the object over, so the next call finds nothing.
QString Description() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Out()) != S_OK) {
    return {};
  }
  Bstr text;
  info->GetDescription(text.Out());
  return text.ToQString();
}

// A registry store of its own, in which regsvr registers the test server.
class Runtime : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store_.isValid());
    // Points the user store at the temporary directory, and the next line does the same for the
    // machine store; TearDown unsets both only after leaving the apartment.
    qputenv("XDG_CONFIG_HOME", store_.filePath(QStringLiteral("user")).toLocal8Bit());
    qputenv("TALLYFOX_MACHINE_REGISTRY", store_.filePath(QStringLiteral("machine")).toLocal8Bit());
    // Each test of this fixture starts inside a single-threaded apartment, which is why a second
    // entry in ApartmentIsEnteredPerThread gets S_FALSE.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  }
  void TearDown() override {
    CoUninitialize();
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("TALLYFOX_MACHINE_REGISTRY");
  }

  // Runs the regsvr tool, waits for it and returns its exit code with its merged, trimmed output.
  // The child inherits the environment set in SetUp, so it writes into the same temporary stores.
  static std::pair<int, QString> Regsvr(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Run by root, regsvr takes the test's store only below its staging root.
    process.start(QStringLiteral(REGSVR), QStringList{"--root", QDir::tempPath()} + arguments);
    process.waitForFinished();
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll()).trimmed()};
  }

  static QString ClassesValue(const QString& key, const QString& name) {
    registry::Registry classes;
    classes.SetRootKey(registry::RootKey::ClassesRoot);
    // A key that does not exist reads as "<no key>", so a test can tell it apart from an existing
    // key with an empty value.
    return classes.OpenKeyReadOnly(key) ? classes.ReadString(name) : QStringLiteral("<no key>");
  }

  // Removed with its contents when the fixture is destroyed, which discards both stores.
  QTemporaryDir store_;
};

TEST_F(Runtime, RegsvrWritesTheClassKeysAndRemovesThem) {
  const QString library = QFileInfo(QStringLiteral(COM_TEST_SERVER)).absoluteFilePath();
  // The library is passed as built, yet both the stored InprocServer32 value and the message carry
  // its absolute path.
  const auto [code, output] = Regsvr({QStringLiteral(COM_TEST_SERVER)});
  ASSERT_EQ(code, 0) << output.toStdString();
  EXPECT_EQ(output, QStringLiteral("DllRegisterServer in %1 succeeded.").arg(library));
  const QString classKey = QStringLiteral("\\CLSID\\{3F7C1E52-8A41-4D0B-9C6E-2B5D7A1F4E90}");
  // An empty name reads the key's default value.
  EXPECT_EQ(ClassesValue(classKey + QStringLiteral("\\InprocServer32"), {}), library);
  EXPECT_EQ(ClassesValue(classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")),
            u"Apartment");
  EXPECT_EQ(ClassesValue(classKey + QStringLiteral("\\ProgID"), {}), u"TallyTest.TestObject");
  EXPECT_EQ(ClassesValue(QStringLiteral("\\TallyTest.TestObject\\CLSID"), {}),
            u"{3F7C1E52-8A41-4D0B-9C6E-2B5D7A1F4E90}");

  // With -u, the class key and the ProgID key are both removed entirely, not just emptied.
  ASSERT_EQ(Regsvr({QStringLiteral("-u"), QStringLiteral(COM_TEST_SERVER)}).first, 0);
  EXPECT_EQ(ClassesValue(classKey, {}), u"<no key>");
  EXPECT_EQ(ClassesValue(QStringLiteral("\\TallyTest.TestObject"), {}), u"<no key>");
}

// Two installations of one server: the second takes the class over with a
// warning, and removing the first leaves the class to the second.
TEST_F(Runtime, UnregisteringLeavesAClassAnotherInstallationTookOver) {
  // Two copies at different paths, so the two registrations can be told apart.
  const QString first = store_.filePath(QStringLiteral("first/server.so"));
  const QString second = store_.filePath(QStringLiteral("second/server.so"));
  for (const QString& copy : {first, second}) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(COM_TEST_SERVER), copy));
  }
  const QString serverKey = QStringLiteral("\\CLSID\\{3F7C1E52-8A41-4D0B-9C6E-2B5D7A1F4E90}\\InprocServer32");
  ASSERT_EQ(Regsvr({first}).first, 0);
  const auto [code, output] = Regsvr({second});
  ASSERT_EQ(code, 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("warning: the class TallyTest.TestObject {3F7C1E52-8A41-4D0B-9C6E-2B5D7A1F4E90} "
                                             "was registered to %1; %2 takes it over").arg(first, second)))
      << output.toStdString();

  // Unregistering the first copy only reports that the class stays registered, because the class
  // key now names the second copy.
  const auto [removed, note] = Regsvr({QStringLiteral("-u"), first});
  ASSERT_EQ(removed, 0) << note.toStdString();
  EXPECT_TRUE(note.contains(QStringLiteral("stays registered"))) << note.toStdString();
  EXPECT_EQ(ClassesValue(serverKey, {}), second);
  EXPECT_EQ(ClassesValue(QStringLiteral("\\TallyTest.TestObject\\CLSID"), {}), u"{3F7C1E52-8A41-4D0B-9C6E-2B5D7A1F4E90}");

  ASSERT_EQ(Regsvr({QStringLiteral("-u"), second}).first, 0);
  EXPECT_EQ(ClassesValue(serverKey, {}), u"<no key>");
}

TEST_F(Runtime, RegsvrReportsWhatItCannotDo) {
  // Exit code 2 means no arguments were given; a library that cannot be loaded gives 1.
  EXPECT_EQ(Regsvr({}).first, 2);
  const auto [code, output] = Regsvr({store_.filePath(QStringLiteral("missing.so"))});
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(output.startsWith(QStringLiteral("regsvr: cannot load "))) << output.toStdString();
}

TEST_F(Runtime, DamagedStoresAreNamedAndHideNoOtherStoresClasses) {
  ASSERT_EQ(Regsvr({QStringLiteral(COM_TEST_SERVER)}).first, 0);  // into the machine's store
  // HiveFile gives each store's file under the temporary directory; it is dereferenced, so a path
  // must exist here.
  const QString userStore = *registry::HiveFile(registry::RootKey::CurrentUser);
  const QString machineStore = *registry::HiveFile(registry::RootKey::LocalMachine);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(userStore).absolutePath()));
  const QByteArray garbage("this is no registry store\n");
  // Overwrites the user store with bytes that no store can be read from, while the machine store
  // keeps the registration.
  ASSERT_TRUE(testing_support::WriteFileBytes(userStore, garbage));

  // A damaged user store does not hide the machine's classes.
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"TallyTest.TestObject", &clsid), S_OK);
  ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(kTestObjectClsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, object.OutVoid()), S_OK);
  object.Reset();

  // A class that is nowhere is not registered, and the damage is told.
  EXPECT_EQ(CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IUnknown::iid, object.OutVoid()), REGDB_E_CLASSNOTREG);
  // The error names the damaged store, since its unreadable contents might have held the class.
  EXPECT_EQ(Description(), QStringLiteral("Class {3F7C1E5F-8A41-4D0B-9C6E-2B5D7A1F4E90} is not registered; the registry "
                                          "store \"%1\" is damaged and cannot be read")
                               .arg(userStore));

  // Unregistering cannot know what the damaged store holds: it fails, and says why.
  const auto [code, output] = Regsvr({QStringLiteral("-u"), QStringLiteral(COM_TEST_SERVER)});
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(output.contains(QStringLiteral("the registry store \"%1\" is damaged").arg(userStore))) << output.toStdString();
  // The failed unregistration leaves the damaged store byte for byte as it was, and the machine
  // store still exists.
  EXPECT_EQ(testing_support::ReadFileBytes(userStore), garbage);
  EXPECT_TRUE(QFileInfo::exists(machineStore));
}

TEST_F(Runtime, CreatesARegisteredClassByProgIdThroughItsLibrary) {
  ASSERT_EQ(Regsvr({QStringLiteral(COM_TEST_SERVER)}).first, 0);
  CLSID clsid{};
  // The ProgID was registered as TallyTest.TestObject and is looked up in lower case, so the
  // lookup ignores case.
  ASSERT_EQ(CLSIDFromProgID(u"tallytest.testobject", &clsid), S_OK);
  EXPECT_EQ(clsid, kTestObjectClsid);

  ComPtr<ITestObject> object;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ITestObject::iid, object.OutVoid()), S_OK);
  // The temporary Bstr lives until the end of the full expression, so its pointer stays valid
  // during the call.
  ASSERT_EQ(object->put_Name(Bstr(u"Erdgeschoss").Get()), S_OK);
  Bstr name;
  ASSERT_EQ(object->get_Name(name.Out()), S_OK);
  EXPECT_EQ(name.ToQString(), u"Erdgeschoss");

  // A failing call leaves its description for OleCheck.
  try {
    // OleCheck throws EOleError for a failed result and fills it from the error object the server
    // left: message, source and help context 77.
    OleCheck(object->Fail(Bstr(u"No drawing chosen").Get()));
    FAIL() << "no failure";
  } catch (const EOleError& error) {
    EXPECT_EQ(error.ErrorCode(), E_UNEXPECTED);
    EXPECT_EQ(error.Message(), u"No drawing chosen");
    EXPECT_EQ(error.Source(), u"TallyTest.TestObject");
    EXPECT_EQ(error.HelpContext(), 77);
  }
}

TEST_F(Runtime, CreationFailsWithAClearReason) {
  struct Case {
    const char* name;
    QString libraryValue;  // InprocServer32 of the unregistered CLSID; null: no key
    HRESULT expected;
    const char* descriptionStart;
  };
  // Order matters because the cases share one store: the first needs the CLSID with no key, the
  // second writes the key, and the third overwrites its value.
  const Case cases[] = {
      {"not registered", QString(), REGDB_E_CLASSNOTREG, "Class {3F7C1E5F-8A41-4D0B-9C6E-2B5D7A1F4E90} is not registered"},
      {"library missing", store_.filePath(QStringLiteral("gone.so")), CO_E_DLLNOTFOUND, "The server library "},
      {"not a server", QStringLiteral("libc.so.6"), CO_E_ERRORINDLL, "The library libc.so.6 is not a COM server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null value leaves the CLSID with no key. Otherwise the default value of InprocServer32 is
    // written after opening the key with true, which has to create it in a fresh store.
    if (!c.libraryValue.isNull()) {
      registry::Registry classes;
      classes.SetRootKey(registry::RootKey::ClassesRoot);
      ASSERT_TRUE(classes.OpenKey(QStringLiteral("\\CLSID\\%1\\InprocServer32").arg(GuidToString(kUnregistered)), true));
      classes.WriteString(QString(), c.libraryValue);
    }
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kUnregistered, nullptr, CLSCTX_ALL, IUnknown::iid, object.OutVoid()), c.expected);
    // A failed creation leaves the out pointer null.
    EXPECT_FALSE(object);
    EXPECT_TRUE(Description().startsWith(QLatin1String(c.descriptionStart))) << Description().toStdString();
  }
  CLSID clsid{};
  // An unknown ProgID fails with CO_E_CLASSSTRING, and so does a key path that is no ProgID.
  EXPECT_EQ(CLSIDFromProgID(u"TallyTest.Nothing", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(u"CLSID\\{3F7C1E5F-8A41-4D0B-9C6E-2B5D7A1F4E90}", &clsid), CO_E_CLASSSTRING);
}

TEST_F(Runtime, ApartmentIsEnteredPerThread) {
  // A second entry in the same mode gives S_FALSE and is matched by the CoUninitialize below,
  // leaving the fixture's entry for TearDown. Asking for the other mode fails with
  // RPC_E_CHANGED_MODE and needs no matching call.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  CoUninitialize();
  HRESULT outside = S_OK;
  // A new thread has entered no apartment, so creation there fails with CO_E_NOTINITIALIZED even
  // though this thread has entered one.
  std::thread([&] {
    void* object = nullptr;
    outside = CoCreateInstance(kTestObjectClsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, &object);
  }).join();
  EXPECT_EQ(outside, CO_E_NOTINITIALIZED);
}

// Serves only as an object identity to register in the running object table.
class Plain final : public Object<ISupportErrorInfo> {
 public:
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }
};

TEST_F(Runtime, RunningObjectTableHandsOutTheRegisteredObject) {
  const ComPtr<Plain> object = MakeObject<Plain>();
  IUnknown* identity = static_cast<IUnknown*>(object.Get());
  DWORD strong = 0;
  DWORD weak = 0;
  ASSERT_EQ(RegisterActiveObject(identity, kTestObjectClsid, ACTIVEOBJECT_STRONG, &strong), S_OK);
  // A weak entry for the same object under another CLSID adds no reference, as the count of 3
  // below shows.
  ASSERT_EQ(RegisterActiveObject(identity, kUnregistered, ACTIVEOBJECT_WEAK, &weak), S_OK);
  EXPECT_EQ(object->AddRef(), 3u);  // the test, the strong entry and this call
  object->Release();

  ComPtr<IUnknown> found;
  ASSERT_EQ(GetActiveObject(kTestObjectClsid, nullptr, found.Out()), S_OK);
  EXPECT_EQ(found.Get(), identity);
  ASSERT_EQ(GetActiveObject(kUnregistered, nullptr, found.Out()), S_OK);
  EXPECT_EQ(found.Get(), identity);
  found.Reset();

  EXPECT_EQ(RevokeActiveObject(strong, nullptr), S_OK);
  EXPECT_EQ(RevokeActiveObject(weak, nullptr), S_OK);
  // Revoking the same cookie a second time fails with E_INVALIDARG.
  EXPECT_EQ(RevokeActiveObject(weak, nullptr), E_INVALIDARG);
  EXPECT_EQ(GetActiveObject(kTestObjectClsid, nullptr, found.Out()), MK_E_UNAVAILABLE);
  // Back to 2, the test's reference plus this call: revoking the strong entry released the
  // reference it held.
  EXPECT_EQ(object->AddRef(), 2u);
  object->Release();
}

TEST(ErrorInfo, SafeCallTurnsFailuresIntoResultsWithDescriptions) {
  struct Case {
    const char* name;
    void (*body)();
    HRESULT expected;
    const char16_t* description;
    const char16_t* source;
  };
  // SafeCall turns an own Exception and a standard library exception into E_UNEXPECTED with the
  // given source, while EOleError keeps its own code and source.
  const Case cases[] = {
      {"returns", [] {}, S_OK, u"", u""},
      {"own failure", [] { throw Exception(QStringLiteral("Scale not set"), 376); }, E_UNEXPECTED, u"Scale not set",
       u"Tally.Control"},
      {"OLE code", [] { throw EOleError(QStringLiteral("Gone"), E_ABORT, QStringLiteral("Other")); }, E_ABORT,
       u"Gone", u"Other"},
      {"library failure", [] { throw std::runtime_error("bad"); }, E_UNEXPECTED, u"bad", u"Tally.Control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears any error object left by an earlier case, so the case that returns can be checked to
    // leave none.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(SafeCall(QStringLiteral("Tally.Control"), c.body), c.expected);
    ComPtr<IErrorInfo> info;
    // S_FALSE from GetErrorInfo means that no error object is pending, which is what a success
    // must leave.
    EXPECT_EQ(GetErrorInfo(0, info.Out()), SUCCEEDED(c.expected) ? S_FALSE : S_OK);
    Bstr description;
    Bstr source;
    if (info) {
      info->GetDescription(description.Out());
      info->GetSource(source.Out());
    }
    EXPECT_EQ(description.ToQString(), QString::fromUtf16(c.description));
    EXPECT_EQ(source.ToQString(), QString::fromUtf16(c.source));
    EXPECT_EQ(GetErrorInfo(0, info.Out()), S_FALSE);  // handed over once
  }
}

TEST(ErrorInfo, OleCheckWithoutDescriptionNamesTheCode) {
  SetErrorInfo(0, nullptr);
  EXPECT_NO_THROW(OleCheck(S_FALSE));
  // With no pending error object, OleCheck builds the message from the code: a known code gets its
  // text, an unknown one gets the code in hex. S_FALSE is a success code and does not throw.
  for (const auto& [hr, text] : {std::pair{REGDB_E_CLASSNOTREG, u"Class not registered"},
                                 std::pair{MakeHResult(0x80041234), u"OLE error 0x80041234"}}) {
    try {
      OleCheck(hr);
      ADD_FAILURE() << "no failure";
    } catch (const EOleError& error) {
      EXPECT_EQ(error.ErrorCode(), hr);
      EXPECT_EQ(error.Message(), QString::fromUtf16(text));
    }
  }
}

}  // namespace
}  // namespace tallyfox::com
