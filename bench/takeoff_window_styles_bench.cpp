// What the takeoff window's style tools cost: rebuilding the Styles menu, the
// style combo and the palette from a large set, which every style file and
// every accepted edit runs (also with thousands of styles in one group, which
// must take time in proportion to the styles), and one step of the palette's automatic hiding,
// which must stay well inside its 30 ms interval.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/gui_application.h"
#include "platform/ui/clock.h"
#include "model/draw_list/jeb_draw_list_vb.h"
#include "platform/ui/manual_clock.h"
#include "takeoff/window/dig_ctrl_vb.h"

namespace {

using namespace tallyfox;
using bench::EnsureApplication;

class Window : public TfrmDigCtrl_VB {
 public:
  bool GetFirstPoint() override { return true; }
  void ShowPrompt(const QString&) override {}
  int OpenTablet() override { return 0; }
  int CloseTablet() override { return 0; }
  void StopDigitizing() override {}
};

// `groups` groups of `styles` styles each.
void FillSet(TJebStyleSet& set, int groups = 20, int styles = 10) {
  text::StringList& list = *set.SetList();
  list.Clear();
  int style = groups;
  for (int group = 0; group < groups; ++group) {
    list.Add(QStringLiteral("[Group %1]=%1").arg(group));
    for (int i = 0; i < styles; ++i, ++style)
      list.Add(QStringLiteral("  Style %1=%2,%3,%4,%5,%6,%1,3,").arg(style).arg(style * 0x010203).arg(style % 12)
                   .arg(style % 5).arg(1 + style % 8).arg(style % 54));
  }
}

void BM_ReloadStyles(benchmark::State& state) {
  EnsureApplication();
  Window window;
  FillSet(window.JebStyleSet1());
  for (auto _ : state) window.ReloadStyles();
  state.SetItemsProcessed(state.iterations() * window.JebStyleSet1().SetList()->Count());
}
BENCHMARK(BM_ReloadStyles)->Unit(benchmark::kMillisecond);

// One group of 1,000 and of 3,000 styles: the time per style stays the same.
void BM_ReloadStylesOneGroup(benchmark::State& state) {
  EnsureApplication();
  Window window;
  FillSet(window.JebStyleSet1(), 1, static_cast<int>(state.range(0)));
  for (auto _ : state) window.ReloadStyles();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReloadStylesOneGroup)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// One 30 ms step of the palette sliding away, painted.
void BM_PaletteAutoHideStep(benchmark::State& state) {
  EnsureApplication();
  ui::ManualClock clock;
  ui::ScopedClock useClock(clock);
  QTemporaryDir dir;
  Window window;
  TJebDrawListVB drawList(window.Warnings());
  window.SetDrawList(&drawList);
  window.SetINIFile(dir.filePath("settings.ini"));
  window.SetINISection(QStringLiteral("Main"));
  FillSet(window.JebStyleSet1());
  window.ReloadStyles();
  window.resize(1000, 700);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    if (window.pnlStylePalette->isHidden()) {
      state.PauseTiming();
      window.ShowPalette();
      window.StartPaletteAutoHide();
      clock.Advance(2000);
      QApplication::processEvents();
      state.ResumeTiming();
    }
    clock.Advance(30);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PaletteAutoHideStep)->Unit(benchmark::kMillisecond);

}  // namespace
