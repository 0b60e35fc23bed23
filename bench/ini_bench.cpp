// What one settings call costs on a settings file of a realistic size
// (20 sections of 15 keys): a read checks the file's stamp, a write replaces
// the file atomically with a sync.
#include "platform/ini/ini_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<tallyfox::ini::IniFile> FilledFile(const QTemporaryDir& dir) {
  auto ini = tallyfox::ini::IniFile::Open(dir.filePath("bench.ini"));
  for (int section = 0; section < 20; ++section) {
    for (int key = 0; key < 15; ++key) {
      ini->WriteInteger(QStringLiteral("Section %1").arg(section), QStringLiteral("Key %1").arg(key), key);
    }
  }
  return ini;
}

void BM_IniReadInteger(benchmark::State& state) {
  QTemporaryDir dir;
  const auto ini = FilledFile(dir);
  for (auto _ : state) benchmark::DoNotOptimize(ini->ReadInteger(u"Section 19", u"Key 14", 0));
}
BENCHMARK(BM_IniReadInteger);

void BM_IniWriteInteger(benchmark::State& state) {
  QTemporaryDir dir;
  const auto ini = FilledFile(dir);
  int value = 0;
  for (auto _ : state) ini->WriteInteger(u"Section 10", u"Key 7", ++value);
}
BENCHMARK(BM_IniWriteInteger)->Unit(benchmark::kMicrosecond);

}  // namespace
