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
#include "platform/ui/modal_result.h"
#include "platform/ui/posted_message.h"
#include "takeoff/excel/dig_ctrl_xl.h"
#include "takeoff/excel/dig_ctrl_xl_v.h"
#include "takeoff/excel/jeb_digitizer_interface_xl.h"
#include "takeoff/excel/puck_dispatch.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "tabletserver/backend_replay.h"
#include "tabletserver/replay_script.h"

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

// The tablet point `i` of `count` round a wavy ellipse on a 24 x 18 inch
// drawing, in counts, `scale` of its full size: every point a new segment.
TMyPacket TracedPoint(int i, int count, double scale) {
  const double t = 2 * std::numbers::pi * i / count;
  const double wave = scale * (1 + 0.05 * std::sin(9 * t));
  return TMyPacket{1, static_cast<std::int32_t>(12000 + 9000 * wave * std::cos(t)),
                   static_cast<std::int32_t>(9000 + 6000 * wave * std::sin(t))};
}

// One point of an area takeoff in the window on a 1366 x 768 screen, as the
// tablet interface hands a packet on: the cursor follows the puck, the point
// button takes the point, and the window paints what changed before the
// next packet. range(0) points round the ellipse are in the cell before the
// timed points, which go round inside them: the view fits the cell already
// (a point that grows the cell's extents redraws the whole view, which
// fits it anew).
void BM_PointInTheWindow(benchmark::State& state) {
  bench::EnsureApplication();
  // A tablet whose driver opens and that sends nothing: the packets come
  // from the benchmark.
  const bench::TabletServer server(
      std::make_unique<tablet::ReplayBackend>(tablet::ReadReplayScript(QStringLiteral("axes 0 24000 0 18000 1\n"))));
  QTemporaryDir dir;
  TJebDigitizer_InterfaceXL digitizer;
  digitizer.Loaded();
  digitizer.SetINIFile(dir.filePath("TallyfoxXL.ini"));
  digitizer.SetINISection(QStringLiteral("Main"));
  digitizer.Initialize();
  digitizer.SetSRC(QStringLiteral("Sheet1!$A$1"));
  digitizer.SetUnits(1);
  digitizer.SetFactor(12);
  TfrmDigCtrl_xl& window = *digitizer.Window();
  const int before = static_cast<int>(state.range(0));
  constexpr int kTimed = 500;
  int next = 0;
  const auto point = [&] {
    const TMyPacket packet =
        next < before ? TracedPoint(next, before, 1) : TracedPoint(next - before, kTimed, 0.9);
    ++next;
    window.TabletInterface->OnUpdateCursor(packet, window.TabletInterface);
    window.TabletInterface->OnDigitizerButton(packet, true, static_cast<int>(TPuckAction::Point),
                                              static_cast<int>(TPuckAction::NoButton), 0, window.TabletInterface);
    ui::ProcessMessages();  // the repaint
  };
  bool ran = false;
  QTimer::singleShot(0, &window, [&] {
    ran = true;
    window.resize(1366, 728);  // once shown: the show places the window as saved
    ui::ProcessMessages();
    for (int i = 0; i < before; ++i) point();
    for (auto _ : state) point();
    const TJebPointList* list = window.JebDrawListVB1().CurrentList();
    if (!list || list->Count() < next) state.SkipWithError("the window took not every point");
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
