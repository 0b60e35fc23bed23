// What opening the setup dialog costs: made, filled as the takeoff component
// fills it (a style set of 10 groups of 10 styles in the Styles page's
// tree) and shown offscreen. It must stay within six 60 Hz frames (100 ms).
#include <benchmark/benchmark.h>

#include "bench/gui_application.h"

#include <QApplication>
#include <QTemporaryDir>

#include "model/styles/jeb_style_set.h"
#include "takeoff/setup/dlg_tfx_setup.h"
#include "takeoff/styles/style_images.h"
#include "takeoff/styles/style_widgets.h"

namespace {

using namespace tallyfox;
using bench::EnsureApplication;

void BM_SetupDialogShown(benchmark::State& state) {
  EnsureApplication();
  QTemporaryDir folder;
  const QString settings = folder.filePath("TallyfoxXL.ini");
  TJebStyleSet set;
  for (int group = 0; group < 10; ++group) {
    set.SetList()->Add(QStringLiteral("[Group %1]=0").arg(group + 1));
    for (int i = 0; i < 10; ++i) set.SetList()->Add(QStringLiteral("  Style %1=255,1,0,1,2,%2,3,").arg(i + 1).arg(i));
  }
  const std::unique_ptr<ui::ImageList> treeImages = CreateStyleTreeImages(16);
  for (auto _ : state) {
    TdlgTfxSetup dialog;
    dialog.SetINIFile(settings);
    dialog.SetINISection(QStringLiteral("Setup"));
    dialog.SetUseINI(true);
    dialog.SetUseStyles(true);
    dialog.SetImages(treeImages.get());
    dialog.SetStyleImages(&StyleWidgets().StyleImages());
    dialog.SetSetList(set.SetList());
    dialog.SetStyleFile(settings);
    dialog.SetMovement(20);
    dialog.SetDefaultUnits(1);
    dialog.SetDefaultLengthRounding(5);
    dialog.SetThemeName(QStringLiteral("Windows"));
    dialog.show();
    QApplication::processEvents();
    dialog.close();
  }
}
BENCHMARK(BM_SetupDialogShown)->Unit(benchmark::kMillisecond);

}  // namespace
