// A client that knows the tablet server only by COM's standard binary
// layouts and the server's published interface positions: its own GUIDs,
// interfaces as tables of function pointers and the runtime's C exports as
// it finds them in the process, no header of this project. It registers the
// server library with regsvr, creates the server by ProgID through the
// registry, connects to its events and reads a replayed packet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using HRESULT = std::int32_t;

struct Guid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

bool operator==(const Guid& a, const Guid& b) { return std::memcmp(&a, &b, sizeof(Guid)) == 0; }

constexpr Guid kIUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kIDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kIConnectionPointContainer{0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
constexpr Guid kIQuenbridgeWintab{0xED3734F2, 0x6695, 0x4485, {0x84, 0x7E, 0x66, 0xFA, 0x01, 0x13, 0xFC, 0x1F}};
constexpr Guid kWintabEvents{0xEDD6BA94, 0xC3EE, 0x4723, {0xA2, 0x24, 0x09, 0xAF, 0x3B, 0x85, 0x62, 0x33}};
constexpr HRESULT kOk = 0;
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);
constexpr std::uint32_t kInprocServer = 1;
constexpr std::uint32_t kApartmentThreaded = 2;

}  // namespace

extern "C" {
HRESULT CoInitializeEx(void* reserved, std::uint32_t flags);
void CoUninitialize();
HRESULT CLSIDFromProgID(const char16_t* progId, Guid* clsid);
HRESULT CoCreateInstance(const Guid& clsid, void* outer, std::uint32_t context, const Guid& iid, void** object);
void SysFreeString(char16_t* text);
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

void Release(void* object) {
  using Function = std::uint32_t (*)(void*);
  reinterpret_cast<Function>(static_cast<Interface*>(object)->vtable[2])(object);
}

// Slot of a method of the server's interface by its position after IDispatch.
constexpr int Position(int position) { return 6 + position; }

std::int32_t Long(void* server, int position) {
  std::int32_t value = 0;
  EXPECT_EQ(Call(server, Position(position), &value), kOk) << position;
  return value;
}

// The event sink: IUnknown and IDispatch laid out by hand.
struct Sink {
  void** vtable;
  std::uint32_t references = 1;
  void* server = nullptr;
  std::vector<std::int32_t> events{};
  std::vector<std::int32_t> packet{};  // X, Y, buttons of the packet event

  static HRESULT QueryInterface(Sink* self, const Guid& iid, void** out) {
    if (iid == kIUnknown || iid == kIDispatch || iid == kWintabEvents) {
      *out = self;
      ++self->references;
      return kOk;
    }
    *out = nullptr;
    return kNoInterface;
  }
  static std::uint32_t AddRef(Sink* self) { return ++self->references; }
  static std::uint32_t Release(Sink* self) { return --self->references; }
  static HRESULT GetTypeInfoCount(Sink*, std::uint32_t* count) {
    *count = 0;
    return kOk;
  }
  static HRESULT NotImplemented() { return static_cast<HRESULT>(0x80004001); }
  static HRESULT Invoke(Sink* self, std::int32_t dispid, const Guid&, std::uint32_t, std::uint16_t, void*, void*,
                        void*, std::uint32_t*) {
    self->events.push_back(dispid);
    if (dispid == 201) self->packet = {Long(self->server, 36), Long(self->server, 37), Long(self->server, 38)};
    return kOk;
  }
};

void* kSinkVtable[] = {reinterpret_cast<void*>(&Sink::QueryInterface), reinterpret_cast<void*>(&Sink::AddRef),
                       reinterpret_cast<void*>(&Sink::Release),        reinterpret_cast<void*>(&Sink::GetTypeInfoCount),
                       reinterpret_cast<void*>(&Sink::NotImplemented), reinterpret_cast<void*>(&Sink::NotImplemented),
                       reinterpret_cast<void*>(&Sink::Invoke)};

TEST(StandardClientTest, CreatesTheServerByProgIdAndReadsAReplayedPacket) {
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.filePath("user").toLocal8Bit());
  qputenv("TALLYFOX_MACHINE_REGISTRY", dir.filePath("machine").toLocal8Bit());
  QFile script(dir.filePath("session.txt"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("axes 0 24000 0 18000 1\ndevice Scripted puck\nwait 1\npacket 1234 5678 5\n");
  script.close();
  qputenv("TALLYFOX_TABLET", ("replay:" + script.fileName()).toLocal8Bit());

  QProcess regsvr;
  // Run by root, regsvr takes the test's store only below its staging root.
  regsvr.start(REGSVR, {"--root", QDir::tempPath(), TABLET_SERVER});
  ASSERT_TRUE(regsvr.waitForFinished());
  ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAll().toStdString();

  ASSERT_EQ(CoInitializeEx(nullptr, kApartmentThreaded), kOk);
  Guid clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"quenbridge_wintab.quenbridge_wintab", &clsid), kOk);
  void* server = nullptr;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, kInprocServer, kIQuenbridgeWintab, &server), kOk);

  void* container = nullptr;
  ASSERT_EQ(Call(server, 0, &kIConnectionPointContainer, &container), kOk);
  void* point = nullptr;
  ASSERT_EQ(Call(container, 4, &kWintabEvents, &point), kOk);  // FindConnectionPoint
  Sink sink{.vtable = kSinkVtable};
  sink.server = server;
  std::uint32_t cookie = 0;
  ASSERT_EQ(Call(point, 5, static_cast<void*>(&sink), &cookie), kOk);  // Advise

  std::int64_t libHandle = 0;
  ASSERT_EQ(Call(server, Position(11), &libHandle), kOk);
  EXPECT_NE(libHandle, 0);
  EXPECT_EQ(Long(server, 15), 24000);  // X axis maximum
  char16_t* name = nullptr;
  ASSERT_EQ(Call(server, Position(28), &name), kOk);
  EXPECT_EQ(std::u16string(name), u"Scripted puck");
  SysFreeString(name);

  EXPECT_EQ(Long(server, 25), 0);  // OpenTablet: "context opened" inside the call
  EXPECT_EQ(sink.events, std::vector<std::int32_t>({202}));
  QElapsedTimer waited;
  waited.start();
  while (sink.packet.empty() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(sink.packet, std::vector<std::int32_t>({1234, 5678, 5}));
  EXPECT_EQ(Long(server, 22), 0);  // CloseTablet
  EXPECT_EQ(sink.events, std::vector<std::int32_t>({202, 201, 203}));

  EXPECT_EQ(Call(point, 6, cookie), kOk);  // Unadvise
  EXPECT_EQ(sink.references, 1u);
  Release(point);
  Release(container);
  Release(server);
  CoUninitialize();
  qunsetenv("TALLYFOX_TABLET");
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("TALLYFOX_MACHINE_REGISTRY");
}

}  // namespace
