// What the takeoff window costs at its busiest moments: saving everything it
// keeps as it closes (placement, options, keyboard shortcuts and the command
// card's keys), which must cost no more than two single settings writes
// (BM_IniWriteInteger, bench_ini), moving the cursor mark over a full-HD
// drawing, which must take well under a tenth of a 200 Hz tablet's interval,
// and a puck point of an area takeoff from its packet to the painted pixels,
// which must stay under half a millisecond at any size of the cell.
#include "bench/gui_application.h"
#include "bench/tablet_server.h"
#include "foundation/controls/paint_box.h"
#include "foundation/placement/form_pos_saver.h"
#include "platform/ini/ini_file.h"
#include "platform/sound/silent_player.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "takeoff/excel/dig_ctrl_xl.h"
#include "takeoff/excel/dig_ctrl_xl_v.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "tabletserver/backend_replay.h"
#include "tabletserver/replay_script.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox;

// A settings file of a realistic size: 20 sections of 15 keys.
void FillSettings(const QString& path) {
  const auto ini = ini::IniFile::Open(path);
  ini->BeginBatch();
  for (int section = 0; section < 20; ++section) {
    for (int key = 0; key < 15; ++key) {
      ini->WriteInteger(QStringLiteral("Section %1").arg(section), QStringLiteral("Key %1").arg(key), key);
    }
  }
  ini->CommitBatch();
}

void BM_TakeoffWindowSave(benchmark::State& state) {
  bench::EnsureApplication();
  const bench::TabletServer server;
  QTemporaryDir dir;
  const QString settings = dir.filePath("TallyfoxXL.ini");
  FillSettings(settings);
  {
    TfrmDigCtrl_xl window;
    window.SetINIFile(settings);
    window.SetINISection(QStringLiteral("Main"));
    window.FormPosSaver1()->Restore();
    for (auto _ : state) window.FormPosSaver1()->Save();
  }
}
BENCHMARK(BM_TakeoffWindowSave)->Unit(benchmark::kMicrosecond);

void BM_SetCursorPos(benchmark::State& state) {
  bench::EnsureApplication();
  QTemporaryDir dir;
  TfrmDigCtrl_xl_v window;
  window.Initialize();
  window.SetINIFile(dir.filePath("TallyfoxXL.ini"));
  window.SetINISection(QStringLiteral("Main"));
  window.show();
  window.PaintBox1->setFixedSize(1920, 1080);
  ui::ProcessMessages();
  int i = 0;
  for (auto _ : state) {
    window.SetCursorPos(1000 + i % 8000, 1000 + i * 7 % 6000);
    ui::ProcessMessages();  // the repaint
    ++i;
  }
  window.hide();
}
BENCHMARK(BM_SetCursorPos)->Unit(benchmark::kMicrosecond);

// A press of the point button at the tablet point `i` of `count` round a
// wavy ellipse on a 24 x 18 inch drawing, in counts, `scale` of its full
// size, every other point 2 % further in: every point a new segment, far
// enough from the last to count as moved at any movement setting.
QString PointPress(int i, int count, double scale) {
  const double t = 2 * std::numbers::pi * i / count;
  const double wave = scale * (1 + 0.05 * std::sin(9 * t) - 0.02 * (i % 2));
  return QStringLiteral("press %1 %2 0\n")
      .arg(static_cast<int>(12000 + 9000 * wave * std::cos(t)))
      .arg(static_cast<int>(9000 + 6000 * wave * std::sin(t)));
}

// A replayed press: the button's packet, 40 ms, the release's packet, 40 ms.
constexpr int kPressMs = 80;
constexpr int kStartMs = 10;

// One point of an area takeoff in the window on a 1366 x 768 screen, from
// the tablet server's packets to the painted pixels: a replayed press goes
// through the server's packet event and reads, the tablet interface's
// debounce and button table, the command card's test (the card is on, off
// the traced room), the point taken, the release, and the posted paints the
// event loop then runs. range(0) points round the ellipse are in the cell
// before the timed points, which go round inside them: the view fits the
// cell already (a point that grows the cell's extents redraws the whole
// view, which fits it anew).
void BM_PointInTheWindow(benchmark::State& state) {
  bench::EnsureApplication();
  ui::ManualClock clock;
  const ui::ScopedClock useClock(clock);
  sound::SilentPlayer sounds;
  const sound::ScopedSoundPlayer useSounds(sounds);
  const int before = static_cast<int>(state.range(0));
  const int timed = static_cast<int>(state.max_iterations);
  QString session = QStringLiteral("axes 0 24000 0 18000 1\nwait %1\n").arg(kStartMs);
  for (int i = 0; i < before; ++i) session += PointPress(i, before, 1);
  for (int i = 0; i < timed; ++i) session += PointPress(i, timed, 0.9);
  const bench::TabletServer server(std::make_unique<tablet::ReplayBackend>(tablet::ReadReplayScript(session)));
  QTemporaryDir dir;
  const QString settings = dir.filePath("TallyfoxXL.ini");
  {
    QFile buttons(settings);
    if (!buttons.open(QIODevice::WriteOnly) || buttons.write("[Buttons]\nButton0_Action=1\n") < 0) {
      state.SkipWithError("cannot write the button table");
      return;
    }
  }
  TJebDigitizer_InterfaceXL digitizer;
  digitizer.Loaded();
  digitizer.SetINIFile(settings);
  digitizer.SetINISection(QStringLiteral("Main"));
  digitizer.Initialize();
  digitizer.SetSRC(QStringLiteral("Sheet1!$A$1"));
  digitizer.SetUnits(1);
  digitizer.SetFactor(12);
  TfrmDigCtrl_xl& window = *digitizer.Window();
  bool ran = false;
  QTimer::singleShot(0, &window, [&] {
    ran = true;
    window.resize(1366, 728);  // once shown: the show places the window as saved
    window.TemplateInterface->PositionCommandTemplate(false, true, RealPoint(10000, 5000), RealPoint(13400, 5900));
    ui::ProcessMessages();
    clock.Advance(kStartMs + std::int64_t{before} * kPressMs);
    ui::ProcessMessages();
    for (auto _ : state) {
      clock.Advance(kPressMs);
      ui::ProcessMessages();  // the posted paints
    }
    const TJebPointList* list = window.JebDrawListVB1().CurrentList();
    if (!list || list->Count() < before + timed) state.SkipWithError("the window took not every point");
    if (!window.CommandTemplateEnabled()) state.SkipWithError("the command card was off");
    state.counters["view_width"] = window.PaintBox1->width();
    state.counters["view_height"] = window.PaintBox1->height();
    window.SetModalResult(ui::mrCancel);
  });
  double area = 0;
  digitizer.Digitize_Area(area);
  if (!ran) state.SkipWithError("the takeoff window did not open");
}
// The CPU of every thread of the process: outlines are stroked on one of
// their own.
BENCHMARK(BM_PointInTheWindow)->Arg(10)->Arg(2000)->Iterations(500)->MeasureProcessCPUTime()->Unit(
    benchmark::kMicrosecond);

}  // namespace
