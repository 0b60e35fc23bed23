// What a registry store costs when one key holds many subkeys (the class
// registrations under Software\Classes\CLSID): a load checks every name for
// a duplicate, and loading and writing must stay linear in the number of
// subkeys; registering a class on such a store is one rewrite of it, so at
// 40,000 keys it must stay well under a second.
#include "platform/com/server_registration.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/store_locations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox::registry;

KeyNode Named(const QString& name) {
  KeyNode key;
  key.name = name;
  return key;
}

// The store with `count` classes below Software\Classes\CLSID, each with an
// InprocServer32 key when `withServers` (two keys a class).
KeyNode StoreWithClasses(int count, bool withServers) {
  KeyNode root;
  KeyNode& clsid =
      root.subkeys.emplace_back(Named("Software")).subkeys.emplace_back(Named("Classes")).subkeys.emplace_back(Named("CLSID"));
  clsid.subkeys.reserve(count);
  for (int i = 0; i < count; ++i) {
    KeyNode& cls =
        clsid.subkeys.emplace_back(Named(QStringLiteral("{%1-0000-0000-C000-000000000046}").arg(i, 8, 16, QChar(u'0'))));
    if (!withServers) continue;
    cls.values.push_back(Value{QString(), value_type::kSz, Utf16Bytes(QStringLiteral("A class"), false)});
    cls.subkeys.push_back(Named(QStringLiteral("InprocServer32")));
    cls.subkeys.back().values.push_back(
        Value{QString(), value_type::kSz, Utf16Bytes(QStringLiteral("/usr/lib/tallyfox/server.so"), false)});
  }
  return root;
}

QByteArray StoreWithSubkeys(int count) { return WriteStoreFile(StoreWithClasses(count, false)); }

void BM_LoadStoreWithSubkeys(benchmark::State& state) {
  const QByteArray file = StoreWithSubkeys(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::optional<KeyNode> root = ReadStoreFile(file);
    if (!root) return state.SkipWithError("the store does not read back");
    benchmark::DoNotOptimize(root);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadStoreWithSubkeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteStoreWithSubkeys(benchmark::State& state) {
  const KeyNode root = StoreWithClasses(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(WriteStoreFile(root));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteStoreWithSubkeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Registering the control's class on a machine store of range(0) keys, as
// regsvr does at every install: timed in real time, since the store's
// rewrite waits for the disk.
void BM_RegisterOnFullStore(benchmark::State& state) {
  QTemporaryDir dir;
  SetStoreLocations(StoreLocations{dir.filePath("user"), dir.filePath("machine")});
  const QString machine = *HiveFile(RootKey::LocalMachine);
  QDir().mkpath(dir.filePath("machine"));
  QFile file(machine);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(WriteStoreFile(StoreWithClasses(static_cast<int>(state.range(0)) / 2, true))) < 0) {
    return state.SkipWithError("the store cannot be written");
  }
  file.close();
  const tallyfox::com::ClassRegistration registration{
      tallyfox::com::MakeGuid("259EB433-2699-4D2C-A252-901C33020269"), QStringLiteral("Tallyfox.Control"),
      QStringLiteral("Tallyfox XL control")};
  for (auto _ : state) {
    if (tallyfox::com::RegisterInprocServer(registration, QStringLiteral("/usr/lib/tallyfox/TallyfoxXL.ocx")) != tallyfox::com::S_OK) {
      return state.SkipWithError("registration failed");
    }
  }
  SetStoreLocations(std::nullopt);
}
BENCHMARK(BM_RegisterOnFullStore)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
