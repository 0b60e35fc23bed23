// Packets through the tablet interface's packet processing: scaling,
// movement, button action, sound choice and the button event, with a button
// table, a point press and release every other packet. With the command
// card on (argument 1), half the packets fall on the card and go through its
// packet test and commands. Any tablet sends at most a few hundred packets a
// second.
#include "bench/tablet_server.h"
#include "platform/sound/silent_player.h"
#include "takeoff/tablet/jeb_button_handler.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/template/jeb_template_interface_xl.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;

void BM_ProcessPacket(benchmark::State& state) {
  char name[] = "bench_tablet";
  char* argv[] = {name, nullptr};
  int argc = 1;
  QCoreApplication app(argc, argv);
  const bench::TabletServer server;
  sound::SilentPlayer sounds;
  sound::ScopedSoundPlayer useSounds(sounds);
  const bool withCard = state.range(0) != 0;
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
    TJebTemplateInterfaceXL card;
    std::int64_t commands = 0;
    const auto command = [&](QObject*) { ++commands; };
    card.OnArc = card.OnArea = card.OnClose = card.OnCircle = command;
    card.PositionCommandTemplate(false, true, RealPoint(10000, 5000), RealPoint(13400, 5900));
    if (withCard) {
      tablet.OnTestCommand = [&](const TMyPacket& packet, bool changed, bool& isCommand, QObject* sender) {
        isCommand = false;
        if (card.Enabled()) card.IsCommand(packet, changed, isCommand, sender);
      };
    }
    std::int32_t i = 0;
    for (auto _ : state) {
      // Every other pair of packets on the card, over its squares and between them.
      const bool onCard = withCard && (i & 2) != 0;
      const std::int32_t x = onCard ? 10000 + i * 37 % 3400 : i * 37 % 240000;
      const std::int32_t y = onCard ? 5000 + i * 53 % 900 : i * 53 % 180000;
      tablet.ProcessPacket({static_cast<std::uint32_t>(i & 1), x, y});
      ++i;
    }
    benchmark::DoNotOptimize(events);
    benchmark::DoNotOptimize(commands);
    state.SetItemsProcessed(state.iterations());
  }
}
BENCHMARK(BM_ProcessPacket)->Arg(0)->Arg(1);

}  // namespace
