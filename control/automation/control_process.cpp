#include "control/automation/control_process.h"

#include "foundation/controls/jeb_popup.h"
#include "platform/base/exception.h"
#include "platform/ui/application.h"

#include <QApplication>

#include <memory>

namespace tallyfox {
namespace {

// The application the library started, with the arguments it lives on.
struct OwnApplication {
  int argc = 1;
  char name[11] = "TallyfoxXL";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<ui::Application> application;
};

OwnApplication& Own() {
  static OwnApplication own;
  return own;
}

}  // namespace

void PrepareControlProcess() {
  if (QCoreApplication::instance() == nullptr) {
    OwnApplication& own = Own();
    own.application = std::make_unique<ui::Application>(own.argc, own.argv);
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    throw Exception(QStringLiteral("The Tallyfox XL control needs a Qt widget application in its host."));
  }
  static bool hookInstalled = false;
  if (!hookInstalled) {
    InstallJebPopupList();
    hookInstalled = true;
  }
}

}  // namespace tallyfox
