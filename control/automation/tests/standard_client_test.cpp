// A client of the control that knows it only by COM's standard binary
// layouts and the control's published identifiers, DISPIDs and vtable
// order: its own GUIDs, VARIANT, DISPPARAMS and EXCEPINFO, interfaces as
// tables of function pointers, and the COM runtime's C exports as it finds
// them in the process; no header of this project. It registers the tablet
// server and TallyfoxXL.ocx with regsvr, loads the control library, gets
// its class object and drives the control by vtable slot, DISPID and name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using HRESULT = std::int32_t;
using BSTR = char16_t*;

struct Guid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

bool operator==(const Guid& a, const Guid& b) { return std::memcmp(&a, &b, sizeof(Guid)) == 0; }

constexpr Guid kNullGuid{};
constexpr Guid kIClassFactoryIid{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kIConnectionPointContainerIid{0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
constexpr Guid kControlClsid{0x259EB433, 0x2699, 0x4D2C, {0xA2, 0x52, 0x90, 0x1C, 0x33, 0x02, 0x02, 0x69}};
constexpr Guid kControlIid{0xAEC3B22A, 0xEB0D, 0x4E89, {0x9E, 0x13, 0x66, 0xF7, 0x38, 0x5E, 0xF1, 0xB1}};
constexpr Guid kControlEventsIid{0xFEB35888, 0xBB0E, 0x4E63, {0x94, 0xC1, 0x94, 0x95, 0x8D, 0xEB, 0xB8, 0x0D}};

constexpr HRESULT kOk = 0;
constexpr HRESULT kUnexpected = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT kException = static_cast<HRESULT>(0x80020009);
constexpr HRESULT kClassString = static_cast<HRESULT>(0x800401F3);
constexpr std::uint32_t kInprocServer = 1;
constexpr std::uint32_t kApartmentThreaded = 2;

enum : std::uint16_t { kVtI4 = 3, kVtR8 = 5, kVtBstr = 8, kVtBool = 11, kVtByRef = 0x4000 };
enum : std::uint16_t { kMethod = 1, kPropertyGet = 2, kPropertyPut = 4 };
constexpr std::int32_t kDispidPropertyPut = -3;

struct Variant {
  std::uint16_t vt;
  std::uint16_t reserved[3];
  union {
    std::int32_t lVal;
    std::int16_t boolVal;
    double dblVal;
    BSTR bstrVal;
    void* byref;
    void* record[2];
  };
};
static_assert(sizeof(Variant) == 24);

struct DispParams {
  Variant* args;  // last argument first
  std::int32_t* namedIds;
  std::uint32_t argCount;
  std::uint32_t namedCount;
};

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
static_assert(sizeof(ExcepInfo) == 64);

}  // namespace

extern "C" {
HRESULT CoInitializeEx(void* reserved, std::uint32_t flags);
void CoUninitialize();
HRESULT CLSIDFromProgID(const char16_t* progId, Guid* clsid);
HRESULT CoCreateInstance(const Guid& clsid, void* outer, std::uint32_t context, const Guid& iid, void** object);
BSTR SysAllocString(const char16_t* text);
void SysFreeString(BSTR text);
HRESULT GetErrorInfo(std::uint32_t reserved, void** info);
}

namespace {

// An interface pointer: a pointer to its table of function pointers.
struct Interface {
  void** vtable;
};

template <class... Args>
HRESULT Call(void* object, int slot, Args... args) {
  using Function = HRESULT (*)(void*, Args...);
  return reinterpret_cast<Function>(static_cast<Interface*>(object)->vtable[slot])(object, args...);
}

std::uint32_t Release(void* object) {
  using Function = std::uint32_t (*)(void*);
  return reinterpret_cast<Function>(static_cast<Interface*>(object)->vtable[2])(object);
}

std::u16string Take(BSTR text) {
  std::u16string value = text == nullptr ? std::u16string() : std::u16string(text);
  SysFreeString(text);
  return value;
}

// Vtable slots of the control's interface (IDispatch has 7).
enum Slot {
  kDigitizeArea = 7,
  kDigitizeCount = 9,
  kIsTallyfoxCell = 24,
  kGetAppFile = 28,
  kGetInstallPath = 32,
  kGetSRC = 40,
  kPutSRC = 41,
  kGetDefaultHeader = 60,
  kPutDefaultHeader = 61,
};
// IDispatch's slots.
constexpr int kGetIDsOfNames = 5;
constexpr int kInvoke = 6;

constexpr char kHeader[] =
    "//Drawing Data//\r\nSource=XL\r\nJob=Harbour Hall\r\nLocation=Pier 4\r\nMeasurement=Concrete\r\n";
// A count of one point in cell B7 of Sheet1, scale 1:20 with factor 240.
constexpr char16_t kCell[] =
    u"//Drawing Data//\r\n1,Sheet1=3,1:20,240,,XL\r\n2,B7=1200,3400,800,2100,255,2,3,0,1,0,1:20,240,1,0,1,0,3,0,0,,0"
    u"\r\n3,2,1200,800\r\n";

class StandardClient : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, folder] : {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                       std::pair{"TALLYFOX_MACHINE_REGISTRY", "machine"},
                                       std::pair{"TALLYFOX_PUBLIC_DOCUMENTS", "public"}}) {
      qputenv(name, root_.filePath(folder).toLocal8Bit());
    }
    // Cursor buttons 0 Point, 1 Stop Digitizing, 2 Close Area, 3 Popup Menu.
    const QString settings = root_.filePath("home/Documents/Quenbridge/Tallyfox XL/TallyfoxXL.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    QFile buttons(settings);
    ASSERT_TRUE(buttons.open(QIODevice::WriteOnly));
    buttons.write("[Buttons]\nButton0_Action=1\nButton1_Action=2\nButton2_Action=3\nButton3_Action=10\n");
    buttons.close();
    // The tablet, 24 by 18 inches at 1,000 counts per inch: a 4 by 3 inch
    // rectangle traced by its corners, closed, then digitizing stopped.
    UseTablet(
        "axes 0 24000 0 18000 1\nwait 10\npress 1000 1000 0\npress 5000 1000 0\npress 5000 4000 0\n"
        "press 1000 4000 0\npress 1000 4000 2\npress 1000 4000 1\n");
    Regsvr({TABLET_SERVER});
    Regsvr({CONTROL_LIBRARY});
    ASSERT_EQ(CoInitializeEx(nullptr, kApartmentThreaded), kOk);

    library_ = dlopen(CONTROL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    const auto getClassObject =
        reinterpret_cast<HRESULT (*)(const Guid&, const Guid&, void**)>(dlsym(library_, "DllGetClassObject"));
    ASSERT_NE(getClassObject, nullptr);
    ASSERT_EQ(getClassObject(kControlClsid, kIClassFactoryIid, &factory_), kOk);
  }
  void TearDown() override {
    if (control_ != nullptr) {
      EXPECT_EQ(Release(control_), 0u);
    }
    if (factory_ != nullptr) {
      Release(factory_);
    }
    CoUninitialize();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TALLYFOX_MACHINE_REGISTRY", "TALLYFOX_PUBLIC_DOCUMENTS",
                             "TALLYFOX_TABLET"}) {
      qunsetenv(name);
    }
  }

  static void Regsvr(const QStringList& arguments) {
    QProcess regsvr;
    // Run by root, regsvr takes the test's store only below its staging root.
    regsvr.start(REGSVR, QStringList{"--root", QDir::tempPath()} + arguments);
    ASSERT_TRUE(regsvr.waitForFinished());
    ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAll().toStdString();
  }

  // The replay script of the tablet of controls created afterwards.
  void UseTablet(const char* replay) {
    QFile script(root_.filePath("tablet.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(replay);
    script.close();
    qputenv("TALLYFOX_TABLET", ("replay:" + script.fileName()).toLocal8Bit());
  }

  HRESULT Create() { return Call(factory_, 3, static_cast<void*>(nullptr), &kControlIid, &control_); }

  // Cell C3 of sheet Sheet1 without points, of a takeoff type (2 count, 5
  // area), at 1" = 1' (factor 12), loaded and made the current cell.
  void LoadEmptyC3(const std::u16string& type) {
    const std::u16string text = u"//Drawing Data//\r\n1,Sheet1=1,1\"=1',12,,XL\r\n2,C3=0,0,0,0,255," + type +
                                u",3,0,1,0,1\"=1',12,1,0,1,0,1,0,0,,0\r\n";
    ASSERT_EQ(Invoke(IdOf(u"Load"), kMethod, {Text(text.c_str())}), kOk);
    ASSERT_EQ(Invoke(0xC9, kPropertyPut, {Text(u"Sheet1!$C$3")}), kOk);
  }

  // Invokes `id` with its arguments in call order.
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, std::vector<Variant> args, Variant* result = nullptr,
                 ExcepInfo* exception = nullptr) {
    std::vector<Variant> reversed(args.rbegin(), args.rend());
    std::int32_t named = kDispidPropertyPut;
    DispParams params{reversed.data(), &named, static_cast<std::uint32_t>(reversed.size()),
                      flags == kPropertyPut ? 1u : 0u};
    std::uint32_t argError = 0;
    return Call(control_, kInvoke, id, &kNullGuid, 0u, flags, &params, result, exception, &argError);
  }
  std::int32_t IdOf(std::u16string name) {
    char16_t* names[] = {name.data()};
    std::int32_t id = -1;
    EXPECT_EQ(Call(control_, kGetIDsOfNames, &kNullGuid, names, 1u, 0u, &id), kOk);
    return id;
  }
  // A BSTR argument, freed when the test ends.
  Variant Text(const char16_t* text) {
    Variant v{};
    v.vt = kVtBstr;
    v.bstrVal = SysAllocString(text);
    owned_.push_back(v.bstrVal);
    return v;
  }
  static Variant Value(std::uint16_t vt, std::int32_t value) {
    Variant v{};
    v.vt = vt;
    v.lVal = value;
    return v;
  }
  static Variant Reference(std::uint16_t vt, void* value) {
    Variant v{};
    v.vt = kVtByRef | vt;
    v.byref = value;
    return v;
  }
  ~StandardClient() override {
    for (BSTR text : owned_) {
      SysFreeString(text);
    }
  }

  QTemporaryDir root_;
  void* library_ = nullptr;
  void* factory_ = nullptr;
  void* control_ = nullptr;
  std::vector<BSTR> owned_;
};

TEST_F(StandardClient, RegistersItsLibraryAndIsCreatedByProgId) {
  Guid clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"TallyfoxXL.ITallyfox_IF", &clsid), kOk);
  EXPECT_EQ(clsid, kControlClsid);
  void* created = nullptr;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, kInprocServer, kControlIid, &created), kOk);
  void* container = nullptr;
  ASSERT_EQ(Call(created, 0, &kIConnectionPointContainerIid, &container), kOk);
  void* point = nullptr;
  EXPECT_EQ(Call(container, 4, &kControlEventsIid, &point), kOk);  // FindConnectionPoint
  Release(point);
  Release(container);

  // The form finds its files through the registered library path.
  const QString library = QFileInfo(CONTROL_LIBRARY).absoluteFilePath();
  BSTR text = nullptr;
  ASSERT_EQ(Call(created, kGetAppFile, &text), kOk);
  EXPECT_EQ(QString::fromStdU16String(Take(text)), library);
  ASSERT_EQ(Call(created, kGetInstallPath, &text), kOk);
  EXPECT_EQ(QString::fromStdU16String(Take(text)), QFileInfo(library).absolutePath() + '/');
  EXPECT_EQ(Release(created), 0u);

  const auto canUnloadNow = reinterpret_cast<HRESULT (*)()>(dlsym(library_, "DllCanUnloadNow"));
  const auto install = reinterpret_cast<HRESULT (*)(std::int32_t, const char16_t*)>(dlsym(library_, "DllInstall"));
  ASSERT_NE(canUnloadNow, nullptr);
  ASSERT_NE(install, nullptr);
  EXPECT_EQ(canUnloadNow(), 1);  // S_FALSE: the class object is still held
  EXPECT_EQ(install(0, nullptr), kOk);
  EXPECT_EQ(CLSIDFromProgID(u"TallyfoxXL.ITallyfox_IF", &clsid), kClassString);
  EXPECT_EQ(install(1, nullptr), kOk);
  EXPECT_EQ(CLSIDFromProgID(u"TallyfoxXL.ITallyfox_IF", &clsid), kOk);
}

TEST_F(StandardClient, CreationFailsWhenTheTabletServerIsNotRegistered) {
  Regsvr({"-u", TABLET_SERVER});
  EXPECT_LT(Create(), 0);
  EXPECT_EQ(control_, nullptr);
  void* info = nullptr;
  EXPECT_EQ(GetErrorInfo(0, &info), kOk);
  BSTR description = nullptr;
  ASSERT_EQ(Call(info, 5, &description), kOk);  // IErrorInfo::GetDescription
  EXPECT_FALSE(Take(description).empty());
  Release(info);
}

TEST_F(StandardClient, DrivesMembersByVtableDispidAndName) {
  ASSERT_EQ(Create(), kOk);
  const std::u16string header = QString(kHeader).toStdU16String();
  BSTR text = SysAllocString(header.c_str());
  ASSERT_EQ(Call(control_, kPutDefaultHeader, text), kOk);
  SysFreeString(text);
  ASSERT_EQ(Call(control_, kGetDefaultHeader, &text), kOk);
  const std::u16string written = Take(text);
  EXPECT_EQ(written.substr(0, header.size()), header);

  Variant result{};
  ASSERT_EQ(Invoke(IdOf(u"defaultheader"), kPropertyPut, {Text(written.c_str())}), kOk);
  ASSERT_EQ(Invoke(0xDE, kPropertyGet, {}, &result), kOk);
  ASSERT_EQ(result.vt, kVtBstr);
  EXPECT_EQ(Take(result.bstrVal), written);

  EXPECT_EQ(IdOf(u"SRC"), 0xC9);
  ASSERT_EQ(Invoke(0xC9, kPropertyPut, {Text(u"Sheet1!$B$7")}), kOk);
  ASSERT_EQ(Call(control_, kGetSRC, &text), kOk);
  EXPECT_EQ(Take(text), u"B7");

  ASSERT_EQ(Invoke(IdOf(u"Load"), kMethod, {Text(kCell)}), kOk);
  ASSERT_EQ(Invoke(IdOf(u"DrawingData"), kPropertyGet, {}, &result), kOk);
  ASSERT_EQ(result.vt, kVtBstr);
  // The cell's record and points come back as loaded.
  const std::u16string cell(kCell);
  const std::u16string recordAndPoints = cell.substr(cell.find(u"\r\n2,"));
  const std::u16string data = Take(result.bstrVal);
  EXPECT_EQ(data.substr(0, 18), u"//Drawing Data//\r\n");
  EXPECT_EQ(data.substr(data.size() - std::min(data.size(), recordAndPoints.size())), recordAndPoints);
}

TEST_F(StandardClient, IsTallyfoxCellHandsBackTheCellsValuesInItsReferences) {
  ASSERT_EQ(Create(), kOk);
  std::int32_t drawing = 9;
  BSTR scale = SysAllocString(u"old");
  BSTR factor = SysAllocString(u"old");
  BSTR type = SysAllocString(u"old");
  std::int16_t newCell = -1;
  Variant result{};
  ASSERT_EQ(Invoke(0xFC, kMethod,
                   {Text(kCell), Reference(kVtI4, &drawing), Reference(kVtBstr, &scale), Reference(kVtBstr, &factor),
                    Reference(kVtBstr, &type), Reference(kVtBool, &newCell)},
                   &result),
            kOk);
  EXPECT_EQ(result.vt, kVtBool);
  EXPECT_EQ(result.boolVal, -1);
  EXPECT_EQ(Take(scale), u"1:20");
  EXPECT_EQ(Take(factor), u"240,00");  // the user's number format
  EXPECT_EQ(Take(type), u"Count");
  EXPECT_EQ(newCell, 0);

  // A text of another source leaves the references as they are.
  BSTR kept = SysAllocString(u"kept");
  BSTR keptCopy = kept;
  std::int16_t boolean = 0;
  std::int16_t answer = 5;
  BSTR other = SysAllocString(u"//Drawing Data//\r\n1,Sheet1=3,1:20,240,,OS\r\n2,B7=1");
  ASSERT_EQ(Call(control_, kIsTallyfoxCell, other, &drawing, &kept, &kept, &kept, &boolean, &answer), kOk);
  SysFreeString(other);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(kept, keptCopy);
  EXPECT_EQ(Take(kept), u"kept");
}

TEST_F(StandardClient, AReplayedAreaComesBackInTheInOutArgument) {
  ASSERT_EQ(Create(), kOk);
  LoadEmptyC3(u"5");
  double area = -1;
  std::int32_t code = 0;
  ASSERT_EQ(Call(control_, kDigitizeArea, &area, &code), kOk);
  EXPECT_EQ(code, 1);
  EXPECT_NEAR(area, 12, 1e-9);
}

TEST_F(StandardClient, AfterTheViewPopupClosesWithoutAChoiceTheTabletTakesTheNextPoint) {
  // A point, the view popup, the puck moved on once the popup is gone, a
  // second point, stop.
  UseTablet("axes 0 24000 0 18000 1\nwait 10\npress 1000 1000 0\npress 3000 1000 3\nwait 600\n"
            "packet 4000 2000 0\nwait 40\npress 5000 1000 0\npress 5000 1000 1\n");
  ASSERT_EQ(Create(), kOk);
  LoadEmptyC3(u"2");
  // The user closes the popup without choosing (as Esc or a click outside).
  int closed = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&closed] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      ++closed;
    }
  });
  closer.start(5);
  // A tablet left disabled would never end the takeoff.
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] {
    if (QWidget* window = QApplication::activeModalWidget()) window->close();
  });
  giveUp.start(10000);
  double count = -1;
  std::int32_t code = 0;
  ASSERT_EQ(Call(control_, kDigitizeCount, &count, &code), kOk);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(count, 2);
}

TEST_F(StandardClient, BooleanOneIsTrueAndResultsAreMinusOneOrZero) {
  ASSERT_EQ(Create(), kOk);
  Variant result{};
  for (const auto& [argument, expected] : {std::pair{1, -1}, std::pair{0, 0}, std::pair{-1, -1}}) {
    ASSERT_EQ(Invoke(IdOf(u"ShowHints"), kPropertyPut, {Value(kVtBool, argument)}), kOk);
    ASSERT_EQ(Invoke(0xDD, kPropertyGet, {}, &result), kOk);
    EXPECT_EQ(result.vt, kVtBool);
    EXPECT_EQ(result.boolVal, expected) << argument;
  }
}

TEST_F(StandardClient, FailuresComeBackWithTheirCodeAndDescription) {
  ASSERT_EQ(Create(), kOk);
  ExcepInfo exception{};
  // Project data that names more drawing records than it holds.
  const Variant data = Text(u"//Drawing Data//\r\nVersion=3\r\nDrawingCount=4\r\n//Drawing Data Part 2//\r\n");
  ASSERT_EQ(Invoke(IdOf(u"DefaultData"), kPropertyPut, {data}, nullptr, &exception), kException);
  EXPECT_EQ(exception.scode, kUnexpected);
  EXPECT_EQ(Take(exception.source), u"TallyfoxXL.ITallyfox_IF");
  EXPECT_EQ(Take(exception.description), u"List index out of bounds (4). The project data names 4 drawings but holds 0.");
  SysFreeString(exception.helpFile);

  // A print set up before its preview exists.
  exception = ExcepInfo{};
  ASSERT_EQ(Invoke(IdOf(u"Print_Setup"), kMethod, {}, nullptr, &exception), kException);
  EXPECT_EQ(exception.scode, kUnexpected);
  EXPECT_EQ(Take(exception.description), u"Preview form not created");
  SysFreeString(exception.source);
  SysFreeString(exception.helpFile);
}

}  // namespace
