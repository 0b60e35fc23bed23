// The main of every test executable that creates widgets: the program's
// application object on the offscreen platform, the fixed fake screen of
// 1920 x 1080 at 96 pixels per inch, and the same ',' locale as the other
// tests (see test_main.cpp). Help requests are only recorded: no test starts
// the desktop's viewer or is told of a missing help file. A test run as root
// stages its machine in the temporary folder (see test_main.cpp).
#include "platform/privilege/privilege.h"
#include "platform/ui/application.h"
#include "platform/ui/help_service.h"
#include "platform/ui/screen_facts.h"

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QCoreApplication sets the C locale from the environment: create it first.
  tallyfox::ui::Application app(argc, argv);
  if (std::setlocale(LC_ALL, kCommaLocale) == nullptr) {
    std::fprintf(stderr, "test main: locale %s is not installed (run scripts/install-deps)\n", kCommaLocale);
    return 1;
  }
  std::locale::global(std::locale(kCommaLocale));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  tallyfox::ui::SetFakeScreen(tallyfox::ui::ScreenFacts{1920, 1080, 96});
  tallyfox::ui::Help().SetOpener(nullptr);
  tallyfox::ui::Help().SetMissingNotice(nullptr);
  tallyfox::privilege::SetStagingRoot(QDir::tempPath());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
