// Packets through the tablet interface's packet processing: scaling,
// movement, button action, sound choice and the button event, with a button
// table, a point press and release every other packet. Any tablet sends at
// most a few hundred packets a second.
#include "platform/com/running_objects.h"
#include "platform/com/runtime.h"
#include "platform/sound/recording_player.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "tabletserver/backend_none.h"
#include "tabletserver/wintab_server.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;

void BM_ProcessPacket(benchmark::State& state) {
  char name[] = "bench_tablet";
  char* argv[] = {name, nullptr};
  int argc = 1;
  QCoreApplication app(argc, argv);
  QTemporaryDir store;
  qputenv("XDG_CONFIG_HOME", store.filePath("user").toLocal8Bit());
  qputenv("TALLYFOX_MACHINE_REGISTRY", store.filePath("machine").toLocal8Bit());
  com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
  com::RegisterInprocServer(tablet::kWintabRegistration, "/nonexistent/server.so");
  com::ComPtr<tablet::IQuenbridge_Wintab> server = tablet::MakeWintabServer(
      std::make_unique<tablet::TabletContext>(std::make_unique<tablet::NoneBackend>()));
  com::DWORD registration = 0;
  com::RegisterActiveObject(server.Get(), tablet::kWintabServerClsid, com::ACTIVEOBJECT_STRONG, &registration);
  sound::RecordingPlayer sounds;
  sound::ScopedSoundPlayer useSounds(sounds);
  {
    TJebButtonHandler buttons;
    buttons.ButtonInfo()[0] = {1, 0, ""};
    TJebTabletInterface tablet;
    tablet.SetButtonHandler(&buttons);
    tablet.MinimumMove = 10;
    std::int64_t events = 0;
    tablet.OnDigitizerButton = [&](const TMyPacket&, bool, int action, int, int, QObject*) {
      ++events;
      tablet.LastButtonAction = action;
    };
    std::int32_t i = 0;
    for (auto _ : state) {
      tablet.ProcessPacket({static_cast<std::uint32_t>(i & 1), i * 37 % 240000, i * 53 % 180000});
      ++i;
    }
    benchmark::DoNotOptimize(events);
    state.SetItemsProcessed(state.iterations());
  }
  com::RevokeActiveObject(registration, nullptr);
  server.Reset();
  com::CoUninitialize();
}
BENCHMARK(BM_ProcessPacket);

}  // namespace
