// What a download of a 32 MiB installer over loopback costs: the bare HTTP
// client (a 1 Gbit/s line moves 125 MB/s), the client with the web update's
// progress window offscreen (a 100 Mbit/s line moves 12.5 MB/s), and reading
// the built control's version record (inside a 60 Hz frame). Rates are
// wall-clock: the server thread works while the client waits.
#include "control/update/update_progress.h"
#include "foundation/net/jeb_http.h"
#include "foundation/version/get_ver.h"
#include "platform/net/testing/loopback_server.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using tallyfox::TJebHTTPGet;
using tallyfox::net::testing::LoopbackServer;

constexpr qsizetype kInstallerSize = 32 * 1024 * 1024;

QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "bench_http_download";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

struct Download {
  Download() {
    tallyfox::net::testing::ClearProxyVariables();
    server.Reply("GET", "/updates/setup.run", {200, QByteArray(kInstallerSize, 'x')});
    http.Server = server.Address();
  }
  // Downloads the installer once per iteration.
  void Run(benchmark::State& state) {
    for (auto _ : state) {
      if (http.GetInetFile("updates/setup.run", dir.filePath("setup.run")) != 0) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * kInstallerSize);
  }

  LoopbackServer server;
  TJebHTTPGet http;
  QTemporaryDir dir;
};

void BM_HttpDownloadBare(benchmark::State& state) {
  Download download;
  download.Run(state);
}
BENCHMARK(BM_HttpDownloadBare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HttpDownloadWithProgressWindow(benchmark::State& state) {
  OffscreenApplication();
  Download download;
  tallyfox::Tfrm_UpdateProgress window;
  window.SetFileName("setup.run");
  window.SetFileSize(static_cast<int>(kInstallerSize / 1000));
  window.show();
  download.http.OnGetFileStatus = [&window](int count, bool& cancel, QObject*) {
    window.SetProgress(count);
    cancel = window.Cancelled();
  };
  download.Run(state);
}
BENCHMARK(BM_HttpDownloadWithProgressWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VersionExecuteOnTheControl(benchmark::State& state) {
  tallyfox::TJebGetVersionInfo reader;
  reader.SetFileName(QStringLiteral(CONTROL_LIBRARY));
  for (auto _ : state) {
    reader.Execute();
    benchmark::DoNotOptimize(reader.FileVerNum());
  }
}
BENCHMARK(BM_VersionExecuteOnTheControl)->Unit(benchmark::kMicrosecond);

}  // namespace
