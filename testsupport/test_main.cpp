// Every test executable runs under a locale whose decimal separator is ',',
// so that any text the system writes or reads through the C or C++ locale
// instead of its own number text shows up as a failure. A test run as root
// stages its machine in the temporary folder (its folders come from the
// TALLYFOX_* variables there, as an ordinary user's do).
#include "platform/privilege/privilege.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <clocale>
#include <cstdio>
#include <locale>

#include <gtest/gtest.h>

namespace {
constexpr const char* kCommaLocale = "de_DE.UTF-8";
}

int main(int argc, char** argv) {
  // QCoreApplication sets the C locale from the environment: create it first.
  QCoreApplication app(argc, argv);
  if (std::setlocale(LC_ALL, kCommaLocale) == nullptr) {
    std::fprintf(stderr, "test main: locale %s is not installed (run scripts/install-deps)\n", kCommaLocale);
    return 1;
  }
  std::locale::global(std::locale(kCommaLocale));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  tallyfox::privilege::SetStagingRoot(QDir::tempPath());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
