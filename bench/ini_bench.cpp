// What one settings call costs on a settings file of a realistic size
// (20 sections of 15 keys): a read checks the file's stamp, a write replaces
// the file atomically with a sync; and a run of 100 key writes on a small
// (2 KB) and a large (5 MB) file, where an unchanged file is not read again.
#include "platform/ini/ini_file.h"

#include <QFile>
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

// A file of about `bytes` bytes: sections of 20 keys with 80-character values.
std::shared_ptr<tallyfox::ini::IniFile> FileOfSize(const QTemporaryDir& dir, qint64 bytes) {
  QByteArray text;
  const QByteArray value(80, 'v');
  for (int section = 0; text.size() < bytes; ++section) {
    text += "[Section " + QByteArray::number(section) + "]\r\n";
    for (int key = 0; key < 20 && text.size() < bytes; ++key) text += "Key " + QByteArray::number(key) + '=' + value + "\r\n";
  }
  QFile file(dir.filePath("large.ini"));
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return nullptr;
  file.close();
  return tallyfox::ini::IniFile::Open(file.fileName());
}

void BM_Ini100KeyWrites(benchmark::State& state) {
  QTemporaryDir dir;
  const auto ini = FileOfSize(dir, state.range(0));
  if (!ini) return state.SkipWithError("cannot write the settings file");
  int value = 0;
  for (auto _ : state) {
    for (int key = 0; key < 100; ++key) ini->WriteInteger(u"Takeoff", QStringLiteral("Key %1").arg(key), ++value);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Ini100KeyWrites)->Arg(2 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
