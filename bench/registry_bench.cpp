// What a registry store costs when one key holds many subkeys (the class
// registrations under Software\Classes\CLSID): a load checks every name for
// a duplicate, and loading and writing must stay linear in the number of
// subkeys; registering a class on such a store is one rewrite of it, so at
// 40,000 keys it must stay well under a second, and so must the whole
// regsvr command as a process.
#include "platform/com/server_registration.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/store_locations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <vector>

extern char** environ;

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
  // Into the buffer of the previous write, as the store writes its file.
  QByteArray file;
  for (auto _ : state) {
    WriteStoreFile(root, file);
    benchmark::DoNotOptimize(file.constData());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteStoreWithSubkeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Puts `bytes` in place of the file's content.
bool PutFile(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Registering the control's class on a machine store of range(0) keys, as
// regsvr does at every install: each registration starts from the store as
// another process left it, so it reads the store and rewrites it once. One
// registration before the timed ones sets the process up, so that every
// size is timed as the same steady state; the whole command, with its first
// read, is BM_RegsvrOnFullStore.
void BM_RegisterOnFullStore(benchmark::State& state) {
  QTemporaryDir dir;
  SetStoreLocations(StoreLocations{dir.filePath("user"), dir.filePath("machine")});
  const QString machine = *HiveFile(RootKey::LocalMachine);
  QDir().mkpath(dir.filePath("machine"));
  const QByteArray store = WriteStoreFile(StoreWithClasses(static_cast<int>(state.range(0)) / 2, true));
  const tallyfox::com::ClassRegistration registration{
      tallyfox::com::MakeGuid("259EB433-2699-4D2C-A252-901C33020269"), QStringLiteral("Tallyfox.Control"),
      QStringLiteral("Tallyfox XL control")};
  const auto registerClass = [&] {
    return tallyfox::com::RegisterInprocServer(registration, QStringLiteral("/usr/lib/tallyfox/TallyfoxXL.ocx")) ==
           tallyfox::com::S_OK;
  };
  if (!PutFile(machine, store) || !registerClass()) return state.SkipWithError("registration failed");
  for (auto _ : state) {
    state.PauseTiming();
    if (!PutFile(machine, store)) return state.SkipWithError("the store cannot be written");
    state.ResumeTiming();
    if (!registerClass()) return state.SkipWithError("registration failed");
  }
  SetStoreLocations(std::nullopt);
}
BENCHMARK(BM_RegisterOnFullStore)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// This environment with `overrides` ("NAME=value") in place of the same names.
std::vector<QByteArray> EnvironmentWith(const std::vector<QByteArray>& overrides) {
  std::vector<QByteArray> environment = overrides;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const QByteArray variable(*entry);
    const QByteArray name = variable.left(variable.indexOf('=') + 1);
    if (std::none_of(overrides.begin(), overrides.end(), [&](const QByteArray& o) { return o.startsWith(name); })) {
      environment.push_back(variable);
    }
  }
  return environment;
}

std::vector<char*> Pointers(std::vector<QByteArray>& texts) {
  std::vector<char*> pointers;
  for (QByteArray& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The CPU time (user and system, every thread) of one run of `arguments`,
// its output discarded; negative when it cannot be started or fails.
double ProcessCpuSeconds(std::vector<QByteArray> arguments, std::vector<QByteArray> environment) {
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// `regsvr TallyfoxXL.ocx` as installing does it, on a machine store that
// holds range(0) other class registrations (each with its InprocServer32
// key): the process's CPU from its start to its end, every thread counted.
// Each run starts from the same store.
void BM_RegsvrOnFullStore(benchmark::State& state) {
  QTemporaryDir dir;
  const QString machine = dir.filePath("machine");
  QDir().mkpath(machine);
  QDir().mkpath(dir.filePath("user"));
  const QByteArray store = WriteStoreFile(StoreWithClasses(static_cast<int>(state.range(0)), true));
  const QString storeFile = machine + QStringLiteral("/HKEY_LOCAL_MACHINE.json");
  // The staging root lets the process take the store folders from the
  // environment when the benchmarks run as root.
  const std::vector<QByteArray> arguments = {REGSVR, "--root", QFile::encodeName(dir.path()), CONTROL_LIBRARY};
  const std::vector<QByteArray> environment =
      EnvironmentWith({"TALLYFOX_MACHINE_REGISTRY=" + QFile::encodeName(machine),
                       "XDG_CONFIG_HOME=" + QFile::encodeName(dir.filePath("user"))});
  for (auto _ : state) {
    if (!PutFile(storeFile, store)) return state.SkipWithError("the store cannot be written");
    const double seconds = ProcessCpuSeconds(arguments, environment);
    if (seconds < 0) return state.SkipWithError("regsvr failed");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_RegsvrOnFullStore)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
