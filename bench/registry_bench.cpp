// What loading a registry store costs when one key holds many subkeys (the
// class registrations under Software\Classes\CLSID): a load checks every
// name for a duplicate, and must stay linear in the number of subkeys.
#include "platform/registry/key_tree.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tallyfox::registry;

KeyNode Named(const QString& name) {
  KeyNode key;
  key.name = name;
  return key;
}

QByteArray StoreWithSubkeys(int count) {
  KeyNode root;
  KeyNode& clsid =
      root.subkeys.emplace_back(Named("Software")).subkeys.emplace_back(Named("Classes")).subkeys.emplace_back(Named("CLSID"));
  clsid.subkeys.reserve(count);
  for (int i = 0; i < count; ++i) {
    clsid.subkeys.push_back(Named(QStringLiteral("{%1-0000-0000-C000-000000000046}").arg(i, 8, 16, QChar(u'0'))));
  }
  return WriteStoreFile(root);
}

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

}  // namespace
