// What the style tools cost on screen: refreshing the style legend, which
// every style change runs over the drawing's cells, and repainting the style
// palette, which its automatic hiding does every 30 ms. Each must stay
// within one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/gui_application.h"
#include "model/records/cell_list.h"
#include "takeoff/styles/style_legend.h"
#include "takeoff/styles/style_palette.h"

namespace {

using namespace tallyfox;
using bench::EnsureApplication;

TJebStyleInfo Style(int i) {
  TJebStyleInfo info;
  info.StyleIndex = i + 1;
  info.LineColor = i * 0x0A0B0C;
  info.PointStyle = static_cast<TOrskPointStyle>(i % 13);
  info.PointText = QStringLiteral("AB");
  info.LineStyle = i % 5;
  info.LineWidth = 1 + i % 4;
  return info;
}

// 10,000 cells in 20 styles, every style already shown.
void BM_StyleLegendRefresh(benchmark::State& state) {
  EnsureApplication();
  TJebStyleSet set;
  set.SetList()->Add(QStringLiteral("[Styles]=0"));
  for (int i = 0; i < 20; ++i) set.SetList()->Add(QStringLiteral("  Style %1=255,1,0,1,2,%1,3,").arg(i + 1));
  TJebCellList cells;
  for (int i = 0; i < 10000; ++i) {
    cells.newCellInfo(QStringLiteral("A%1").arg(i + 1));
    cells.SetStyle(1 + i % 20);
  }
  QTemporaryDir dir;
  TStyleLegendDlg legend;
  legend.SetINIFile(dir.filePath("settings.ini"));
  legend.SetUseRegistry(false);
  legend.SetStyleset(&set);
  legend.StyleLegendOpen(&cells, nullptr);
  for (auto _ : state) legend.StyleLegendRefresh(&cells);
  state.SetItemsProcessed(state.iterations() * cells.Count());
}
BENCHMARK(BM_StyleLegendRefresh)->Unit(benchmark::kMillisecond);

// 40 style buttons on screen.
void BM_StylePaletteRepaint(benchmark::State& state) {
  EnsureApplication();
  TJebStylePalette palette;
  palette.SetButtonHeight(36);
  palette.SetPaletteWidth(200);
  palette.AddGroup(QStringLiteral("[Styles]"), 0);
  for (int i = 0; i < 40; ++i) palette.AddStyle(QStringLiteral("  Style %1").arg(i + 1), Style(i));
  palette.resize(200, 40 * 36 + 40);
  palette.SetSelectedStyle(1);
  palette.show();
  QApplication::processEvents();
  // Renders the palette with every visible button, as a repaint does.
  for (auto _ : state) benchmark::DoNotOptimize(palette.grab());
}
BENCHMARK(BM_StylePaletteRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
