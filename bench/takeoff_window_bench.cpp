// What the takeoff window costs at its busiest moments: saving everything it
// keeps as it closes (placement, options, keyboard shortcuts and the command
// card's keys), which must cost no more than two single settings writes
// (BM_IniWriteInteger, bench_ini), and moving the cursor mark over a full-HD
// drawing, which must take well under a tenth of a 200 Hz tablet's interval.
#include "bench/gui_application.h"
#include "bench/tablet_server.h"
#include "foundation/controls/paint_box.h"
#include "foundation/placement/form_pos_saver.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/posted_message.h"
#include "takeoff/excel/dig_ctrl_xl.h"
#include "takeoff/excel/dig_ctrl_xl_v.h"

#include <QTemporaryDir>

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

}  // namespace
