// regsvr [--root DIR] [-u] LIBRARY: registers (or with -u unregisters) the
// in-process server LIBRARY in the registry store by calling its
// DllRegisterServer (DllUnregisterServer). Run by root, the store is the
// machine's own unless --root DIR names a staging root (see
// platform/privilege/privilege.h), and LIBRARY must be a file no other user
// can replace.

#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/privilege/privilege.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace com = tallyfox::com;

namespace {

int Report(const QString& text, int exitCode) {
  std::fprintf(exitCode == 0 ? stdout : stderr, "%s\n", text.toLocal8Bit().constData());
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (const QString refused = tallyfox::privilege::StartProgram(argc, argv); !refused.isEmpty()) {
    return Report(QStringLiteral("regsvr: ") + refused, 2);
  }
  const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
  if (argc != 2 + (unregister ? 1 : 0) || argv[argc - 1][0] == '-') {
    return Report(QStringLiteral("usage: regsvr [--root DIR] [-u] LIBRARY"), 2);
  }
  // An absolute path: the server registers the path it was loaded from, and
  // dlopen must not search the library folders for a bare name.
  const QString library = QFileInfo(QFile::decodeName(argv[argc - 1])).absoluteFilePath();
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  if (const QString foreign = tallyfox::privilege::UntrustedBecause(library); !foreign.isEmpty()) {
    return Report(QStringLiteral("regsvr: %1 is not loaded as root: %2").arg(library, foreign), 1);
  }

  void* handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return Report(QStringLiteral("regsvr: cannot load %1: %2").arg(library, QString::fromLocal8Bit(dlerror())), 1);
  }
  const auto function = reinterpret_cast<com::DllRegisterServerFunction>(dlsym(handle, entry));
  if (function == nullptr) {
    return Report(QStringLiteral("regsvr: %1 has no %2").arg(library, QLatin1String(entry)), 1);
  }
  com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
  const com::HRESULT hr = function();
  QString failure;
  try {
    com::OleCheck(hr);
  } catch (const com::EOleError& error) {
    failure = error.Message();
  }
  com::CoUninitialize();
  if (!failure.isEmpty()) {
    return Report(QStringLiteral("regsvr: %1 in %2 failed (0x%3): %4")
                      .arg(QLatin1String(entry), library,
                           QString::number(static_cast<std::uint32_t>(hr), 16).toUpper(), failure),
                  1);
  }
  return Report(QStringLiteral("%1 in %2 succeeded.").arg(QLatin1String(entry), library), 0);
}
