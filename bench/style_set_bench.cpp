// What the style set costs where the takeoff window leans on it: reading a
// shared style file of many styles (cleaning and renumbering, at every load
// and every discarded edit) and selecting a style by index (at every change
// of the current cell).
#include <benchmark/benchmark.h>

#include "model/styles/jeb_style_set.h"
#include "model/styles/style_list_cleaning.h"

namespace {

using namespace tallyfox;

// Groups of ten styles, every fifth style without a number yet.
QString StyleFileText(int styles) {
  QString text = QStringLiteral("[Default]=0\r\n  Default=0,0,0,1,2,1\r\n");
  for (int i = 0; i < styles; ++i) {
    if (i % 10 == 0) text += QStringLiteral("[Group %1]=%2\r\n").arg(i / 10).arg(100000 + i);
    text += QStringLiteral("  Style %1=%2,-1,%3,2,%4,%5,3,AB\r\n")
                .arg(i)
                .arg(i * 97)
                .arg(i % 5)
                .arg(i % 54)
                .arg(i % 5 == 0 ? 0 : i + 2);
  }
  return text;
}

void BM_LoadAndRenumber(benchmark::State& state) {
  const QString text = StyleFileText(static_cast<int>(state.range(0)));
  TStyleStringList list;
  for (auto _ : state) {
    list.SetFileText(text);
    benchmark::DoNotOptimize(CleanAndRenumberStyles(list));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAndRenumber)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SelectLastStyle(benchmark::State& state) {
  TJebStyleSet set;
  set.SetList()->SetFileText(StyleFileText(static_cast<int>(state.range(0))));
  CleanAndRenumberStyles(*set.SetList());
  const int last = static_cast<int>(state.range(0)) + 1;
  for (auto _ : state) {
    set.SetStyleIndex(last);
    benchmark::DoNotOptimize(set.LineColor());
  }
}
BENCHMARK(BM_SelectLastStyle)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
